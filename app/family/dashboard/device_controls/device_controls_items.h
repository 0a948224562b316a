#pragma once

#include <QList>
#include <optional>

#include "app/support/json.h"

namespace orvanta::app {

// Which items the "Device controls" section shows, top to bottom, for one state.
struct DeviceControlsItems {
  enum class AccountTile { None, Administrator, Standard };
  enum class Button {
    LockDevice,
    Downtime,
    KillSwitch,
    CheckLocation,
    LinkAndroidParent,
    GetDeviceCode,
    SetChildLoginPin,
    EncryptedBackup,
  };

  AccountTile accountTile = AccountTile::None;
  bool remoteLocationSwitch = false;
  bool locationUnavailableTile = false;
  bool hourlyAutoSyncSwitch = false;
  bool linkedParents = false;
  QList<Button> buttons;

  bool operator==(const DeviceControlsItems&) const = default;
};

// `administratorAccount` is the status value: true, false, or none when absent or not a truth
// value.
DeviceControlsItems deviceControlsItems(bool session, bool locationAvailable,
                                        std::optional<bool> administratorAccount);

// The status's `administratorAccount` as the section reads it.
std::optional<bool> administratorAccountOf(const Json& status);

}  // namespace orvanta::app
