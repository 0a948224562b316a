#include "app/family/desktop_device_store.h"
#include "app/family/sealed_text.h"
#include "app/support/app_errors.h"

namespace orvanta::app {

QCoro::Task<Json> DesktopDeviceStore::_readPendingPolicies() {
  const QString key = QLatin1String(kPendingPoliciesKey);
  const auto stored = co_await _readDurable(key);
  if (!stored || stored->isEmpty()) co_return Json::object();
  Json policies = parseJson(openStored(*stored));
  if (!policies.is_object()) throw FormatError(QStringLiteral("Pending policies are not a map"));
  co_return policies;
}

QCoro::Task<> DesktopDeviceStore::_writePendingPolicies(Json policies) {
  const QString key = QLatin1String(kPendingPoliciesKey);
  const QString sealed = sealStored(toQString(dumpJson(policies)));
  co_await _writeDurable(key, sealed);
}

}  // namespace orvanta::app
