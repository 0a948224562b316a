// The device controls against a real console service: remote location, bedtime, unlinking a
// parent through the pairing files, and the Child Login PIN's comparison with the Parent PIN.
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/family/dashboard/device_controls/bedtime_dialog.h"
#include "app/family/dashboard/device_controls/child_pin_dialog.h"
#include "app/family/dashboard/kit/snack_bar.h"
#include "app/family/dashboard/lock/child_login_pin.h"
#include "app/support/app_errors.h"
#include "tests/app/device_controls/live_service_fixture.h"

namespace orvanta::testing {
namespace {

using app::isTrueMember;
using app::Json;

class DeviceControlsLive : public LiveServiceTest {
 protected:
  QString snackBar() { return app::SnackBar::shownText(page_.get()); }
  QString unlocked() {
    return runTask(channel_.sendSecret({"--dashboard-status"}, *state().sessionToken()));
  }
  void writeFile(const std::string& path, const QByteArray& bytes) {
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  QByteArray readFile(const std::string& path) {
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  // Types `pin` into the open Child PIN dialog, saves, and waits for the check's answer.
  app::ChildPinDialog* trySave(const QString& pin) {
    app::ChildPinDialog* dialog = openDialog<app::ChildPinDialog>();
    if (!dialog) return nullptr;
    auto* field = dialog->findChild<QLineEdit*>("childPinField");
    field->setText(pin);
    auto* error = dialog->findChild<QLabel*>("childPinError");
    error->clear();
    QTest::mouseClick(dialog->findChild<QPushButton*>("savePinButton"), Qt::LeftButton);
    QPointer<app::ChildPinDialog> open(dialog);
    waitUntil([&] { return !open || !open->isVisible() || !error->text().isEmpty(); });
    return open && open->isVisible() ? dialog : nullptr;
  }
  QString errorOf(app::ChildPinDialog* dialog) {
    return dialog ? dialog->findChild<QLabel*>("childPinError")->text() : "closed";
  }
};

TEST_F(DeviceControlsLive, RemoteLocationSwitchesOnAndOffAtTheService) {
  runTask(controls().setRemoteLocation(true));
  EXPECT_EQ(state().locationMessage(), "Remote location enabled.");
  EXPECT_TRUE(isTrueMember(state().status(), "remoteLocationEnabled"));
  EXPECT_TRUE(isTrueMember(refreshedStatus(), "remoteLocationEnabled"));

  runTask(controls().setRemoteLocation(false));
  EXPECT_EQ(state().locationMessage(), "Remote location disabled.");
  EXPECT_FALSE(isTrueMember(refreshedStatus(), "remoteLocationEnabled"));

  // With location services off nothing is sent, and the service's setting stays off.
  location_.enabled = false;
  runTask(controls().setRemoteLocation(true));
  EXPECT_EQ(state().locationMessage(), "Turn on Location services in Windows Settings.");
  EXPECT_FALSE(isTrueMember(refreshedStatus(), "remoteLocationEnabled"));
}

TEST_F(DeviceControlsLive, BedtimeSavedInTheDialogShowsInTheNextStatus) {
  refreshedStatus();
  // 23:30 for the start; the end stays at its preset 06:00.
  controls().setTimePicker(
      [](QWidget*, QTime) -> QCoro::Task<std::optional<QTime>> { co_return QTime(23, 30); });
  controls().configureLocalWindowsDowntime();
  app::BedtimeDialog* dialog = openDialog<app::BedtimeDialog>();
  ASSERT_NE(dialog, nullptr);
  auto* start = dialog->findChild<QPushButton*>("startTimeRow");
  EXPECT_EQ(start->findChild<QLabel*>("timeValue")->text(), "10:00 PM");
  EXPECT_EQ(dialog->findChild<QPushButton*>("endTimeRow")->findChild<QLabel*>("timeValue")->text(),
            "6:00 AM");
  EXPECT_FALSE(dialog->findChild<QCheckBox*>("downtimeEnabledSwitch")->isChecked());
  dialog->findChild<QCheckBox*>("downtimeEnabledSwitch")->setChecked(true);
  QTest::mouseClick(start, Qt::LeftButton);
  ASSERT_TRUE(
      waitUntil([&] { return start->findChild<QLabel*>("timeValue")->text() == "11:30 PM"; }));
  QTest::mouseClick(dialog->findChild<QPushButton*>("saveButton"), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return snackBar() == "Bedtime saved on this PC."; }));

