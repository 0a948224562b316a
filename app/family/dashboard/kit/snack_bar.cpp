#include "app/family/dashboard/kit/snack_bar.h"

#include <QEvent>

#include "app/family/dashboard/kit/family_theme.h"
#include "app/family/dashboard/kit/plain_label.h"
#include "app/support/app_errors.h"

namespace orvanta::app {
namespace {

constexpr int kMargin = 16;
constexpr int kMaxWidth = 640;

SnackBar* snackBarOf(QWidget* anchor) {
  if (!anchor) return nullptr;
  return anchor->window()->findChild<SnackBar*>(QStringLiteral("snackBar"),
                                                Qt::FindDirectChildrenOnly);
}

}  // namespace

SnackBar::SnackBar(QWidget* window) : QLabel(window) {
  setObjectName(QStringLiteral("snackBar"));
  // Error texts come from relays and the service as they are.
  usePlainText(this);
  setAccessibleName(QStringLiteral("Message"));
  setWordWrap(true);
  setMargin(14);
  hideTimer_.setSingleShot(true);
  connect(&hideTimer_, &QTimer::timeout, this, &QWidget::hide);
  window->installEventFilter(this);
  onThemeChange(this, [this] {
    const FamilyColors& c = FamilyTheme::instance().colors();
    // Inverse surface, as snack bars are drawn.
    setStyleSheet(
        QStringLiteral("QLabel#snackBar { background: %1; color: %2; border-radius: 6px; }")
            .arg(styleColor(c.onSurface), styleColor(c.surface)));
  });
}

void SnackBar::show(QWidget* anchor, const QString& text, int showMs) {
  if (!anchor) return;
  SnackBar* bar = snackBarOf(anchor);
  if (!bar) bar = new SnackBar(anchor->window());
  bar->setText(text);
  bar->place();
  bar->QLabel::show();
  bar->raise();
  bar->hideTimer_.start(showMs);
}

void SnackBar::showError(QWidget* anchor, const AppError& error) {
  show(anchor, error.text());
}

QString SnackBar::shownText(QWidget* anchor) {
  SnackBar* bar = snackBarOf(anchor);
  return bar && !bar->isHidden() ? bar->text() : QString();
}

bool SnackBar::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parent() && event->type() == QEvent::Resize) place();
  return QLabel::eventFilter(watched, event);
}

void SnackBar::place() {
  QWidget* window = parentWidget();
  const int width = std::min(kMaxWidth, window->width() - 2 * kMargin);
  const int height = heightForWidth(width);
  setGeometry((window->width() - width) / 2, window->height() - height - kMargin, width, height);
}

}  // namespace orvanta::app
