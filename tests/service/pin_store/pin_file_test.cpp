#include <gtest/gtest.h>

#include <filesystem>

#include "tests/service/pin_store/pin_store_fixture.h"

namespace orvanta::service::test {
namespace {

using PinFileTest = PinStoreFixture;

struct FileCase {
  const char* what;
  std::optional<std::string> contents;  // nothing: no file
  bool configured;
  bool setup_available;
  const char* verify_known_pin;
};

TEST_F(PinFileTest, FileSizesDecideWhatTheStoreKnows) {
  const FileCase cases[] = {
      {"no file", std::nullopt, false, true, "not_required"},
      {"47 bytes", KnownRecord().substr(0, 47), false, false, "unavailable"},
      {"48 bytes", KnownRecord(), true, false, "ok"},
      {"60 bytes", KnownRecord() + std::string(12, '\x7f'), true, false, "ok"},
  };
  for (const FileCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string pin_file = database_ + ".pin";
    std::filesystem::remove(pin_file);
    if (c.contents) WriteFile(pin_file, *c.contents);
    ParentPinStore store(database_);
    EXPECT_EQ(store.PinConfigured(), c.configured);
    EXPECT_EQ(store.IsPinSetupAvailable(), c.setup_available);
    EXPECT_EQ(store.VerifyPin(kKnownPin), c.verify_known_pin);
    if (!c.configured) {
      EXPECT_EQ(store.CheckPin(kKnownPin), "pin_not_set");
    }
  }
}

struct FormCase {
  const char* pin;
  bool saved;
};

TEST_F(PinFileTest, SavePinAcceptsOnlySixToTwelveDigits) {
  const FormCase cases[] = {
      {"12345", false}, {"1234567890123", false}, {"12a456", false},
      {"", false},      {"123456", true},         {"123456789012", true},
  };
  for (const FormCase& c : cases) {
    SCOPED_TRACE(c.pin);
    std::filesystem::remove(database_ + ".pin");
    ParentPinStore store(database_);
    EXPECT_EQ(store.SavePin(c.pin, false), c.saved);
    EXPECT_EQ(store.PinConfigured(), c.saved);
    const std::optional<std::string> file = ReadFile(store.PinFilePath());
    EXPECT_EQ(file.has_value(), c.saved);
    if (file) {
      EXPECT_EQ(file->size(), 48u);
    }
    EXPECT_FALSE(std::filesystem::exists(store.PendingPinFilePath()));
  }
}

TEST_F(PinFileTest, SavedPinIsReadBackByANewStore) {
  ParentPinStore first(database_);
  ASSERT_TRUE(first.SavePin("13572468", false));
  ParentPinStore second(database_);
  EXPECT_TRUE(second.PinConfigured());
  EXPECT_EQ(second.VerifyPin("13572468"), "ok");
}

TEST_F(PinFileTest, SaveWithoutReplaceKeepsTheOldPin) {
  ParentPinStore& store = KnownStore();
  EXPECT_FALSE(store.SavePin("111111", false));
  EXPECT_EQ(ReadFile(store.PinFilePath()), KnownRecord());
  EXPECT_FALSE(std::filesystem::exists(store.PendingPinFilePath()));
  EXPECT_EQ(store.CheckPin(kKnownPin), "");
}

TEST_F(PinFileTest, FailedWriteLeavesOldPinAndSessions) {
  ParentPinStore& store = KnownStore();
  const std::string token = store.OpenDashboardSession(3, kKnownPin).substr(8);
  // A folder in the pending file's place makes the write fail.
  std::filesystem::create_directory(store.PendingPinFilePath());
  EXPECT_FALSE(store.SavePin("111111", true));
  EXPECT_EQ(ReadFile(store.PinFilePath()), KnownRecord());
  EXPECT_TRUE(store.CheckSession(3, token));
  EXPECT_TRUE(store.PinConfigured());
}

TEST_F(PinFileTest, StalePendingFileIsIgnoredAndReplaced) {
  // What a save cut off between write and move leaves behind.
  WriteFile(database_ + ".pin.pending", std::string(48, 'x'));
  ParentPinStore& store = KnownStore();
  EXPECT_EQ(ReadFile(store.PinFilePath()), KnownRecord());
  EXPECT_EQ(store.CheckPin(kKnownPin), "") << "the old PIN still opens";
  ASSERT_TRUE(store.SavePin("97531864", true));
  EXPECT_FALSE(std::filesystem::exists(store.PendingPinFilePath()));
  ParentPinStore reread(database_);
  EXPECT_EQ(reread.VerifyPin("97531864"), "ok");
}

TEST_F(PinFileTest, StalePendingFileDoesNotBlockFirstSetup) {
  WriteFile(database_ + ".pin.pending", "short");
  ParentPinStore store(database_);
  EXPECT_FALSE(store.PinConfigured());
  EXPECT_TRUE(store.IsPinSetupAvailable());
}

}  // namespace
}  // namespace orvanta::service::test
