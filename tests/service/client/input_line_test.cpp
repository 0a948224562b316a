// The input line of a request option, read from a real stream.
#include "service/client/input_line.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>

namespace orvanta::service {
namespace {

std::optional<std::string> ReadFrom(const std::string& bytes) {
  std::FILE* stream = std::tmpfile();
  std::fwrite(bytes.data(), 1, bytes.size(), stream);
  std::rewind(stream);
  std::optional<std::string> line = ReadInputLine(stream);
  std::fclose(stream);
  return line;
}

struct Case {
  const char* name;
  std::string input;
  std::optional<std::string> line;
};

TEST(InputLine, ReadsOneLineByItsRules) {
  const Case cases[] = {
      {"CR LF removed", "123456\r\n", "123456"},
      {"a run of CRs before the LF removed", "123456\r\r\n", "123456"},
      {"only CR LF is an empty field", "\r\n", ""},
      {"inner CR and spaces kept", " 12\r34 \n", " 12\r34 "},
      {"cut at the first NUL",
       std::string("12\0"
                   "34\n",
                   5),
       "12"},
      {"ends at the first LF", "first\nsecond\n", "first"},
      {"a last line without LF", "token", "token"},
      {"at most 1535 bytes", std::string(2000, 'x'), std::string(1535, 'x')},
      {"end of input before any byte", "", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadFrom(c.input), c.line) << c.name;
  }
}

}  // namespace
}  // namespace orvanta::service
