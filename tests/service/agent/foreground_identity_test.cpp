// How the agent names the program in front: identity fields, desktop entries, program names.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/desktop_session/desktop_entries.h"
#include "platform/desktop_session/fake_desktop_session.h"
#include "platform/desktop_session/program_identity.h"
#include "service/agent/foreground_app.h"
#include "tests/support/common/scratch_folder.h"

namespace orvanta::service {
namespace {

std::string Repeat(std::string_view text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

TEST(CleanFileDescription, CleansAndCutsInUtf16Units) {
  const std::string emoji = "\xF0\x9F\x8E\xAE";  // U+1F3AE, a surrogate pair in UTF-16
  const struct {
    const char* name;
    std::string in, out;
  } cases[] = {
      {"plain", "Space Game", "Space Game"},
      {"controls become blanks", "Space\tGame\r\n\x01", "Space Game   "},
      {"120 units kept", Repeat("a", 120), Repeat("a", 120)},
      {"cut at 120", Repeat("a", 121), Repeat("a", 120)},
      {"two-byte characters count once", Repeat("\xC3\xA9", 121), Repeat("\xC3\xA9", 120)},
      {"pair that fits", Repeat("a", 118) + emoji, Repeat("a", 118) + emoji},
      {"lone high surrogate dropped", Repeat("a", 119) + emoji, Repeat("a", 119)},
      {"invalid UTF-8 gives nothing", "Game \xFF", ""},
      {"empty", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CleanFileDescription(c.in), c.out);
  }
}

TEST(ProgramNames, FileNameLowerCased) {
  EXPECT_EQ(platform::ProgramNameOfPath("/usr/games/SuperTux2"), "supertux2");
  EXPECT_EQ(platform::ProgramNameOfPath("/opt/\xC3\x84PFEL"), "\xC3\xA4pfel");  // Ä -> ä
  EXPECT_EQ(platform::ProgramNameOfPath("Game"), "game");
  EXPECT_EQ(platform::ProgramNameOfPath(""), "");
}

TEST(ProgramNames, PackageFamilyFromFlatpakInfo) {
  EXPECT_EQ(platform::FlatpakApplicationName("[Application]\nname=org.example.Game\nruntime=x\n"),
            "org.example.Game");
  EXPECT_EQ(
      platform::FlatpakApplicationName("[Instance]\nname=nope\n[Application]\r\nname=a.b\r\n"),
      "a.b");
  EXPECT_EQ(platform::FlatpakApplicationName("[Runtime]\nname=org.example.Platform\n"), "");
  EXPECT_EQ(platform::PackageFamilyOfProcess(::getpid()), "");
}

TEST(DesktopEntries, ExecLineProgram) {
  const struct {
    const char* exec;
    const char* program;
  } cases[] = {
      {"spacegame %U", "spacegame"},
      {"/opt/game/bin/spacegame --fullscreen", "/opt/game/bin/spacegame"},
      {"\"/opt/My Game/run\" %f", "/opt/My Game/run"},
      {"env LANG=C GAME_MODE=1 spacegame", "spacegame"},
      {"/usr/bin/env -u X spacegame", "spacegame"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::ProgramOfExecLine(c.exec), c.program) << c.exec;
}

class DesktopEntryFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    Write("home/applications/spacegame.desktop",
          "[Desktop Entry]\nType=Application\nName=Space Game\nName[de]=Weltraumspiel\n"
          "Exec=/opt/game/bin/spacegame %U\n[Desktop Action New]\nName=Other\nExec=editor\n");
    Write("dirs/applications/editor.desktop",
          "[Desktop Entry]\nName=Text Editor\nTryExec=editor\nExec=sh -c editor\n");
    Write("dirs/applications/vendor/env.desktop",
          "[Desktop Entry]\nName = Env Game\nExec=env A=1 envgame\n");
    Write("dirs/applications/hidden.desktop",
          "[Desktop Entry]\nName=Hidden\nHidden=true\nExec=hiddengame\n");
    // The user's own entry for a program overrides the system's.
    Write("dirs/applications/spacegame.desktop",
          "[Desktop Entry]\nName=System Copy\nExec=/opt/game/bin/spacegame\n");
    setenv("XDG_DATA_HOME", (scratch_.Path() + "/home").c_str(), 1);
    setenv("XDG_DATA_DIRS", (scratch_.Path() + "/dirs").c_str(), 1);
  }
  void Write(const std::string& name, const std::string& text) {
    std::filesystem::path path = scratch_.File(name);
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
  }
  testing::ScratchFolder scratch_;
};

TEST_F(DesktopEntryFolder, NameOfTheEntryThatStartsTheProgram) {
  EXPECT_EQ(platform::ReadFileDescription("/opt/game/bin/spacegame"), "Space Game");
  EXPECT_EQ(platform::ReadFileDescription("/usr/bin/spacegame"), "");  // Exec names another path
  EXPECT_EQ(platform::ReadFileDescription("/usr/bin/editor"), "Text Editor");
  EXPECT_EQ(platform::ReadFileDescription("/usr/local/bin/envgame"), "Env Game");
  EXPECT_EQ(platform::ReadFileDescription("/usr/bin/hiddengame"), "");
  EXPECT_EQ(platform::ReadFileDescription("/usr/bin/unknown"), "");

  // An entry installed later is found.
  Write("dirs/applications/late.desktop", "[Desktop Entry]\nName=Late Game\nExec=lategame\n");
  EXPECT_EQ(platform::ReadFileDescription("/usr/bin/lategame"), "Late Game");
}

TEST(DescribeForegroundApp, IdentityOfTheWindowsProcess) {
  platform::FakeDesktop desktop;
  desktop.owners[7] = ::getpid();
  desktop.owners[8] = 999999999;  // no such process
  const std::string program =
      platform::ProgramNameOfPath(platform::ProgramPathOfProcess(::getpid()));
  ASSERT_FALSE(program.empty());
  EXPECT_EQ(DescribeForegroundApp(desktop, 7), program + "\t\t");
  EXPECT_EQ(DescribeForegroundApp(desktop, 8), "");
  EXPECT_EQ(DescribeForegroundApp(desktop, 9), "");
  EXPECT_EQ(DescribeForegroundApp(desktop, 0), "");
}

}  // namespace
}  // namespace orvanta::service
