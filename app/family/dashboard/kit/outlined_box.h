// A rounded box with a fill and a thin outline: the frame of the dashboard's panels and cards.
#pragma once

#include <QColor>
#include <QWidget>

namespace orvanta::app {

class OutlinedBox : public QWidget {
 public:
  explicit OutlinedBox(QWidget* parent = nullptr, int radius = 16);
  void setColors(const QColor& fill, const QColor& outline);
  const QColor& fill() const { return fill_; }
  const QColor& outline() const { return outline_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int radius_;
  QColor fill_;
  QColor outline_;
};

}  // namespace orvanta::app
