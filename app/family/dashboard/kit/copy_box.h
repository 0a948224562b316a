#pragma once

#include "app/family/dashboard/kit/outlined_box.h"

class QLabel;
class QPlainTextEdit;
class QToolButton;

namespace orvanta::app {

// A caption above a thinly outlined box with selectable monospace text and a copy button.
class CopyBox : public QWidget {
  Q_OBJECT

 public:
  // `maxLines` > 1 wraps the text anywhere and shows at most that many lines.
  CopyBox(const char* objectName, const QString& caption, const QString& copyTooltip,
          int maxLines = 1, QWidget* parent = nullptr);

  void setText(const QString& text);
  const QString& text() const { return text_; }

 signals:
  void copyRequested(const QString& text);

 private:
  void restyle();

  QString text_;
  QLabel* caption_;
  OutlinedBox* box_;
  QLabel* line_ = nullptr;
  QPlainTextEdit* lines_ = nullptr;
  QToolButton* copy_;
  int maxLines_;
};

}  // namespace orvanta::app
