#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "platform/clock/fake_clock.h"
#include "service/rules/parent_pin_store.h"
#include "tests/support/common/scratch_folder.h"

namespace orvanta::service::test {

// A PIN record made outside the service: salt 00..0f and the PBKDF2-HMAC-SHA256 key of
// "246810" with 600000 iterations, so the file format is checked against an independent value.
inline constexpr const char* kKnownPin = "246810";
inline std::string KnownRecord() {
  static constexpr std::uint8_t kKey[32] = {0x18, 0x59, 0x10, 0x67, 0x56, 0x42, 0xb0, 0xff,
                                            0x4d, 0xc3, 0xfc, 0x90, 0xd7, 0xc0, 0x95, 0x55,
                                            0xa5, 0xe9, 0xcd, 0xdb, 0x8c, 0x31, 0x57, 0x26,
                                            0x45, 0x3e, 0xcb, 0x43, 0x5e, 0x0a, 0x71, 0x32};
  std::string record;
  for (int i = 0; i < 16; ++i) record.push_back(static_cast<char>(i));
  record.append(reinterpret_cast<const char*>(kKey), sizeof kKey);
  return record;
}

class PinStoreFixture : public ::testing::Test {
 protected:
  void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    ASSERT_TRUE(out.good());
  }
  std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // A store over the known record.
  ParentPinStore& KnownStore() {
    WriteFile(database_ + ".pin", KnownRecord());
    store_.emplace(database_);
    return *store_;
  }

  orvanta::testing::ScratchFolder folder_;
  std::string database_ = folder_.File("rules.sqlite3");
  platform::FakeClock clock_;
  platform::ScopedClock scoped_clock_{clock_};
  std::optional<ParentPinStore> store_;
};

}  // namespace orvanta::service::test
