#include "tests/support/app/phone_log.h"

namespace orvanta::testing {

QStringList* PhoneLogCapture::capturing_ = nullptr;

PhoneLogCapture::PhoneLogCapture() {
  capturing_ = &lines_;
  previous_ = qInstallMessageHandler(&PhoneLogCapture::capture);
}

PhoneLogCapture::~PhoneLogCapture() {
  qInstallMessageHandler(previous_);
  capturing_ = nullptr;
}

bool PhoneLogCapture::hasLineStartingWith(const QString& start) const {
  for (const QString& line : lines_) {
    if (line.startsWith(start)) return true;
  }
  return false;
}

void PhoneLogCapture::capture(QtMsgType, const QMessageLogContext& context,
                              const QString& message) {
  if (capturing_ && context.category &&
      QLatin1String(context.category) == QLatin1String("orvanta.app.phone"))
    capturing_->append(message);
}

}  // namespace orvanta::testing
