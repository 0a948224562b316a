// The buttons that carry a symbol show the one meant for them, in light and dark.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <memory>

#include "app/family/dashboard/device_controls/device_controls_section.h"
#include "app/family/dashboard/device_controls/encrypted_backup_dialog.h"
#include "app/family/dashboard/kit/family_icons.h"
#include "app/family/dashboard/kit/family_theme.h"
#include "tests/support/app/widget_application.h"

namespace orvanta::app {
namespace {

QImage imageOf(const QIcon& icon) {
  return icon.pixmap(18).toImage().convertToFormat(QImage::Format_ARGB32);
}

QImage imageOf(Glyph glyph, const QColor& color) {
  return imageOf(glyphIcon(glyph, color));
}

TEST(ButtonSymbols, EachButtonShowsItsOwnSymbol) {
  testing::ensureWidgetApplication();
  DeviceControlsSection section;
  DeviceControlsView view;
  view.session = true;
  view.parents = {{"Mum's phone", "Linked", "abc", true}};
  section.show(view);
  EncryptedBackupDialog dialog;
  dialog.setMode(EncryptedBackupDialog::Restore);

  struct Row {
    QWidget* owner;
    const char* button;
    Glyph glyph;
    bool onPrimary;  // drawn on the filled button's colour
  };
  const Row rows[] = {
      {&section, "unlinkButton", Glyph::LinkOff, false},
      {&dialog, "selectBackupFileButton", Glyph::Folder, false},
      {&dialog, "restoreSegment", Glyph::Restore, false},
      {&dialog, "restoreButton", Glyph::Restore, true},
  };
  for (const ThemeMode mode : {ThemeMode::Light, ThemeMode::Dark}) {
    FamilyTheme::instance().setMode(mode);
    QApplication::processEvents();
    const FamilyColors& c = FamilyTheme::instance().colors();
    for (const Row& row : rows) {
      auto* button = row.owner->findChild<QPushButton*>(row.button);
      ASSERT_NE(button, nullptr) << row.button;
      const QColor color = row.onPrimary ? c.onPrimary : c.primary;
      const QImage shown = imageOf(button->icon());
      EXPECT_EQ(shown, imageOf(row.glyph, color)) << row.button;
      // The time-lapse glyph means time left, not a way back.
      EXPECT_NE(shown, imageOf(Glyph::TimeLapse, color)) << row.button;
    }
  }
  FamilyTheme::instance().setMode(ThemeMode::Light);
}

}  // namespace
}  // namespace orvanta::app
