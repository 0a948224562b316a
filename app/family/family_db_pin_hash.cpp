#include <openssl/evp.h>

#include <QByteArray>
#include <memory>

#include "app/backend/app_config.h"
#include "app/family/family_db.h"
#include "app/support/app_errors.h"
#include "platform/crypto/crypto.h"

namespace orvanta::app {

QString FamilyDb::hashPin(const QString& pin) const {
  const AppSettings& settings = AppConfig::current();
  const QByteArray key = settings.pinHashKey.toUtf8();
  if (key.size() != 32) throw StateError(QStringLiteral("Parent PIN key must be 32 bytes"));
  QByteArray plain = (settings.pinHashSaltPrefix + pin.trimmed()).toUtf8();

  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                      &EVP_CIPHER_CTX_free);
  QByteArray out(plain.size() + 16, Qt::Uninitialized);
  auto* o = reinterpret_cast<unsigned char*>(out.data());
  int written = 0;
  int last = 0;
  const bool sealed =
      ctx &&
      EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_ecb(), nullptr,
                         reinterpret_cast<const unsigned char*>(key.constData()), nullptr) == 1 &&
      EVP_EncryptUpdate(ctx.get(), o, &written,
                        reinterpret_cast<const unsigned char*>(plain.constData()),
                        static_cast<int>(plain.size())) == 1 &&
      EVP_EncryptFinal_ex(ctx.get(), o + written, &last) == 1;
  platform::Wipe(plain.data(), static_cast<std::size_t>(plain.size()));
  if (!sealed) throw StateError(QStringLiteral("Parent PIN hash failed"));
  out.truncate(written + last);
  return QString::fromLatin1(out.toBase64());
}

}  // namespace orvanta::app
