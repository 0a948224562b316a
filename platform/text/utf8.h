#pragma once

#include <cstddef>
#include <string_view>

namespace orvanta::platform {

// One UTF-8 sequence decoded strictly (no overlong forms, surrogates or code points past
// U+10FFFF).
struct Utf8Sequence {
  char32_t code_point = 0;
  std::size_t length = 0;  // 1 to 4; 0 when the bytes at the position are ill-formed
  // When ill-formed: how many bytes one replacement character stands for (the maximal
  // ill-formed prefix, at least 1).
  std::size_t bad_length = 0;
};

// The sequence at text[at]; `at` must be inside the text.
Utf8Sequence DecodeUtf8At(std::string_view text, std::size_t at);

}  // namespace orvanta::platform
