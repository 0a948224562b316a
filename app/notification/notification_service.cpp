#include "app/notification/notification_service.h"

#include "app/support/app_errors.h"

namespace orvanta::app {
namespace {

constexpr const char* kChannel = "local_notifications";

// The phone's notification plug-in has no counterpart on this platform.
class MissingNotificationService : public NotificationService {
 public:
  QCoro::Task<> initialize(ResponseHandler) override { co_return missing("initialize"); }
  QCoro::Task<> show(Notification) override { co_return missing("show"); }
  QCoro::Task<> schedule(Notification, QDateTime, NotificationRepeat) override {
    co_return missing("zonedSchedule");
  }
  QCoro::Task<> cancel(int) override { co_return missing("cancel"); }
  QCoro::Task<> cancelAll() override { co_return missing("cancelAll"); }
  QCoro::Task<> createChannel(QString, QString) override {
    co_return missing("createNotificationChannel");
  }

 private:
  [[noreturn]] static void missing(const char* method) {
    throw MissingPluginError(QLatin1String(method), QLatin1String(kChannel));
  }
};

NotificationService*& installed() {
  static NotificationService* service = nullptr;
  return service;
}

}  // namespace

NotificationService& platformNotificationService() {
  static MissingNotificationService service;
  return service;
}

NotificationService& currentNotificationService() {
  return installed() ? *installed() : platformNotificationService();
}

void setCurrentNotificationService(NotificationService* service) {
  installed() = service;
}

}  // namespace orvanta::app
