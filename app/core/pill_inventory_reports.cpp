#include "app/core/pill_inventory_reports.h"

namespace orvanta::app {
namespace {

PillInventoryReports*& slot() {
  static PillInventoryReports* reports = nullptr;
  return reports;
}

}  // namespace

PillInventoryReports* PillInventoryReports::installed() {
  return slot();
}

void PillInventoryReports::install(PillInventoryReports* reports) {
  slot() = reports;
}

}  // namespace orvanta::app
