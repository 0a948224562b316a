// An outlined box that acts as one button: a click, Space or Enter emits tapped().
#pragma once

#include "app/family/dashboard/kit/outlined_box.h"

namespace orvanta::app {

class TappableBox : public OutlinedBox {
  Q_OBJECT

 public:
  explicit TappableBox(const QString& accessibleName, QWidget* parent = nullptr, int radius = 12);

 signals:
  void tapped();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace orvanta::app
