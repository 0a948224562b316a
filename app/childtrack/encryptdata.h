#pragma once

#include <QString>

namespace orvanta::app {

// Seals texts with AES-256-CBC (PKCS7) under the sealing key and IV settings, as standard
// Base64. The IV is fixed, so equal texts seal alike; every reader must share key and IV.
class Encryptdata {
 public:
  // StateError when the key is not 32 bytes or the IV not 16, or the cipher fails.
  static QString encryptValue(const QString& text);
  // FormatError for invalid Base64, a length that is not a non-empty multiple of 16, or bad
  // padding (wrong key, damaged or foreign data). Malformed UTF-8 becomes U+FFFD.
  static QString decryptValue(const QString& sealed);
};

}  // namespace orvanta::app
