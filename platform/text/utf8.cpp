/*
 * Decodes one sequence by letting the lead byte set the length and the allowed range of the second
 * byte, then adding six bits for each continuation byte.
 */
#include "platform/text/utf8.h"

namespace orvanta::platform {

Utf8Sequence DecodeUtf8At(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  Utf8Sequence sequence;
  // This is 1 even on success, so callers must test length first.
  sequence.bad_length = 1;
  if (lead < 0x80) {
    sequence.code_point = lead;
    sequence.length = 1;
    return sequence;
  }
  std::size_t need = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    need = 1;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    need = 2;
    if (lead == 0xE0) low = 0xA0;   // overlong
    if (lead == 0xED) high = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    need = 3;
    if (lead == 0xF0) low = 0x90;   // overlong
    if (lead == 0xF4) high = 0x8F;  // past U+10FFFF
  } else {
    return sequence;
  }
  // Keeps the lead's payload bits: the mask is 0x1F, 0x0F or 0x07 for need 1, 2 or 3.
  char32_t code_point = lead & (0x7F >> (need + 1));
  for (std::size_t k = 1; k <= need; ++k) {
    if (at + k >= text.size()) {
      sequence.bad_length = k;
      return sequence;
    }
    const auto next = static_cast<unsigned char>(text[at + k]);
    const unsigned char min = k == 1 ? low : 0x80;
    const unsigned char max = k == 1 ? high : 0xBF;
    if (next < min || next > max) {
      // The rejected byte is not counted: E2 82 41 fails at k = 2, so 41 can be decoded next.
      sequence.bad_length = k;
      return sequence;
    }
    code_point = (code_point << 6) | (next & 0x3F);
  }
  sequence.code_point = code_point;
  sequence.length = need + 1;
  return sequence;
}

}  // namespace orvanta::platform
