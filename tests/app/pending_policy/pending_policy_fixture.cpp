#include "tests/app/pending_policy/pending_policy_fixture.h"

#include "tests/support/app/run_task.h"

namespace orvanta::testing {

app::Json PendingProbe::stored() {
  return runTask(_serialized([] { return _readPendingPolicies(); }));
}

void PendingProbe::store(app::Json policies) {
  runTask(_serialized([policies] { return _writePendingPolicies(policies); }));
}

PendingPolicyTest::PendingPolicyTest() {
  phone_.token = QStringLiteral("phone-1");
  phone_.name = QStringLiteral("Phone");
  pc_.deviceId = QStringLiteral("PC-1");
  pc_.name = QStringLiteral("Den PC");
  pc_.token = QStringLiteral("pc-token");
  runTask(app::DesktopDeviceStore::saveAndroids({phone_}));
  runTask(app::DesktopDeviceStore::saveRemoteDevices({pc_}));
}

QString PendingPolicyTest::queueFile() const {
  return folder_.file(QLatin1String(app::DesktopDeviceStore::kPendingPoliciesKey) +
                      QStringLiteral(".json"));
}

void PendingPolicyTest::flush() {
  runTask(app::DesktopDeviceStore::flushPolicies());
}

}  // namespace orvanta::testing
