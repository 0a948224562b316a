#pragma once

#include <QCoroTask>
#include <QString>
#include <cstdint>

namespace orvanta::app {

// Where a taken dose is reported to the linked parents. The phone side installs its relay
// client at start; until then a taken dose is only stored.
class PillInventoryReports {
 public:
  virtual ~PillInventoryReports() = default;
  virtual QCoro::Task<> sendPillInventoryUpdate(QString action, QString medicineName,
                                                std::int64_t remainingQty) = 0;

  // The installed reports; none before the phone side started.
  static PillInventoryReports* installed();
  static void install(PillInventoryReports* reports);
};

}  // namespace orvanta::app
