#include "tests/support/relay_peer/test_authority.h"

#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <stdexcept>

#include "tests/support/common/scratch_folder.h"

namespace orvanta::testing {
namespace {

void runOpenssl(const QString& folder, const QStringList& arguments) {
  QProcess openssl;
  openssl.setWorkingDirectory(folder);
  openssl.start(QStringLiteral("openssl"), arguments);
  if (!openssl.waitForFinished(30000) || openssl.exitStatus() != QProcess::NormalExit ||
      openssl.exitCode() != 0) {
    throw std::runtime_error("openssl failed: " + openssl.readAllStandardError().toStdString());
  }
}

}  // namespace

const TestAuthority& TestAuthority::instance() {
  static const TestAuthority authority;
  return authority;
}

TestAuthority::TestAuthority() {
  static ScratchFolder scratch;
  folder_ = QString::fromStdString(scratch.Path());
  const QStringList ec = {QStringLiteral("-newkey"), QStringLiteral("ec"),
                          QStringLiteral("-pkeyopt"),
                          QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
  runOpenssl(
      folder_,
      QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + ec +
          QStringList{
              QStringLiteral("-keyout"), QStringLiteral("ca.key"), QStringLiteral("-out"),
              QStringLiteral("ca.pem"), QStringLiteral("-days"), QStringLiteral("2"),
              QStringLiteral("-subj"), QStringLiteral("/CN=Orvanta Nest Test Authority"),
              QStringLiteral("-addext"), QStringLiteral("basicConstraints=critical,CA:TRUE"),
              QStringLiteral("-addext"), QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")});
  runOpenssl(folder_, QStringList{QStringLiteral("req")} + ec +
                          QStringList{QStringLiteral("-keyout"), QStringLiteral("server.key"),
                                      QStringLiteral("-out"), QStringLiteral("server.csr"),
                                      QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1")});
  QFile extensions(folder_ + QStringLiteral("/server.ext"));
  if (!extensions.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot write server.ext");
  extensions.write(
      "basicConstraints=CA:FALSE\nkeyUsage=digitalSignature\nextendedKeyUsage=serverAuth\n"
      "subjectAltName=IP:127.0.0.1,DNS:localhost\n");
  extensions.close();
  runOpenssl(folder_,
             {QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"),
              QStringLiteral("server.csr"), QStringLiteral("-CA"), QStringLiteral("ca.pem"),
              QStringLiteral("-CAkey"), QStringLiteral("ca.key"), QStringLiteral("-CAcreateserial"),
              QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-extfile"),
              QStringLiteral("server.ext"), QStringLiteral("-out"), QStringLiteral("server.pem")});
}

void TestAuthority::useServerIdentity(QSslSocket& socket) const {
  QFile key(keyFile());
  if (!key.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read the test server key");
  socket.setLocalCertificateChain(QSslCertificate::fromPath(certificateFile(), QSsl::Pem));
  socket.setPrivateKey(QSslKey(&key, QSsl::Ec, QSsl::Pem));
}

}  // namespace orvanta::testing
