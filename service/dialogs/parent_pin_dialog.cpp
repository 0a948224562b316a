#include "service/dialogs/parent_pin_dialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <memory>

#include "platform/crypto/crypto.h"
#include "platform/identity/account_name.h"
#include "service/client/pipe_client.h"

namespace orvanta::service {
namespace {

constexpr int kMaxPinLength = 12;
constexpr int kMinPinLength = 6;
constexpr const char* kPinFormMessage = "Enter the same 6 to 12 digits in both fields.";
constexpr const char* kWrongPinMessage = "Enter the existing Parent PIN for this account.";
constexpr const char* kNotSavedMessage =
    "Could not save the Parent PIN. Check the Windows service.";

QLineEdit* MakePinField(const char* name, QWidget* parent) {
  auto* field = new QLineEdit(parent);
  field->setObjectName(name);
  field->setEchoMode(QLineEdit::Password);
  field->setMaxLength(kMaxPinLength);
  field->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), field));
  return field;
}

bool IsPinText(const QString& pin) {
  if (pin.size() < kMinPinLength || pin.size() > kMaxPinLength) return false;
  for (const QChar c : pin) {
    if (c < u'0' || c > u'9') return false;
  }
  return true;
}

void Overwrite(QString& text) {
  text.fill(u'0');
}

}  // namespace

ParentPinDialog::ParentPinDialog(std::optional<std::string> enroll_sid, Transact transact,
                                 QWidget* parent)
    : QDialog(parent), enroll_sid_(std::move(enroll_sid)), transact_(std::move(transact)) {
  setWindowTitle("Orvanta Nest - Set Parent PIN");
  setModal(true);
  setFixedSize(450, 290);

  auto* intro = new QLabel("Create a 6 to 12 digit PIN to protect the parent dashboard.", this);
  intro->setObjectName("introText");
  intro->setWordWrap(true);
  if (enroll_sid_) {
    const std::string name = platform::AccountNameForSid(*enroll_sid_);
    intro->setText("Enroll Windows account " + QString::fromStdString(name) +
                   ". Use 6 to 12 digits.");
  }
  pin_ = MakePinField("pinEdit", this);
  confirm_ = MakePinField("confirmEdit", this);
  error_ = new QLabel(this);
  error_->setObjectName("errorText");
  error_->setWordWrap(true);

  auto* set_pin = new QPushButton("Set PIN", this);
  set_pin->setObjectName("setPinButton");
  set_pin->setDefault(true);
  auto* cancel = new QPushButton("Cancel", this);
  cancel->setObjectName("cancelButton");
  connect(set_pin, &QPushButton::clicked, this, &ParentPinDialog::SetPin);
  connect(cancel, &QPushButton::clicked, this, &ParentPinDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(set_pin);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(intro);
  layout->addWidget(new QLabel("Parent PIN", this));
  layout->addWidget(pin_);
  layout->addWidget(new QLabel("Confirm Parent PIN", this));
  layout->addWidget(confirm_);
  layout->addWidget(error_);
  layout->addLayout(buttons);
  pin_->setFocus();
}

ParentPinDialog::Transact ParentPinDialog::DefaultTransact() {
  return [](const std::string& pipe_name, std::string_view request) {
    return TransactPipe(pipe_name, request, true);
  };
}

// Closing the window counts as Cancel.
void ParentPinDialog::reject() {
  done(kCancelled);
}

void ParentPinDialog::ShowError(const char* message) {
  error_->setText(message);
  pin_->setFocus();
}

void ParentPinDialog::SetPin() {
  QString first = pin_->text();
  QString second = confirm_->text();
  pin_->clear();
  confirm_->clear();
  const bool valid = IsPinText(first) && first == second;
  std::string request;
  if (valid) {
    std::string pin = first.toStdString();
    request = enroll_sid_ ? "enroll\t" + *enroll_sid_ + "\t" + pin : "pin_setup\t" + pin;
    platform::Wipe(pin);
  }
  Overwrite(first);
  Overwrite(second);
  if (!valid) {
    ShowError(kPinFormMessage);
    return;
  }
  const std::string reply = transact_(enroll_sid_ ? kEnrollmentPipeName : kMainPipeName, request);
  platform::Wipe(request);
  if (reply == "ok" || reply == "already_configured") {
    done(kSaved);
  } else {
    ShowError(reply == "wrong_pin" ? kWrongPinMessage : kNotSavedMessage);
  }
}

int ShowParentPinDialog(const std::optional<std::string>& enroll_sid) {
  std::unique_ptr<QApplication> application;
  if (QApplication::instance() == nullptr) {
    // Without any display Qt cannot make a window, and would abort trying.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
      return -1;
    }
    static int argc = 1;
    static char name[] = "orvanta_family_service";
    static char* argv[] = {name, nullptr};
    application = std::make_unique<QApplication>(argc, argv);
  }
  ParentPinDialog dialog(enroll_sid);
  return dialog.exec();
}

}  // namespace orvanta::service
