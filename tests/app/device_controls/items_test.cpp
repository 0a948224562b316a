// Which items the section shows for a session, location and account kind.
#include <gtest/gtest.h>

#include "app/family/dashboard/device_controls/device_controls_items.h"

namespace orvanta::app {
namespace {

using Account = DeviceControlsItems::AccountTile;
using Button = DeviceControlsItems::Button;

// An administrator of nullopt means that the account kind is unknown. The expected values are
// filled in by position, so a change in the member order of DeviceControlsItems shifts every row.
struct Row {
  bool session;
  bool location;
  std::optional<bool> administrator;
  DeviceControlsItems expected;
};

// The session decides most of the buttons, the location adds or removes the location check, and
// the account kind changes nothing but the account tile.
TEST(DeviceControlsItems, FollowSessionLocationAndAccount) {
  // Lists compare element by element, so the order of the buttons is tested as well as their
  // presence.
  const QList<Button> all = {Button::LockDevice,        Button::Downtime,
                             Button::KillSwitch,        Button::CheckLocation,
                             Button::LinkAndroidParent, Button::GetDeviceCode,
                             Button::SetChildLoginPin,  Button::EncryptedBackup};
  // The list above without CheckLocation: seven buttons instead of eight.
  const QList<Button> sessionNoLocation = {Button::LockDevice,     Button::Downtime,
                                           Button::KillSwitch,     Button::LinkAndroidParent,
                                           Button::GetDeviceCode,  Button::SetChildLoginPin,
                                           Button::EncryptedBackup};
  // In the expected values, the first flag is true with a session or a location, the second
  // without a location, and the last two with a session. The second row, for example, has a
  // session but no location, so all four are true.
  const Row rows[] = {
      {true, true, true, {Account::Administrator, true, false, true, true, all}},
      {true, false, false, {Account::Standard, true, true, true, true, sessionNoLocation}},
      {true, true, std::nullopt, {Account::None, true, false, true, true, all}},
      // The child view: the switch (without effect), the lock and the check only.
      {false,
       true,
       false,
       {Account::Standard, true, false, false, false, {Button::LockDevice, Button::CheckLocation}}},
      {false,
       false,
       true,
       {Account::Administrator, false, true, false, false, {Button::LockDevice}}},
      {false,
       false,
       std::nullopt,
       {Account::None, false, true, false, false, {Button::LockDevice}}},
  };
  // The inputs are printed because a failure inside the loop does not name its row; -1 stands for
  // an unknown account kind.
  for (const Row& row : rows) {
    EXPECT_EQ(deviceControlsItems(row.session, row.location, row.administrator), row.expected)
        << "session " << row.session << ", location " << row.location << ", administrator "
        << (row.administrator ? int(*row.administrator) : -1);
  }
}

// A null, a number or an absent field gives nullopt, not false, so an unclear status is not taken
// for a standard account.
TEST(DeviceControlsItems, AdministratorAccountCountsOnlyATruthValue) {
  EXPECT_EQ(administratorAccountOf(Json{{"administratorAccount", true}}), true);
  EXPECT_EQ(administratorAccountOf(Json{{"administratorAccount", false}}), false);
  EXPECT_EQ(administratorAccountOf(Json{{"administratorAccount", nullptr}}), std::nullopt);
  EXPECT_EQ(administratorAccountOf(Json{{"administratorAccount", 1}}), std::nullopt);
  EXPECT_EQ(administratorAccountOf(Json::object()), std::nullopt);
}

}  // namespace
}  // namespace orvanta::app
