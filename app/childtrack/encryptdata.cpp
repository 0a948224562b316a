#include "app/childtrack/encryptdata.h"

#include <QByteArray>

#include "app/backend/app_config.h"
#include "app/support/aes_cbc.h"
#include "app/support/app_errors.h"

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

}  // namespace

QString Encryptdata::encryptValue(const QString& text) {
  const CipherMaterial m = material();
  return QString::fromLatin1(aes256CbcEncrypt(m.key, m.iv, text.toUtf8()).toBase64());
}

QString Encryptdata::decryptValue(const QString& sealed) {
  const CipherMaterial m = material();
  // Characters outside Latin-1 become "?", which no Base64 text holds.
  const auto decoded =
      QByteArray::fromBase64Encoding(sealed.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded) {
    throw FormatError(QStringLiteral("Sealed value is not Base64"));
  }
  const QByteArray& data = *decoded;
  if (data.isEmpty() || data.size() % 16 != 0) {
    throw FormatError(QStringLiteral("Sealed value has a wrong length"));
  }
  const auto plain = aes256CbcDecrypt(m.key, m.iv, data);
  if (!plain) throw FormatError(QStringLiteral("Sealed value cannot be opened"));
  return QString::fromUtf8(*plain);
}

}  // namespace orvanta::app
