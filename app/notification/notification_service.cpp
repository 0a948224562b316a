#include "app/notification/notification_service.h"

#include "app/support/platform_facility.h"

namespace orvanta::app {
namespace {

constexpr const char* kChannel = "local_notifications";

// The phone's notification plug-in has no counterpart on this platform.
class MissingNotificationService : public NotificationService {
 public:
  QCoro::Task<> initialize(ResponseHandler) override {
    co_return failAsMissingPlugin(kChannel, "initialize");
  }
  QCoro::Task<> show(Notification) override { co_return failAsMissingPlugin(kChannel, "show"); }
  QCoro::Task<> schedule(Notification, QDateTime, NotificationRepeat) override {
    co_return failAsMissingPlugin(kChannel, "zonedSchedule");
  }
  QCoro::Task<> cancel(int) override { co_return failAsMissingPlugin(kChannel, "cancel"); }
  QCoro::Task<> cancelAll() override { co_return failAsMissingPlugin(kChannel, "cancelAll"); }
  QCoro::Task<> createChannel(QString, QString) override {
    co_return failAsMissingPlugin(kChannel, "createNotificationChannel");
  }
};

using Notifications = PlatformFacility<NotificationService, MissingNotificationService>;

}  // namespace

NotificationService& platformNotificationService() {
  return Notifications::platform();
}

NotificationService& currentNotificationService() {
  return Notifications::current();
}

void setCurrentNotificationService(NotificationService* service) {
  Notifications::install(service);
}

}  // namespace orvanta::app
