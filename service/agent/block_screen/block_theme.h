#pragma once

#include <QColor>

namespace orvanta::service {

// The block screen's colours, light or dark as the desktop asks.
struct BlockTheme {
  QColor background;   // dialog, static texts and buttons
  QColor field;        // PIN field
  QColor accent;       // title, unlock fill, outlines, Back text
  QColor text;         // other text
  QColor message;      // error line
  QColor pressed;      // Back while pressed
  QColor unlock_text;  // unlock button text

  static BlockTheme Light() {
    return {QColor(0xF4, 0xF9, 0xF9), QColor(0xFF, 0xFF, 0xFF), QColor(0x0D, 0x64, 0x6D),
            QColor(0x16, 0x27, 0x2B), QColor(0x99, 0x26, 0x22), QColor(0xD7, 0xEF, 0xF0),
            QColor(0xFF, 0xFF, 0xFF)};
  }
  static BlockTheme Dark() {
    return {QColor(0x18, 0x23, 0x27), QColor(0x25, 0x30, 0x35), QColor(0x91, 0xDE, 0xDF),
            QColor(0xE8, 0xF3, 0xF4), QColor(0xFF, 0xB4, 0xAA), QColor(0x2A, 0x4B, 0x50),
            QColor(0x0D, 0x2D, 0x31)};
  }
};

}  // namespace orvanta::service
