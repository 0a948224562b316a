// A one-line label that cuts its text with an ellipsis to the width it is given.
#pragma once

#include <QLabel>

namespace orvanta::app {

class ElidedLabel : public QLabel {
 public:
  explicit ElidedLabel(const QString& text, QWidget* parent = nullptr);
  // The whole text; text() is what is shown.
  const QString& fullText() const { return fullText_; }
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void elide();
  QString fullText_;
};

}  // namespace orvanta::app
