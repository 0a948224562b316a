#include "app/childtrack/encryptdata.h"

#include "app/backend/app_config.h"
#include "app/support/app_errors.h"

#include <QByteArray>
#include <openssl/evp.h>

#include <memory>

namespace orvanta::app {
namespace {

struct CipherMaterial {
  QByteArray key;
  QByteArray iv;
};

CipherMaterial material() {
  const AppSettings& settings = AppConfig::current();
  CipherMaterial m{settings.sealingKey.toUtf8(), settings.sealingIv.toUtf8()};
  if (m.key.size() != 32 || m.iv.size() != 16) {
    throw StateError(QStringLiteral("Sealing key must be 32 bytes and IV 16 bytes"));
  }
  return m;
}

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

CipherContext newContext() {
  CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  if (!ctx) throw StateError(QStringLiteral("Cipher cannot be set up"));
  return ctx;
}

const unsigned char* bytes(const QByteArray& a) { return reinterpret_cast<const unsigned char*>(a.constData()); }
unsigned char* bytes(QByteArray& a) { return reinterpret_cast<unsigned char*>(a.data()); }

}  // namespace

QString Encryptdata::encryptValue(const QString& text) {
  const CipherMaterial m = material();
  const QByteArray plain = text.toUtf8();
  auto ctx = newContext();
  QByteArray out(plain.size() + 16, Qt::Uninitialized);
  int written = 0;
  int last = 0;
  if (EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, bytes(m.key), bytes(m.iv)) != 1 ||
      EVP_EncryptUpdate(ctx.get(), bytes(out), &written, bytes(plain), static_cast<int>(plain.size())) != 1 ||
      EVP_EncryptFinal_ex(ctx.get(), bytes(out) + written, &last) != 1) {
    throw StateError(QStringLiteral("Sealing failed"));
  }
  out.truncate(written + last);
  return QString::fromLatin1(out.toBase64());
}

QString Encryptdata::decryptValue(const QString& sealed) {
  const CipherMaterial m = material();
  // Characters outside Latin-1 become "?", which no Base64 text holds.
  const auto decoded = QByteArray::fromBase64Encoding(sealed.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded) {
    throw FormatError(QStringLiteral("Sealed value is not Base64"));
  }
  const QByteArray& data = *decoded;
  if (data.isEmpty() || data.size() % 16 != 0) {
    throw FormatError(QStringLiteral("Sealed value has a wrong length"));
  }
  auto ctx = newContext();
  QByteArray out(data.size() + 16, Qt::Uninitialized);
  int written = 0;
  int last = 0;
  if (EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, bytes(m.key), bytes(m.iv)) != 1 ||
      EVP_DecryptUpdate(ctx.get(), bytes(out), &written, bytes(data), static_cast<int>(data.size())) != 1) {
    throw StateError(QStringLiteral("Cipher cannot be set up"));
  }
  if (EVP_DecryptFinal_ex(ctx.get(), bytes(out) + written, &last) != 1) {
    throw FormatError(QStringLiteral("Sealed value cannot be opened"));
  }
  out.truncate(written + last);
  return QString::fromUtf8(out);
}

}  // namespace orvanta::app
