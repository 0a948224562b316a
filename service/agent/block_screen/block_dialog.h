#pragma once

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRect>

#include "service/agent/block_screen/block_button.h"
#include "service/agent/block_screen/block_theme.h"

namespace orvanta::service {

// The block screen's window: icon, title, reason, the PIN row, the message line, Back and
// "Unlock for 15 minutes". Child widgets carry objectNames for tests.
class BlockDialog : public QDialog {
 public:
  BlockDialog(bool dark, QWidget* parent = nullptr);

  // Fills the texts and picks the layout: under a kill switch no PIN row and Back centred.
  void Present(const QString& title, const QString& reason, bool kill_switch);
  void ShowMessage(const QString& message);

  QLineEdit* PinField() const { return pin_field_; }
  QPushButton* BackButton() const { return back_; }
  QPushButton* UnlockButton() const { return unlock_; }
  bool Dark() const { return dark_; }

 private:
  bool dark_;
  BlockTheme theme_;
  QLabel* title_;
  QLabel* reason_;
  QLabel* pin_label_;
  QLineEdit* pin_field_;
  QLabel* message_;
  BlockButton* back_;
  BlockButton* unlock_;
  QSize full_size_;
  QRect back_rect_;
  int pin_row_top_ = 0;
};

}  // namespace orvanta::service
