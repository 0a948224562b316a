#pragma once

#include <QCoroTask>
#include <QString>
#include <cstdint>

namespace orvanta::app {

// What the phone app's native side hears about medicines, on "com.brindle.flashlight".
class NativeMedicineBridge {
 public:
  // `type`: "stock" for a low stock, "skip" for a skipped dose. "medId" carries the name.
  static QCoro::Task<> notifyCaregiver(QString medicineName, QString type);
  // No answer counts as false.
  static QCoro::Task<bool> shouldEscalate(std::int64_t medicineId);
  static QCoro::Task<> extendMedicine(std::int64_t medicineId);
};

}  // namespace orvanta::app
