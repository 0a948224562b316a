// The "Device controls" page on the offscreen platform: what it shows and what it asks for.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "app/family/dashboard/device_controls/device_controls_section.h"
#include "tests/support/app/widget_application.h"

namespace orvanta::app {
namespace {

class SectionWidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ensureWidgetApplication();
    section_ = std::make_unique<DeviceControlsSection>();
    section_->resize(900, 700);
    section_->QWidget::show();
  }
  bool shown(const char* name) {
    QWidget* widget = section_->findChild<QWidget*>(name);
    EXPECT_NE(widget, nullptr) << name;
    return widget && widget->isVisibleTo(section_.get());
  }
  QStringList visibleButtons() {
    QStringList texts;
    QList<QPushButton*> buttons = section_->findChildren<QPushButton*>();
    std::sort(buttons.begin(), buttons.end(), [](QPushButton* a, QPushButton* b) {
      return std::pair(a->mapToGlobal(QPoint()).y(), a->mapToGlobal(QPoint()).x()) <
             std::pair(b->mapToGlobal(QPoint()).y(), b->mapToGlobal(QPoint()).x());
    });
    for (QPushButton* button : buttons) {
      if (button->isVisibleTo(section_.get()) && button->objectName() != "unlinkButton") {
        texts << button->text();
      }
    }
    return texts;
  }
  QString text(const char* name) { return section_->findChild<QLabel*>(name)->text(); }

  std::unique_ptr<DeviceControlsSection> section_;
};

TEST_F(SectionWidgetTest, ParentSessionShowsEveryControlInOrder) {
  DeviceControlsView view;
  view.session = true;
  view.locationAvailable = true;
  view.status = {{"administratorAccount", true}, {"remoteLocationEnabled", true}};
  view.hourlyAutoSync = true;
  view.lockTestMessage = "Windows lock requested.";
  section_->show(view);
  QApplication::processEvents();

  EXPECT_EQ(text("accountTileTitle"), "Windows administrator account");
  EXPECT_TRUE(shown("accountTileSubtitle"));
  EXPECT_TRUE(section_->findChild<QCheckBox*>("remoteLocationSwitch")->isChecked());
  EXPECT_FALSE(shown("locationUnavailableTile"));
  EXPECT_TRUE(section_->findChild<QCheckBox*>("hourlyAutoSyncSwitch")->isChecked());
  EXPECT_EQ(text("linkedParentsHeader"), "Linked parent devices (0)");
  EXPECT_TRUE(shown("noLinkedParents"));
  EXPECT_EQ(visibleButtons(),
            QStringList({"Lock device", "Downtime", "Kill switch", "Check location",
                         "Link Android parent", "Get device code", "Set Child Login PIN",
                         "Encrypted backup"}));
  EXPECT_TRUE(shown("lockTestMessage"));
  EXPECT_FALSE(shown("locationMessage"));

  view.locationTestBusy = true;
  view.lockTestBusy = true;
  view.locationAvailable = false;
  view.status = {{"administratorAccount", false}};
  section_->show(view);
  EXPECT_EQ(text("accountTileTitle"), "Windows standard account");
  EXPECT_FALSE(shown("accountTileSubtitle"));
  EXPECT_TRUE(shown("remoteLocation"));
  EXPECT_TRUE(shown("locationUnavailableTile"));
  EXPECT_FALSE(shown("checkLocationButton"));
  EXPECT_FALSE(section_->findChild<QPushButton*>("lockDeviceButton")->isEnabled());
}

TEST_F(SectionWidgetTest, ChildViewShowsTheSwitchLockAndCheckOnly) {
  DeviceControlsView view;
  view.locationAvailable = true;
  view.locationTestBusy = true;
  view.locationMessage = "Location received · 1.00000, 2.00000 (accuracy 3 m)";
  section_->show(view);
  QApplication::processEvents();
  EXPECT_FALSE(shown("accountTile"));
  EXPECT_TRUE(shown("remoteLocation"));
  EXPECT_FALSE(shown("hourlyAutoSync"));
  EXPECT_FALSE(shown("linkedParents"));
  EXPECT_EQ(visibleButtons(), QStringList({"Lock device", "Getting location…"}));
  EXPECT_FALSE(section_->findChild<QPushButton*>("checkLocationButton")->isEnabled());
  EXPECT_TRUE(shown("locationMessage"));

  // A toggle only asks; the switch keeps showing the state.
  QSignalSpy toggles(section_.get(), &DeviceControlsSection::remoteLocationToggled);
  auto* toggle = section_->findChild<QCheckBox*>("remoteLocationSwitch");
  QTest::mouseClick(toggle, Qt::LeftButton, {}, QPoint(4, toggle->height() / 2));
  ASSERT_EQ(toggles.size(), 1);
  EXPECT_EQ(toggles[0][0].toBool(), true);
  EXPECT_FALSE(toggle->isChecked());
}

TEST_F(SectionWidgetTest, ParentTilesAskToUnlinkByIdAndButtonsSayWhichWasPressed) {
  DeviceControlsView view;
  view.session = true;
  view.parents = {{"Mum's phone", "Linked 2025-03-04 18:05:09.120", "abc", true},
                  {"Parent device", "Linked", "", false}};
  section_->show(view);
  QApplication::processEvents();
  EXPECT_EQ(text("linkedParentsHeader"), "Linked parent devices (2)");
  const QList<QPushButton*> unlinks = section_->findChildren<QPushButton*>("unlinkButton");
  ASSERT_EQ(unlinks.size(), 2);
  EXPECT_TRUE(unlinks[0]->isEnabled());
  EXPECT_FALSE(unlinks[1]->isEnabled());
  QSignalSpy unlinked(section_.get(), &DeviceControlsSection::unlinkRequested);
  QTest::mouseClick(unlinks[0], Qt::LeftButton);
  ASSERT_EQ(unlinked.size(), 1);
  EXPECT_EQ(unlinked[0][0].toString(), "abc");

  QSignalSpy pressed(section_.get(), &DeviceControlsSection::buttonPressed);
  QTest::mouseClick(section_->findChild<QPushButton*>("encryptedBackupButton"), Qt::LeftButton);
  ASSERT_EQ(pressed.size(), 1);
  EXPECT_EQ(pressed[0][0].value<DeviceControlsItems::Button>(),
            DeviceControlsItems::Button::EncryptedBackup);
}

}  // namespace
}  // namespace orvanta::app
