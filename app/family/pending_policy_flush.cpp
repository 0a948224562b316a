#include <vector>

#include "app/family/desktop_device_store.h"
#include "app/family/pending_policy_single_flight.h"
#include "app/family/remote_device_relay_client.h"
#include "app/support/log_categories.h"

namespace orvanta::app {
namespace {

SingleFlight& flushFlight() {
  static SingleFlight flight;
  return flight;
}

Json memberOrNull(const Json& object, const char* key) {
  const auto it = object.find(key);
  return it == object.end() ? Json() : *it;
}

// Helpers of the flush that need the store's serial queue.
struct PendingPolicyDelivery : DesktopDeviceStore {
  // Deletes `key` only while it still holds the entry `id`: a newer entry survives.
  static QCoro::Task<> removeIfUnchanged(std::string key, Json id) {
    // References only, as in _queuePolicy: key and id outlive the wait.
    co_await _serialized([&] { return removeNow(key, id); });
  }

  static QCoro::Task<> removeNow(std::string key, Json id) {
    Json policies = co_await _readPendingPolicies();
    const auto it = policies.find(key);
    if (it == policies.end() || !it->is_object() || memberOrNull(*it, "id") != id) co_return;
    policies.erase(key);
    co_await _writePendingPolicies(std::move(policies));
  }

  // True when the entry is done with: delivered, its device unlinked, or a legacy form.
  static QCoro::Task<bool> settle(Json entry, QList<LinkedAndroidDevice> phones,
                                  QList<LinkedRemoteDevice> pcs) {
    Json command = entry["command"];
    const Json action = memberOrNull(entry, "action");
    const Json downtime = "set_downtime_schedule";
    const bool legacy = !isTrueMember(entry, "selectedDeviceOnly") &&
                        (action == downtime || memberOrNull(command, "type") == downtime);
    if (legacy) co_return true;
    const Json deviceId = memberOrNull(entry, "deviceId");
    if (memberOrNull(entry, "platform") == "android") {
      for (const auto& phone : phones) {
        if (deviceId != Json(toUtf8(phone.token))) continue;
        command["commandId"] = memberOrNull(entry, "id");
        command["timestamp"] = memberOrNull(entry, "timestamp");
        co_await _deliverAndroidPolicy(phone, command);
        co_return true;
      }
      co_return true;
    }
    for (const auto& pc : pcs) {
      if (deviceId != Json(toUtf8(pc.deviceId))) continue;
      command["timestamp"] = memberOrNull(entry, "timestamp");
      const QString action = textMemberOr(entry, "action", QStringLiteral("set_downtime_schedule"));
      const Json reply = co_await RemoteDeviceRelayClient::sendCommand(action, pc, command);
      const bool delivered = isTrueMember(reply, "ok");
      if (!delivered) qCWarning(lcRelay) << "a linked PC did not take a policy; it stays queued";
      co_return delivered;
    }
    co_return true;
  }

  // One entry; its failures keep it queued for the next flush.
  static QCoro::Task<> process(std::string key, Json entry, QList<LinkedAndroidDevice> phones,
                               QList<LinkedRemoteDevice> pcs) {
    if (!entry.is_object() || !memberOrNull(entry, "command").is_object()) co_return;
    try {
      const bool settled = co_await settle(entry, phones, pcs);
      const Json id = memberOrNull(entry, "id");
      if (settled) co_await removeIfUnchanged(key, id);
    } catch (...) {
      // Kept: tried again at the next flush with the same id and timestamp.
      qCWarning(lcRelay) << "a policy delivery failed; it stays queued for the next flush";
    }
  }
};

}  // namespace

QCoro::Task<> DesktopDeviceStore::flushPolicies() {
  return flushFlight().join([] { return _flushPolicies(); });
}

bool DesktopDeviceStore::flushRunning() {
  return flushFlight().running();
}

QCoro::Task<> DesktopDeviceStore::_flushPolicies() {
  const Json policies = co_await _serialized([] { return _readPendingPolicies(); });
  if (policies.empty()) co_return;
  // An unreadable device list fails the flush before any entry is touched.
  const auto phones = co_await loadAndroids();
  const auto pcs = co_await loadRemoteDevices();
  std::vector<QCoro::Task<>> runs;
  for (const auto& [key, entry] : policies.items()) {
    runs.push_back(PendingPolicyDelivery::process(key, entry, phones, pcs));
  }
  for (auto& run : runs) co_await run;
}

}  // namespace orvanta::app
