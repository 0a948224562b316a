#include "app/family/dashboard/location_request_window.h"

#include <QIcon>
#include <QLabel>
#include <QVBoxLayout>

namespace orvanta::app {

LocationRequestWindow::LocationRequestWindow(QWidget* parent) : QWidget(parent) {
  setObjectName("locationRequestWindow");
  auto* layout = new QVBoxLayout(this);
  layout->addStretch();
  auto* icon = new QLabel(this);
  icon->setObjectName("locationIcon");
  icon->setPixmap(QIcon::fromTheme("find-location-symbolic").pixmap(48, 48));
  icon->setAlignment(Qt::AlignCenter);
  layout->addWidget(icon);
  message_ = new QLabel("Your linked parent requested this PC’s location.", this);
  message_->setObjectName("locationRequestMessage");
  message_->setAlignment(Qt::AlignCenter);
  message_->setWordWrap(true);
  layout->addWidget(message_);
  layout->addStretch();
}

QString LocationRequestWindow::message() const {
  return message_->text();
}

void LocationRequestWindow::setMessage(const QString& message) {
  message_->setText(message);
}

}  // namespace orvanta::app
