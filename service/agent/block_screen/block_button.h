#pragma once

#include <QPushButton>

#include "service/agent/block_screen/block_theme.h"

namespace orvanta::service {

// A rounded button drawn in the block screen's colours: filled with the accent (the unlock
// button) or outlined on the background (Back).
class BlockButton : public QPushButton {
 public:
  BlockButton(const QString& text, bool filled, const BlockTheme& theme, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool filled_;
  BlockTheme theme_;
};

}  // namespace orvanta::service
