#pragma once

#include <QByteArray>
#include <optional>

namespace orvanta::app {

// AES-256 in CBC mode with PKCS7 padding, under a 32-byte key and a 16-byte IV. StateError when
// the key or IV has another length or the cipher cannot be set up.
QByteArray aes256CbcEncrypt(const QByteArray& key, const QByteArray& iv, const QByteArray& plain);
// Nothing when the data does not open: not whole blocks, or bad padding (a wrong key, damaged
// or foreign data).
std::optional<QByteArray> aes256CbcDecrypt(const QByteArray& key, const QByteArray& iv,
                                           const QByteArray& cipher);

}  // namespace orvanta::app
