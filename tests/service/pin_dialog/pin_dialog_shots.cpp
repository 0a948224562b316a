// Renders the Set Parent PIN dialog to PNG for review: PIN mode, its error line, enroll mode.
// Usage: pin_dialog_shots <folder>
#include <QLineEdit>
#include <QPushButton>

#include "platform/identity/identity.h"
#include "service/dialogs/parent_pin_dialog.h"
#include "tests/support/service/widget_shots.h"

int main(int argc, char** argv) {
  return orvanta::testing::RunWidgetShots(argc, argv, [](const QString& folder) {
    // The first login user of a usual desktop, so that enroll mode has a name to show.
    const std::string sid = orvanta::platform::SidForUid(1000);
    const struct {
      const char* name;
      std::optional<std::string> enroll_sid;
      const char* pin;  // typed and submitted first; nullptr: the dialog as it opens
    } shots[] = {
        {"pin-dialog", std::nullopt, nullptr},
        {"pin-dialog-error", std::nullopt, "12345"},
        {"pin-dialog-enroll", sid, nullptr},
    };
    for (const auto& shot : shots) {
      orvanta::service::ParentPinDialog dialog(
          shot.enroll_sid,
          [](const std::string&, std::string_view) { return std::string("unavailable"); });
      if (shot.pin != nullptr) {
        dialog.findChild<QLineEdit*>("pinEdit")->setText(shot.pin);
        dialog.findChild<QLineEdit*>("confirmEdit")->setText(shot.pin);
        dialog.findChild<QPushButton*>("setPinButton")->click();
      }
      if (!orvanta::testing::SaveShot(dialog, folder, shot.name)) return false;
    }
    return true;
  });
}
