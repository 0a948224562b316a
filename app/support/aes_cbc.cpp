#include "app/support/aes_cbc.h"

#include <openssl/evp.h>

#include <memory>

#include "app/support/app_errors.h"

namespace orvanta::app {
namespace {

const unsigned char* bytes(const QByteArray& a) {
  return reinterpret_cast<const unsigned char*>(a.constData());
}

std::optional<QByteArray> run(bool encrypt, const QByteArray& key, const QByteArray& iv,
                              const QByteArray& input) {
  // The cipher reads exactly 32 key and 16 IV bytes, whatever the arrays hold.
  if (key.size() != 32 || iv.size() != 16) {
    throw StateError(QStringLiteral("AES-256-CBC needs a 32-byte key and a 16-byte IV"));
  }
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                      &EVP_CIPHER_CTX_free);
  if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, bytes(key), bytes(iv),
                                encrypt ? 1 : 0) != 1) {
    throw StateError(QStringLiteral("Cipher cannot be set up"));
  }
  QByteArray out(input.size() + 16, Qt::Uninitialized);
  auto* o = reinterpret_cast<unsigned char*>(out.data());
  int written = 0;
  int last = 0;
  if (EVP_CipherUpdate(ctx.get(), o, &written, bytes(input), static_cast<int>(input.size())) != 1 ||
      EVP_CipherFinal_ex(ctx.get(), o + written, &last) != 1) {
    return std::nullopt;
  }
  out.truncate(written + last);
  return out;
}

}  // namespace

QByteArray aes256CbcEncrypt(const QByteArray& key, const QByteArray& iv, const QByteArray& plain) {
  auto cipher = run(true, key, iv, plain);
  if (!cipher) throw StateError(QStringLiteral("Encryption failed"));
  return *std::move(cipher);
}

std::optional<QByteArray> aes256CbcDecrypt(const QByteArray& key, const QByteArray& iv,
                                           const QByteArray& cipher) {
  return run(false, key, iv, cipher);
}

}  // namespace orvanta::app
