#pragma once

#include <QString>

class QSslSocket;

namespace orvanta::testing {

// A certificate authority and a server certificate for 127.0.0.1 made with the openssl
// command line, once per process, in a scratch folder that goes with the process.
class TestAuthority {
 public:
  static const TestAuthority& instance();

  QString authorityFile() const { return folder_ + QStringLiteral("/ca.pem"); }
  QString certificateFile() const { return folder_ + QStringLiteral("/server.pem"); }
  QString keyFile() const { return folder_ + QStringLiteral("/server.key"); }
  // Gives a server-side socket the server certificate and key, for startServerEncryption().
  void useServerIdentity(QSslSocket& socket) const;

 private:
  TestAuthority();
  QString folder_;
};

}  // namespace orvanta::testing
