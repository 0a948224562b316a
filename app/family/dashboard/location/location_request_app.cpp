/*
 * Shows a window that answers one location request and then ends the process. The first paint
 * schedules answer(), which looks up the position, reports it under the request id, displays the
 * outcome and exits. The coroutine holds the window only through a QPointer and tests it after
 * each wait.
 */
#include "app/family/dashboard/location/location_request_app.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "app/family/dashboard/kit/family_icons.h"
#include "app/family/dashboard/kit/family_theme.h"
#include "app/family/dashboard/kit/plain_label.h"
#include "app/family/dashboard/location/location_texts.h"
#include "app/family/dashboard/location/windows_location.h"
#include "app/family/dashboard/ports/service_port.h"
#include "app/support/app_errors.h"
#include "app/support/app_timers.h"

// The threshold is warning, so the outcome logged at info level appears only when logging rules
// enable this category.
Q_LOGGING_CATEGORY(locationRequestLog, "orvanta.app.location", QtWarningMsg)

namespace orvanta::app {
namespace {

// `_answer`: the position, its delivery to the service, the outcome on screen for 2 s, exit 0.
// The run belongs to the window: once the window is gone it stops at its next wait and reaches
// neither the window nor the ports again.
QCoro::Task<> answer(QPointer<LocationRequestApp> app) {
  co_await delayFor(std::chrono::milliseconds(300));
  if (!app) co_return;
  auto lookup = getWindowsLocation(app->ports().location);
  const WindowsLocation location = co_await lookup;
  if (!app) co_return;
  // Without a position the line is the error word, so the service is told of failed lookups too.
  const QString line =
      location_texts::resultLine(location.errorWord, location.latitude, location.longitude,
                                 location.accuracyMeters, location.hasPosition);
  // Stays false when reporting throws, so a failed delivery and a refused one lead to the same
  // outcome text.
  bool delivered = false;
  try {
    auto report = app->ports().service.reportLocationResult(app->requestId(), line);
    delivered = co_await report;
  } catch (const AppError&) {
    // Not delivered.
  }
  if (!app) co_return;
  const QString outcome =
      location_texts::requestOutcome(location.errorWord, location.hasPosition, delivered);
  qCInfo(locationRequestLog, "%s", qUtf8Printable(outcome));
  app->setMessage(outcome);
  co_await delayFor(std::chrono::seconds(2));
  // If the window went away during the last wait, the exit is left to whatever closed it.
  if (app) QCoreApplication::exit(0);
}

}  // namespace

LocationRequestApp::LocationRequestApp(AppPorts ports, QString requestId, QWidget* parent)
    : QWidget(parent), ports_(std::move(ports)), requestId_(std::move(requestId)) {
  setObjectName(QStringLiteral("locationRequestApp"));
  setAutoFillBackground(true);
  auto* column = new QVBoxLayout(this);
  column->addStretch(1);
  auto* icon = newPlainLabel(this);
  column->addWidget(icon, 0, Qt::AlignHCenter);
  message_ =
      newPlainLabel(QStringLiteral("Your linked parent requested this PC\u2019s location."), this);
  message_->setObjectName(QStringLiteral("locationMessage"));
  message_->setAlignment(Qt::AlignCenter);
  message_->setWordWrap(true);
  column->addWidget(message_);
  column->addStretch(1);
  // The pixmap has its colour baked in, so it has to be rendered again when the theme changes.
  onThemeChange(icon, [icon] {
    icon->setPixmap(glyphPixmap(Glyph::Location, FamilyTheme::instance().colors().primary, 40));
  });
}

QString LocationRequestApp::message() const {
  return message_->text();
}

void LocationRequestApp::setMessage(const QString& message) {
  message_->setText(message);
}

void LocationRequestApp::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  // Paint events recur with every repaint, setMessage() included; the flag keeps the request from
  // being answered more than once.
  if (answering_) return;
  answering_ = true;
  // The zero timer lets this paint event return before the run starts. With this as its context,
  // it does not fire once the window is destroyed.
  QTimer::singleShot(0, this, [this] { answer(this); });
}

}  // namespace orvanta::app
