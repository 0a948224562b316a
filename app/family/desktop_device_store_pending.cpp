#include "app/family/desktop_device_store.h"

#include "app/family/sealed_text.h"
#include "app/support/app_errors.h"

namespace orvanta::app {

QCoro::Task<Json> DesktopDeviceStore::_readPendingPolicies() {
  const auto stored = co_await _readDurable(QLatin1String(kPendingPoliciesKey));
  if (!stored || stored->isEmpty()) co_return Json::object();
  Json policies = parseJson(openStored(*stored));
  if (!policies.is_object()) throw FormatError(QStringLiteral("Pending policies are not a map"));
  co_return policies;
}

QCoro::Task<> DesktopDeviceStore::_writePendingPolicies(Json policies) {
  co_await _writeDurable(QLatin1String(kPendingPoliciesKey), sealOrPlain(toQString(dumpJson(policies))));
}

}  // namespace orvanta::app
