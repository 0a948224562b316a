#pragma once

#include <QCoroTask>
#include <QString>
#include <chrono>

#include "app/support/json.h"

namespace orvanta::app {

// The phone's background-task facility. The platform form (platformPeriodicTasks) has no
// implementation on this platform: every call fails as a missing plug-in does.
class PeriodicTasks {
 public:
  virtual ~PeriodicTasks() = default;
  // Runs the background task (BackgroundEntries::backgroundTask) every `period`; a task of the
  // same unique name is replaced.
  virtual QCoro::Task<> registerPeriodicTask(QString uniqueName, std::chrono::seconds period,
                                             Json inputData) = 0;
  virtual QCoro::Task<> cancelByUniqueName(QString uniqueName) = 0;
};

PeriodicTasks& platformPeriodicTasks();

// The facility every caller uses; the platform form unless a test installed another.
PeriodicTasks& currentPeriodicTasks();
void setCurrentPeriodicTasks(PeriodicTasks* tasks);

}  // namespace orvanta::app
