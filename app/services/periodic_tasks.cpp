/*
 * Hands out the background-task facility through PlatformFacility, with a built-in form that fails
 * both of its calls as a missing plug-in.
 */
#include "app/services/periodic_tasks.h"

#include "app/support/platform_facility.h"

namespace orvanta::app {
namespace {

constexpr const char* kChannel = "background_tasks";

class MissingPeriodicTasks : public PeriodicTasks {
 public:
  QCoro::Task<> registerPeriodicTask(QString, std::chrono::seconds, Json) override {
    // The co_return makes this a coroutine, so an exception from the helper is held in the task
    // until it is awaited.
    co_return failAsMissingPlugin(kChannel, "registerPeriodicTask");
  }
  QCoro::Task<> cancelByUniqueName(QString) override {
    co_return failAsMissingPlugin(kChannel, "cancelTaskByUniqueName");
  }
};

using Tasks = PlatformFacility<PeriodicTasks, MissingPeriodicTasks>;

}  // namespace

PeriodicTasks& platformPeriodicTasks() {
  return Tasks::platform();
}

PeriodicTasks& currentPeriodicTasks() {
  return Tasks::current();
}

void setCurrentPeriodicTasks(PeriodicTasks* tasks) {
  Tasks::install(tasks);
}

}  // namespace orvanta::app