  const Json status = refreshedStatus();
  EXPECT_TRUE(isTrueMember(status, "downtimeEnabled"));
  EXPECT_EQ(status.value("downtimeStartMin", -1), 1410);
  EXPECT_EQ(status.value("downtimeEndMin", -1), 360);

  // Equal times are refused before any request; switched off they are sent.
  EXPECT_THROW(runTask(controls().saveLocalWindowsBedtime(true, 1320, 1320)), app::ArgumentError);
  EXPECT_EQ(refreshedStatus().value("downtimeStartMin", -1), 1410);
  runTask(controls().saveLocalWindowsBedtime(false, 1320, 1320));
  EXPECT_FALSE(isTrueMember(refreshedStatus(), "downtimeEnabled"));
  EXPECT_EQ(state().status().value("downtimeStartMin", -1), 1320);
}

TEST_F(DeviceControlsLive, UnlinkingAParentWritesItsIdForTheBridge) {
  const std::string id = "0123456789abcdef0123456789abcdef";
  writeFile(databasePath() + ".pair.json",
            QByteArray(R"({"connected":true,"parents":[{"parentId":")") + id.c_str() +
                R"(","parentName":"Mum's phone","linkedAt":1741111509120}]})");
  runTask(dashboard_->refresh());
  ASSERT_TRUE(waitUntil([&] { return controls().view().parents.size() == 1; }));
  EXPECT_EQ(controls().view().parents[0].title, "Mum's phone");

  app::DialogScript::nextAnswer(false);
  runTask(controls().unlinkParentDevice(QString::fromStdString(id)));
  EXPECT_FALSE(QFile::exists(QString::fromStdString(databasePath() + ".parent.unlink.request")));

  app::DialogScript::nextAnswer(true);
  runTask(controls().unlinkParentDevice(QString::fromStdString(id)));
  EXPECT_EQ(readFile(databasePath() + ".parent.unlink.request"), QByteArray(id.c_str()));
  EXPECT_EQ(snackBar(), "Unlink requested. Connected devices will update shortly.");
  EXPECT_EQ(app::DialogScript::asked(),
            QStringList({"Unlink parent device?", "Unlink parent device?"}));

  // An id the service refuses.
  app::DialogScript::nextAnswer(true);
  runTask(controls().unlinkParentDevice("NOT-AN-ID"));
  EXPECT_EQ(snackBar(), "Could not unlink this parent device. Check the Parent PIN and try again.");
}

TEST_F(DeviceControlsLive, ChildPinIsComparedWithTheParentPinAndFailsClosed) {
  controls().setChildLoginPinByParent();
  app::ChildPinDialog* dialog = trySave(" abc ");
  EXPECT_EQ(errorOf(dialog), "Enter 4–20 characters");

  // Equal to the Parent PIN: refused, and the dashboard stays unlocked.
  dialog = trySave(kParentPin);
  EXPECT_EQ(errorOf(dialog), "Must be different from Parent PIN");
  EXPECT_FALSE(unlocked().contains("\"locked\""));
  EXPECT_FALSE(isTrueMember(refreshedStatus(), "locked"));
  EXPECT_TRUE(state().sessionToken().has_value());

  // Five failed attempts start the service's lock-out: "pin_wait" refuses.
  for (int attempt = 0; attempt < 5; ++attempt) {
    runTask(channel_.sendSecret({"--set-app-schedule", "app", "1", "2"}, "000000"));
  }
  dialog = trySave(" 2468 ");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(errorOf(dialog), "Too many PIN attempts. Wait 30 seconds, then try again.");
  EXPECT_FALSE(app::ChildLoginPin::stored().has_value());
}

TEST_F(DeviceControlsLive, ChildPinThatIsNotTheParentPinIsStoredHashed) {
  controls().setChildLoginPinByParent();
  EXPECT_EQ(trySave(" 2468 "), nullptr);
  ASSERT_TRUE(waitUntil([&] { return snackBar() == "Child Login PIN saved"; }));
  const std::optional<QString> stored = app::ChildLoginPin::stored();
  ASSERT_TRUE(stored.has_value());
  EXPECT_TRUE(stored->startsWith("pbkdf2-sha256:"));
  EXPECT_FALSE(stored->contains("2468"));
  EXPECT_TRUE(runTask(app::ChildLoginPin::check(*stored, "2468")));

  // Without the service the comparison cannot happen: refused.
  server_->Stop();
  server_.reset();
  controls().setChildLoginPinByParent();
  EXPECT_EQ(errorOf(trySave("1357")),
            "Could not compare with the Parent PIN. Check the Windows service and try again.");
}

}  // namespace
}  // namespace orvanta::testing
