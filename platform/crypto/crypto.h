#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace orvanta::platform {

// PBKDF2 with HMAC-SHA256. False when the derivation fails.
bool Pbkdf2HmacSha256(std::string_view password, std::span<const std::uint8_t> salt,
                      std::uint32_t iterations, std::span<std::uint8_t> out);

// Fills `out` from the system's secure random source. False on failure.
bool RandomBytes(std::span<std::uint8_t> out);

// Overwrites memory with zeros in a way the compiler cannot drop.
void Wipe(void* data, std::size_t size);
void Wipe(std::string& text);  // zeros every byte, then clears

// Compares two byte ranges without an early exit; different lengths are unequal.
bool ConstantTimeEqual(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b);

// Lower-case hexadecimal, each byte high nibble first.
std::string HexLower(std::span<const std::uint8_t> bytes);

}  // namespace orvanta::platform
