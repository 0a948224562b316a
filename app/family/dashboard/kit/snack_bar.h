// The app's snack bar: a small message over the bottom of the window for 4 s.
#pragma once

#include <QLabel>
#include <QPointer>
#include <QTimer>

namespace orvanta::app {

class AppError;

class SnackBar : public QLabel {
  Q_OBJECT

 public:
  static constexpr int kShowMs = 4000;

  // Shows `text` over the window of `anchor`, replacing a message already shown there.
  static void show(QWidget* anchor, const QString& text, int showMs = kShowMs);
  // Shows the error's text.
  static void showError(QWidget* anchor, const AppError& error);
  // The message now shown over the window of `anchor`; "" when none.
  static QString shownText(QWidget* anchor);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit SnackBar(QWidget* window);
  void place();

  QTimer hideTimer_;
};

}  // namespace orvanta::app
