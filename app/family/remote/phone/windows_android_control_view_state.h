#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/family/linked_android_device.h"
#include "app/family/remote/phone/command_delivery.h"
#include "app/family/remote/phone/phone_device_dialogs.h"
#include "app/family/remote/phone/phone_view_fields.h"
#include "app/family/remote/phone/phone_view_ports.h"
#include "app/support/app_timers.h"
#include "app/support/json.h"

namespace orvanta::app {

class PhoneAlertWatcher;

// The snack bar's word for a queued daily limit: "… queued for 1h 15m".
QString dailyLimitQueuedText(std::int64_t minutes);

// The phone view's state: one for every phone the dashboard shows in turn. While shown it holds
// one relay connection of its own, registers as the phone's parent, asks for status, apps and
// location, applies the phone's reports and keeps them as the phone's snapshot. Every wait is
// followed by a check that the state still shows the phone it started for.
class WindowsAndroidControlViewState : public QObject {
  Q_OBJECT

 public:
  static constexpr std::chrono::milliseconds kReadyLimit{10000};
  static constexpr std::chrono::milliseconds kAnswerLimit{8000};
  static constexpr std::chrono::milliseconds kReconnectDelay{10000};

  // Starts restoring the phone's snapshot and then connecting, from the event loop. The ports and
  // the watcher (may be null) must outlive the state.
  WindowsAndroidControlViewState(PhoneViewPorts ports, LinkedAndroidDevice device,
                                 PhoneAlertWatcher* alerts = nullptr, QObject* parent = nullptr);
  ~WindowsAndroidControlViewState() override;

  // The dashboard shows `device`: another phone drops the connection and all that is known,
  // then restores that phone's snapshot and connects; the same phone only takes the new record.
  void showDevice(LinkedAndroidDevice device);
  // The view is gone: timers stop, the connection closes, later waits end without effect.
  void dispose();

  const LinkedAndroidDevice& device() const { return device_; }
  const PhoneViewFields& fields() const { return fields_; }
  bool isShown() const { return !disposed_; }

  // Opens the connection when there is none and, with `requestAll`, asks the phone for
  // everything ("Sync Now"). Raises when the admin id or the relay URL cannot be had.
  QCoro::Task<> ensureConnectedAndSync(bool requestAll = true);
  // The one way for the screens to send a command map (its "type" and members) to the phone.
  QCoro::Task<CommandDelivery> sendCommand(Json command);
  // Delivers `command` at once and waits for the phone's acknowledgement; false when it did not
  // come, whatever the reason.
  QCoro::Task<bool> deliverConfirmed(Json command);
  // Stores the current state as the phone's snapshot (not before the stored one was read).
  QCoro::Task<> saveLocalCache();
  // A local change of the screens; redraws.
  void updateFields(const std::function<void(PhoneViewFields&)>& change);

  // The device-wide commands and the Location and Websites requests. `dialogs` must outlive the
  // call; each operation stops after a wait when another phone is shown or the view is gone.
  static constexpr std::chrono::milliseconds kProtectionConfirmLimit{8000};
  static constexpr std::chrono::milliseconds kLocationLimit{10000};
  QCoro::Task<> setAndroidDailyLimit(PhoneDeviceDialogs& dialogs);
  QCoro::Task<> saveAndroidDailyLimit(int minutes, QStringList killSwitchApps = {});
  // "+15 min": queues the daily limit 15 minutes higher, at most 1440, without a kill-switch
  // question, and leaves telling of it to the caller; false when it was not queued.
  QCoro::Task<bool> addFifteenDailyMinutes();
  QCoro::Task<> setDowntimeSchedule(PhoneDeviceDialogs& dialogs);
  QCoro::Task<> setAppProtection(QString key, QString reportKey, bool value);
  QCoro::Task<> changeAndroidParentPin(PhoneDeviceDialogs& dialogs);
  QCoro::Task<> requestLocation();
  // The domain field's Block, trimmed and in lower case: false for an empty text and for a
  // protected domain (refused in the snack bar), which the field keeps.
  bool blockTypedWebsite(const QString& typed);
  // A row's Block or Unblock.
  QCoro::Task<> toggleWebsite(QString domain);

 signals:
  void changed();
  // The home's list entry of the phone, with its online flag and today's minutes.
  void deviceChanged(const LinkedAndroidDevice& device);
  // A message for the snack bar (4 s), after the redraw that goes with it.
  void snackRequested(const QString& text);
  // Centre the map on a reported position.
  void mapMoveRequested(double lat, double lng, int zoom);

 private:
  // Queues the daily limit and shows it; false when it was not queued or another phone is shown.
  QCoro::Task<bool> queueDailyLimit(int minutes, QStringList killSwitchApps);
  QCoro::Task<> loadThenSync();
  QCoro::Task<> loadLocalCache();
  // True when this attempt's connection stands and the registration went out.
  QCoro::Task<bool> connectOnce(QString token);
  void connectionFailed(const QString& token);
  void subscribe(PhoneRelayChannel* channel, const QString& token);
  void markDisconnected(const QPointer<PhoneRelayChannel>& channel, const QString& token);
  void scheduleRelayReconnect(const QString& token);
  void startAnswerCheck(const QString& token);
  QCoro::Task<> sendWebsiteBlock(QString domain, bool block);
  bool send(const Json& message);
  void onMessage(const QString& text);
  void onWatcherAlert(const QString& token, const PhoneAlert& alert);
  void resetState();
  void dropChannel();
  void reportOffline();
  // Still shown, and still showing the phone with `token`.
  bool shows(const QString& token) const { return !disposed_ && device_.token == token; }

  PhoneViewPorts ports_;
  QPointer<PhoneAlertWatcher> alerts_;
  LinkedAndroidDevice device_;
  QPointer<PhoneRelayChannel> channel_;
  QPointer<PhoneRelayChannel> subscription_;  // the channel whose frames and end we listen to
  PhoneViewFields fields_;
  std::unique_ptr<AppTimer> reconnectTimer_;
  std::vector<std::unique_ptr<AppTimer>> answerChecks_;
  std::unique_ptr<AppTimer> protectionTimer_;
  std::unique_ptr<AppTimer> locationTimer_;
  int locationRequest_ = 0;  // the request the location timer belongs to
  bool disposed_ = false;
  bool loadQueued_ = true;  // the first load waits for the event loop
};

}  // namespace orvanta::app
