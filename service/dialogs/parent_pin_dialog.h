#pragma once

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace orvanta::service {

// The Set Parent PIN dialog: a new PIN twice, sent as "pin_setup" on the main pipe (PIN mode) or
// as "enroll" with the account's SID on the enrollment pipe (enroll mode). Ends with 0 once the
// service took the PIN, 2 when cancelled or closed. Child widgets carry objectNames for tests.
class ParentPinDialog : public QDialog {
 public:
  static constexpr int kSaved = 0;
  static constexpr int kCancelled = 2;

  // One request to a pipe and its reply; the service's own process only, "" without a reply.
  using Transact =
      std::function<std::string(const std::string& pipe_name, std::string_view request)>;

  ParentPinDialog(std::optional<std::string> enroll_sid, Transact transact = DefaultTransact(),
                  QWidget* parent = nullptr);

  void reject() override;

 private:
  static Transact DefaultTransact();
  void SetPin();
  void ShowError(const char* message);

  std::optional<std::string> enroll_sid_;
  Transact transact_;
  QLineEdit* pin_;
  QLineEdit* confirm_;
  QLabel* error_;
};

// Shows the dialog: enroll mode with the account's SID, PIN mode without.
// 0 saved, 2 cancelled, -1 when the dialog cannot be created.
int ShowParentPinDialog(const std::optional<std::string>& enroll_sid);

}  // namespace orvanta::service
