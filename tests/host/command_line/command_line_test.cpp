#include "host/command_line.h"

#include <gtest/gtest.h>

#include "host/window_placement.h"

namespace orvanta::host {
namespace {

TEST(CommandLineArgumentsUtf8, SkipsTheProgramAndKeepsOrderAndCount) {
  const char* argv[] = {"brindle_app",  "--family-location", "Grüße", "\xff\xfe", "",
                        "\xed\xa0\x80", "\xc0\xaf"};
  EXPECT_EQ(CommandLineArgumentsUtf8(7, argv),
            (std::vector<std::string>{"--family-location", "Grüße", "", "", "", ""}));
  EXPECT_TRUE(CommandLineArgumentsUtf8(1, argv).empty());
}

TEST(WideToUtf8, KeepsValidTextAndEmptiesInvalidText) {
  struct Case {
    const char* input;
    std::string expected;
  } cases[] = {
      {nullptr, ""},
      {"plain", "plain"},
      {"\xf0\x9f\x98\x80 emoji", "\xf0\x9f\x98\x80 emoji"},
      {"cut \xe2\x82", ""},      // truncated sequence
      {"\xed\xa0\x80", ""},      // surrogate code point
      {"\xe0\x80\xaf", ""},      // overlong form
      {"\xf4\x90\x80\x80", ""},  // above U+10FFFF
  };
  for (const Case& c : cases)
    EXPECT_EQ(WideToUtf8(c.input), c.expected) << (c.input ? c.input : "(none)");
}

TEST(ScaleRect, MultipliesByTheScaleAndTruncates) {
  struct Case {
    double scale;
    ScaledRect expected;
  } cases[] = {
      {1.0, {{10, 10}, {1280, 720}}},
      {1.25, {{12, 12}, {1600, 900}}},
      {1.5, {{15, 15}, {1920, 1080}}},
      {1.75, {{17, 17}, {2240, 1260}}},
  };
  for (const Case& c : cases) {
    const ScaledRect rect = ScaleRect({10, 10}, {1280, 720}, c.scale);
    EXPECT_EQ(rect.origin, c.expected.origin) << c.scale;
    EXPECT_EQ(rect.size, c.expected.size) << c.scale;
  }
}

}  // namespace
}  // namespace orvanta::host
