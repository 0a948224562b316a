// The Set Parent PIN dialog on the offscreen platform: its checks, its requests and its replies.
#include "service/dialogs/parent_pin_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <optional>
#include <string>
#include <vector>

#include "service/client/pipe_client.h"
#include "tests/service/pin_dialog/checked_service.h"
#include "tests/support/common/time_factor.h"

namespace orvanta::testing {
namespace {

using service::ParentPinDialog;

constexpr char kPinFormMessage[] = "Enter the same 6 to 12 digits in both fields.";
constexpr char kWrongPinMessage[] = "Enter the existing Parent PIN for this account.";
constexpr char kNotSavedMessage[] = "Could not save the Parent PIN. Check the Windows service.";

struct Sent {
  std::string pipe;
  std::string request;
};

// Drives one dialog through its widgets; the service's replies come from a script.
class PinDialog : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Qt reads this when the application object is built, so it has to be set before that.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication keeps a reference to argc and uses argv for as long as it lives, so both are
    // static, like the object itself.
    static int argc = 1;
    static char name[] = "parent_pin_dialog_test";
    static char* argv[] = {name, nullptr};
    // Kept to the end of the process: tearing Qt down among the other static objects is unsafe.
    static QApplication* application = new QApplication(argc, argv);
    (void)application;
  }

