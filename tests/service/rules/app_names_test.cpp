/*
 * Feeds a table of program names to IsRestrictableApp and compares each answer with the expected
 * one; no database or clock takes part.
 */
#include "service/app_names/app_names.h"

#include <gtest/gtest.h>

#include <string>

namespace orvanta::service {
namespace {

struct NameCase {
  std::string name;
  bool restrictable;
};

class RestrictableName : public ::testing::TestWithParam<NameCase> {};

TEST_P(RestrictableName, Judged) {
  EXPECT_EQ(IsRestrictableApp(GetParam().name), GetParam().restrictable);
}

// The rows pin the edges of the check. 1020 bytes is the longest accepted name and 1021 is
// refused, as are the empty name and names holding a slash, backslash, colon, tab, line break or
// NUL. The NUL row passes the length 8 because a plain literal would end at "fire" and be
// accepted. Letter case matters for "explorer.exe" but not for "whatsapp".
INSTANTIATE_TEST_SUITE_P(
    Names, RestrictableName,
    ::testing::Values(
        NameCase{"firefox", true}, NameCase{"vlc", true}, NameCase{"x2", true},
        NameCase{"notepad.exe", true}, NameCase{"phoneexperiencehost", true},
        NameCase{std::string(1020, 'a'), true}, NameCase{std::string(1021, 'a'), false},
        NameCase{"", false}, NameCase{"/usr/bin/firefox", false}, NameCase{"c:firefox", false},
        NameCase{"a\\b", false}, NameCase{"fire\tfox", false}, NameCase{"fire\nfox", false},
        NameCase{"fire\rfox", false}, NameCase{std::string("fire\0fox", 8), false},
        NameCase{"whatsapp", false}, NameCase{"WhatsApp", false}, NameCase{"WhatsApp.exe", false},
        NameCase{"whatsapp.business", false}, NameCase{"whatsapp2", true},
        NameCase{"explorer.exe", false}, NameCase{"Explorer.exe", true},
        NameCase{"brindle_app", false}, NameCase{"orvanta_family_service", false},
        NameCase{"gnome-shell", false}, NameCase{"kwin_x11", false}, NameCase{"xorg", false},
        NameCase{"xdg-desktop-portal-gnome", false}, NameCase{"swaylock", false},
        NameCase{"polkit-gnome-authentication-agent-1", false}, NameCase{"gnome-shell2", true}));

}  // namespace
}  // namespace orvanta::service
