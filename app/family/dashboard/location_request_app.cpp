/*
 * Builds a window with a location icon above a wrapped message and keeps the ports and request id
 * it was given.
 */
#include "app/family/dashboard/location_request_app.h"

#include <QLabel>
#include <QVBoxLayout>

#include "app/family/dashboard/family_icons.h"
#include "app/family/dashboard/family_theme.h"

namespace orvanta::app {

LocationRequestApp::LocationRequestApp(AppPorts ports, QString requestId, QWidget* parent)
    : QWidget(parent), ports_(std::move(ports)), requestId_(std::move(requestId)) {
  setObjectName(QStringLiteral("locationRequestApp"));
  setAutoFillBackground(true);
  auto* column = new QVBoxLayout(this);
  // This stretch and the equal one after the message share the spare height, which keeps the
  // content vertically centred.
  column->addStretch(1);
  auto* icon = new QLabel(this);
  column->addWidget(icon, 0, Qt::AlignHCenter);
  message_ =
      new QLabel(QStringLiteral("Your linked parent requested this PC\u2019s location."), this);
  message_->setObjectName(QStringLiteral("locationMessage"));
  message_->setAlignment(Qt::AlignCenter);
  message_->setWordWrap(true);
  column->addWidget(message_);
  column->addStretch(1);
  // Renders the glyph anew on a theme change, since a pixmap keeps the colour it was drawn with.
  onThemeChange(icon, [icon] {
    icon->setPixmap(glyphPixmap(Glyph::Location, FamilyTheme::instance().colors().primary, 40));
  });
}

QString LocationRequestApp::message() const {
  return message_->text();
}

}  // namespace orvanta::app
