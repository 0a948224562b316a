// The remote views' cards: a titled card and a statistic tile.
#pragma once

#include "app/family/dashboard/kit/family_icons.h"
#include "app/family/dashboard/kit/outlined_box.h"

class QLabel;

namespace orvanta::app {

// The title in bold above the content, 12 px apart, inside 18 px, radius 16.
class DesktopCard : public OutlinedBox {
 public:
  // Takes `child` into the card.
  DesktopCard(const QString& title, QWidget* child, QWidget* parent = nullptr);
  void setTitle(const QString& title);

 private:
  QLabel* title_;
};

// A 220 px tile: the icon in a tinted square, then the label above the value, each on one line
// and cut with an ellipsis.
class DesktopStatCard : public OutlinedBox {
 public:
  static constexpr int kWidth = 220;
  DesktopStatCard(Glyph icon, const QString& label, const QString& value, const QColor& accent,
                  QWidget* parent = nullptr);
};

}  // namespace orvanta::app
