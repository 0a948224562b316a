#include "app/family/dashboard/device_controls/device_controls_items.h"

namespace orvanta::app {

DeviceControlsItems deviceControlsItems(bool session, bool locationAvailable,
                                        std::optional<bool> administratorAccount) {
  using Button = DeviceControlsItems::Button;
  DeviceControlsItems items;
  if (administratorAccount) {
    items.accountTile = *administratorAccount ? DeviceControlsItems::AccountTile::Administrator
                                              : DeviceControlsItems::AccountTile::Standard;
  }
  items.remoteLocationSwitch = locationAvailable || session;
  items.locationUnavailableTile = !locationAvailable;
  items.hourlyAutoSyncSwitch = session;
  items.linkedParents = session;
  items.buttons.append(Button::LockDevice);
  if (session) items.buttons += {Button::Downtime, Button::KillSwitch};
  if (locationAvailable) items.buttons.append(Button::CheckLocation);
  if (session) {
    items.buttons += {Button::LinkAndroidParent, Button::GetDeviceCode, Button::SetChildLoginPin,
                      Button::EncryptedBackup};
  }
  return items;
}

std::optional<bool> administratorAccountOf(const Json& status) {
  if (!status.is_object()) return std::nullopt;
  const auto found = status.find("administratorAccount");
  if (found == status.end() || !found->is_boolean()) return std::nullopt;
  return found->get<bool>();
}

}  // namespace orvanta::app
