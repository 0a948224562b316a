// Renders the Set Parent PIN dialog to PNG for review: PIN mode, its error line, enroll mode.
// Usage: pin_dialog_shots <folder>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <cstdio>

#include "platform/identity/identity.h"
#include "service/gui/parent_pin_dialog.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QString folder = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(folder);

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
        shot.enroll_sid, [](const std::string&, std::string_view) { return std::string("unavailable"); });
    if (shot.pin != nullptr) {
      dialog.findChild<QLineEdit*>("pinEdit")->setText(shot.pin);
      dialog.findChild<QLineEdit*>("confirmEdit")->setText(shot.pin);
      dialog.findChild<QPushButton*>("setPinButton")->click();
    }
    const QString path = folder + "/" + shot.name + ".png";
    if (!dialog.grab().save(path)) return 1;
    std::printf("%s\n", qPrintable(path));
  }
  return 0;
}