  // May be called again within a test: the old dialog is destroyed and a new one takes its place,
  // while sent_ goes on collecting across both.
  void Open(std::optional<std::string> enroll_sid = std::nullopt) {
    dialog_.emplace(std::move(enroll_sid),
                    [this](const std::string& pipe, std::string_view request) {
                      // The request arrives as a view, so it is copied into a string that can
                      // outlive the call.
                      sent_.push_back({pipe, std::string(request)});
                      // Read at the moment of the request, so a test can change reply_ between two
                      // clicks on the same dialog.
                      return reply_;
                    });
    // A spy listens to one object only. Making a new one for each dialog also empties the record
    // that EndCode reads.
    finished_.emplace(&*dialog_, &QDialog::finished);
  }
  // Looks widgets up by object name, so renaming one in the dialog breaks these tests although
  // nothing changes on the screen.
  template <typename T>
  T* Find(const char* name) const {
    T* widget = dialog_->findChild<T*>(name);
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  // setText goes past a field's validator, as typed keys do not, so an entry such as 12a456
  // reaches the check behind the button. click() emits its signal before it returns, and the
  // outcome can be read straight away.
  void Enter(const QString& pin, const QString& confirmation) {
    Find<QLineEdit>("pinEdit")->setText(pin);
    Find<QLineEdit>("confirmEdit")->setText(confirmation);
    Find<QPushButton>("setPinButton")->click();
  }
  QString Error() const { return Find<QLabel>("errorText")->text(); }
  bool FieldsEmpty() const {
    return Find<QLineEdit>("pinEdit")->text().isEmpty() &&
           Find<QLineEdit>("confirmEdit")->text().isEmpty();
  }
  // The end code, or nothing while the dialog is open.
  std::optional<int> EndCode() const {
    if (finished_->empty()) return std::nullopt;
    // The first argument of the latest finished signal is the dialog's result code.
    return finished_->back().at(0).toInt();
  }

  std::optional<ParentPinDialog> dialog_;
  // Declared after the dialog so that it is destroyed before the object it listens to.
  std::optional<QSignalSpy> finished_;
  std::vector<Sent> sent_;
  std::string reply_ = "ok";
};

TEST_F(PinDialog, InvalidEntriesSendNothingAndClearBothFields) {
  const std::pair<const char*, const char*> entries[] = {
      {"12345", "12345"},    // too short
      {"123456", "123457"},  // different
      {"12a456", "12a456"},  // pasted past the digit filter
      {"123456", ""},       {"", ""},
  };
  // One dialog takes all the entries in turn, so the test also shows that a refusal leaves it open
  // and usable.
  Open();
  for (const auto& [pin, confirmation] : entries) {
    Enter(pin, confirmation);
    EXPECT_EQ(Error(), kPinFormMessage) << pin << " / " << confirmation;
    EXPECT_TRUE(FieldsEmpty());
  }
  EXPECT_TRUE(sent_.empty());
  EXPECT_FALSE(EndCode());
}

TEST_F(PinDialog, TwelveDigitsGoToTheMainPipeAndAThirteenthCannotBeTyped) {
  Open();
  EXPECT_EQ(Find<QLabel>("introText")->text(),
            "Create a 6 to 12 digit PIN to protect the parent dashboard.");
  QLineEdit* pin = Find<QLineEdit>("pinEdit");
  // Real key events, unlike setText, pass through the field's own limits: of these thirteen digits
  // the final 3 is dropped.
  QTest::keyClicks(pin, "1234567890123");
  EXPECT_EQ(pin->text(), "123456789012");
  QTest::keyClicks(pin, "x");
  EXPECT_EQ(pin->text(), "123456789012") << "only digits can be typed";
  QTest::keyClicks(Find<QLineEdit>("confirmEdit"), "123456789012");
  Find<QPushButton>("setPinButton")->click();
  ASSERT_EQ(sent_.size(), 1u);
  EXPECT_EQ(sent_[0].pipe, service::kMainPipeName);
  EXPECT_EQ(sent_[0].request, "pin_setup\t123456789012");
  EXPECT_EQ(EndCode(), 0);
}

TEST_F(PinDialog, RepliesOtherThanSavedKeepTheDialogOpenWithTheirMessage) {
  // Only wrong_pin has a message of its own. Every other reply here, the empty one included, falls
  // back to the general not-saved text.
  const std::pair<const char*, const char*> replies[] = {
      {"wrong_pin", kWrongPinMessage}, {"unavailable", kNotSavedMessage},
      {"pin_wait", kNotSavedMessage},  {"denied", kNotSavedMessage},
      {"", kNotSavedMessage},
  };
  Open();
  for (const auto& [reply, message] : replies) {
    reply_ = reply;
    Enter("654321", "654321");
    EXPECT_EQ(Error(), message) << reply;
    EXPECT_TRUE(FieldsEmpty());
  }
  EXPECT_FALSE(EndCode());
  reply_ = "already_configured";  // another administrator was quicker: nothing left to do
  Enter("654321", "654321");
  EXPECT_EQ(EndCode(), 0);
}

TEST_F(PinDialog, EnrollModeSendsTheAccountToTheEnrollmentPipe) {
  const std::string sid = "S-1-5-21-1-2-3-1001";  // names nobody here, so no display name
  Open(sid);
  EXPECT_EQ(Find<QLabel>("introText")->text(), "Enroll Windows account . Use 6 to 12 digits.");
  Enter("654321", "654321");
  ASSERT_EQ(sent_.size(), 1u);
  EXPECT_EQ(sent_[0].pipe, service::kEnrollmentPipeName);
  // The command, the account and the PIN are separated by tabs. Without an account the same button
  // sends pin_setup with the PIN alone, to the main pipe.
  EXPECT_EQ(sent_[0].request, "enroll\t" + sid + "\t654321");
  EXPECT_EQ(EndCode(), 0);
}

TEST_F(PinDialog, CancelAndClosingTheWindowEndWithTwo) {
  Open();
  Find<QPushButton>("cancelButton")->click();
  // Qt's own QDialog::Rejected is 0, which is the code for a saved PIN here, so cancelling needs a
  // different number.
  EXPECT_EQ(EndCode(), 2);
  // Brings a fresh dialog and a fresh spy, so the 2 expected below cannot be the one left by the
  // cancel button.
  Open();
  // QDialog turns a close into a rejection only while it is visible, so it has to be shown first.
  dialog_->show();
  dialog_->close();
  EXPECT_EQ(EndCode(), 2);
  EXPECT_TRUE(sent_.empty());
}

// The dialog's own pipe client against a request server that passes the server check.
TEST_F(PinDialog, SavedPinIsTheOneTheServiceThenVerifies) {
  // Made before the dialog is used, because its constructor points ORVANTA_PIPE_DIR at the scratch
  // folder where the server is to be reached.
  CheckedService service;
  ASSERT_TRUE(service.Ready());
  ParentPinDialog dialog(std::nullopt);
  QSignalSpy finished(&dialog, &QDialog::finished);
  dialog.findChild<QLineEdit*>("pinEdit")->setText("246802");
  dialog.findChild<QLineEdit*>("confirmEdit")->setText("246802");
  dialog.findChild<QPushButton*>("setPinButton")->click();
  // No event loop runs between the click and this line, so the request must have been sent and
  // answered within click() itself.
  ASSERT_EQ(finished.size(), 1);
  EXPECT_EQ(finished.at(0).at(0).toInt(), 0)
      << dialog.findChild<QLabel*>("errorText")->text().toStdString();
  EXPECT_EQ(service::TransactPipe(service::kMainPipeName, "uninstall_verify\t246802", false,
                                  orvanta::testing::PinReplyWait()),
            "ok");
  // A different PIN must fail, or the "ok" above would prove nothing about which PIN was saved.
  EXPECT_EQ(service::TransactPipe(service::kMainPipeName, "uninstall_verify\t135791", false,
                                  orvanta::testing::PinReplyWait()),
            "wrong_pin");
}

}  // namespace
}  // namespace orvanta::testing
