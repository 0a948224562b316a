#include "app/services/periodic_tasks.h"

#include "app/support/app_errors.h"

namespace orvanta::app {
namespace {

constexpr const char* kChannel = "background_tasks";

class MissingPeriodicTasks : public PeriodicTasks {
 public:
  QCoro::Task<> registerPeriodicTask(QString, std::chrono::seconds, Json) override {
    co_return missing("registerPeriodicTask");
  }
  QCoro::Task<> cancelByUniqueName(QString) override {
    co_return missing("cancelTaskByUniqueName");
  }

 private:
  [[noreturn]] static void missing(const char* method) {
    throw MissingPluginError(QLatin1String(method), QLatin1String(kChannel));
  }
};

PeriodicTasks*& installed() {
  static PeriodicTasks* tasks = nullptr;
  return tasks;
}

}  // namespace

PeriodicTasks& platformPeriodicTasks() {
  static MissingPeriodicTasks tasks;
  return tasks;
}

PeriodicTasks& currentPeriodicTasks() {
  return installed() ? *installed() : platformPeriodicTasks();
}

void setCurrentPeriodicTasks(PeriodicTasks* tasks) {
  installed() = tasks;
}

}  // namespace orvanta::app
