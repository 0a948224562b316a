#include "app/family/remote/phone/phone_screen_actions.h"

#include <QPointer>
#include <QUuid>
#include <algorithm>

#include "app/family/family_db.h"
#include "app/family/remote/phone/phone_screen_dialogs.h"
#include "app/family/remote/phone/phone_screen_values.h"
#include "app/family/remote/phone/windows_android_control_view_state.h"
#include "app/support/app_errors.h"
#include "platform/clock/clock.h"

namespace orvanta::app {
namespace {

constexpr int kNoLimit = 1440;

Json commandOf(const char* type) {
  Json command = Json::object();
  command["type"] = type;
  return command;
}

Json appCommand(const char* type, const QString& packageName, const QString& label) {
  Json command = commandOf(type);
  command["packageName"] = toUtf8(packageName);
  command["appName"] = toUtf8(label);
  return command;
}

}  // namespace

PhoneScreenActions::PhoneScreenActions(WindowsAndroidControlViewState& state,
                                       PhoneScreenDialogs& dialogs, Snack snack, QObject* parent)
    : QObject(parent), state_(state), dialogs_(dialogs), snack_(std::move(snack)) {}

bool PhoneScreenActions::shows(const QString& token) const {
  return state_.isShown() && state_.device().token == token;
}

QCoro::Task<> PhoneScreenActions::toggleLock() {
  return toggleFlag(true);
}

QCoro::Task<> PhoneScreenActions::togglePause() {
  return toggleFlag(false);
}

QCoro::Task<> PhoneScreenActions::toggleFlag(bool lock) {
  QPointer<PhoneScreenActions> self(this);
  const QString token = state_.device().token;
  const bool now = !(lock ? state_.fields().locked : state_.fields().paused);
  state_.updateFields([&](PhoneViewFields& f) { (lock ? f.locked : f.paused) = now; });
  const char* type =
      lock ? (now ? "lock_phone" : "unlock_phone") : (now ? "pause_device" : "resume_device");
  CommandDelivery delivery = CommandDelivery::kNotDelivered;
  try {
    auto sending = state_.sendCommand(commandOf(type));
    delivery = co_await sending;
  } catch (const AppError&) {
    // No admin id or relay address: nothing went out.
  }
  if (!self || !self->shows(token)) co_return;
  if (delivery == CommandDelivery::kNotDelivered) {
    // The phone never got it: show what it still has.
    self->state_.updateFields([&](PhoneViewFields& f) { (lock ? f.locked : f.paused) = !now; });
    self->snack_(notDeliveredText(self->state_.device().name));
  }
  auto saving = self->state_.saveLocalCache();
  co_await saving;
}

std::optional<Json> PhoneScreenActions::appEntry(const QString& packageName) const {
  for (const Json& app : state_.fields().apps)
    if (appPackage(app) == packageName) return app;
  return std::nullopt;
}

void PhoneScreenActions::changeApp(const QString& packageName,
                                   const std::function<void(Json&)>& change) {
  state_.updateFields([&](PhoneViewFields& f) {
    for (Json& app : f.apps)
      if (app.is_object() && appPackage(app) == packageName) change(app);
  });
}

QCoro::Task<> PhoneScreenActions::setAppAllowed(QString packageName, bool allowed) {
  QPointer<PhoneScreenActions> self(this);
  const QString token = state_.device().token;
  const std::optional<Json> app = appEntry(packageName);
  if (!app || isEssentialCommunicationAppPackage(packageName)) co_return;
  const bool wasBlocked = isTrueMember(*app, "isBlocked");
  changeApp(packageName, [&](Json& entry) { entry["isBlocked"] = !allowed; });
  Json command = appCommand("set_app_limit", packageName, appLabel(*app));
  command["limitMinutes"] = wholeMember(*app, "dailyLimitMinutes");
  command["isBlocked"] = !allowed;
  try {
    auto sending = state_.sendCommand(std::move(command));
    co_await sending;
  } catch (const AppError&) {
    if (self && self->shows(token)) {
      // Not even queued: the switch goes back to what the phone has.
      self->changeApp(packageName, [&](Json& entry) { entry["isBlocked"] = wasBlocked; });
      self->snack_(notDeliveredText(self->state_.device().name));
    }
    co_return;
  }
  if (!self || !self->shows(token)) co_return;
  auto saving = self->state_.saveLocalCache();
  co_await saving;
}

int PhoneScreenActions::limitFromText(const QString& text) {
  bool ok = false;
  const qlonglong value = text.trimmed().toLongLong(&ok);
  if (!ok) return 0;
  return static_cast<int>(std::clamp<qlonglong>(value, 0, kNoLimit));
}

QCoro::Task<std::optional<RuleKillSwitchChoice>> PhoneScreenActions::pickAndroidRuleKillSwitch(
    int events, std::optional<Json> app) {
  KillSwitchAppList apps;
  const auto add = [&apps](const Json& entry) {
    if (!entry.is_object() || !entry.contains("packageName") || !entry["packageName"].is_string())
      return;
    const QString id = appPackage(entry);
    if (!canChooseAndroidKillSwitch(id)) return;
    for (const KillSwitchApp& known : apps)
      if (known.id == id) return;
    apps.append({id, appLabel(entry)});
  };
  if (app) {
    add(*app);
    if (apps.isEmpty()) co_return std::nullopt;
  } else {
    for (const Json& entry : state_.fields().apps) add(entry);
  }
  auto picking = dialogs_.pickRuleKillSwitch(std::move(apps), state_.device().name, events);
  co_return co_await picking;
}

QCoro::Task<> PhoneScreenActions::editAppLimit(QString packageName) {
  QPointer<PhoneScreenActions> self(this);
  const QString token = state_.device().token;
  const std::optional<Json> app = appEntry(packageName);
  if (!app || isEssentialCommunicationAppPackage(packageName)) co_return;
  const QString label = appLabel(*app);
  const std::int64_t limit = wholeMember(*app, "dailyLimitMinutes");
  const QString initial = limit < 1 ? QStringLiteral("30") : QString::number(limit);
  auto asking = dialogs_.askAppLimit(label, initial);
  const std::optional<QString> text = co_await asking;
  if (!text || !self || !self->shows(token)) co_return;
  const int minutes = limitFromText(*text);
  std::optional<RuleKillSwitchChoice> choice;
  if (minutes >= 1 && minutes < kNoLimit) {
    auto picking = self->pickAndroidRuleKillSwitch(kAppDailyLimitReached, *app);
    choice = co_await picking;
    if (!self || !self->shows(token)) co_return;
  }
  const std::optional<Json> current = self->appEntry(packageName);
  Json command = appCommand("set_app_limit", packageName, label);
  command["limitMinutes"] = minutes;
  command["isBlocked"] = current && isTrueMember(*current, "isBlocked");
  if (choice) command["killSwitchApps"] = textArray(choice->apps);
  try {
    auto sending = self->state_.sendCommand(std::move(command));
    co_await sending;
  } catch (const AppError&) {
    co_return;  // not queued: the row keeps what the phone has
  }
  if (!self || !self->shows(token)) co_return;
  self->changeApp(packageName, [&](Json& entry) { entry["dailyLimitMinutes"] = minutes; });
  auto saving = self->state_.saveLocalCache();
  co_await saving;
}

QCoro::Task<> PhoneScreenActions::editAppHours(QString packageName) {
  QPointer<PhoneScreenActions> self(this);
  const QString token = state_.device().token;
  const std::optional<Json> app = appEntry(packageName);
  if (!app || isEssentialCommunicationAppPackage(packageName)) co_return;
  const QString label = appLabel(*app);
  const auto [start, end] = androidAppSchedule(state_.fields(), *app);
  const AppHoursChoice initial{start && end, start.value_or(540), end.value_or(1320)};
  auto asking = dialogs_.askAppHours(label, initial);
  const std::optional<AppHoursChoice> hours = co_await asking;
  if (!hours || !self || !self->shows(token)) co_return;
  if (hours->enabled && hours->startMinute == hours->endMinute) {
    self->snack_(QStringLiteral("Choose different start and end times."));
    co_return;
  }
  std::optional<RuleKillSwitchChoice> choice;
  if (hours->enabled) {
    auto picking = self->pickAndroidRuleKillSwitch(kOutsideAllowedHours, *app);
    choice = co_await picking;
    if (!self || !self->shows(token)) co_return;
  }
  const Json startValue = hours->enabled ? Json(hours->startMinute) : Json(nullptr);
  const Json endValue = hours->enabled ? Json(hours->endMinute) : Json(nullptr);
  Json command = appCommand("set_app_schedule", packageName, label);
  command["enabled"] = hours->enabled;
  command["startMinute"] = startValue;
  command["endMinute"] = endValue;
  if (choice) command["killSwitchApps"] = textArray(choice->apps);
  try {
    auto sending = self->state_.sendCommand(std::move(command));
    co_await sending;
  } catch (const AppError&) {
    co_return;
  }
  if (!self || !self->shows(token)) co_return;
  self->changeApp(packageName, [&](Json& entry) {
    entry["scheduleStartMinute"] = startValue;
    entry["scheduleEndMinute"] = endValue;
  });
  auto saving = self->state_.saveLocalCache();
  co_await saving;
}

QCoro::Task<> PhoneScreenActions::editKillSwitch(QString packageName, QString label) {
  if (!canChooseAndroidKillSwitch(packageName)) co_return;
  QPointer<PhoneScreenActions> self(this);
  const QString token = state_.device().token;
  std::int64_t lockedUntil = 0;
  int triggers = 0;
  const auto found = state_.fields().appKillSwitches.find(toUtf8(packageName));
  if (found != state_.fields().appKillSwitches.end() && found->is_object()) {
    triggers = static_cast<int>(wholeMember(*found, "triggers"));
    lockedUntil = wholeMember(*found, "lockedUntil");
  }
  auto asking = dialogs_.editKillSwitch(label, state_.device().name, lockedUntil, triggers);
  const std::optional<AppKillSwitchChoice> choice = co_await asking;
  if (!choice || !self || !self->shows(token)) co_return;
  Json command = commandOf("set_app_kill_switch");
  command["childId"] = toUtf8(token);
  command["packageName"] = toUtf8(packageName);
  command["triggers"] = choice->triggers;
  command["activateNow"] = choice->activateNow;
  command["commandId"] = toUtf8(QUuid::createUuid().toString(QUuid::WithoutBraces));
  command["timestamp"] = platform::CurrentClock().UnixMilliseconds();
  auto delivering = state_.deliverConfirmed(std::move(command));
  const bool confirmed = co_await delivering;
  if (!self || !self->shows(token)) co_return;
  if (confirmed) {
    auto asking2 = self->state_.sendCommand(commandOf("request_child_status"));
    co_await asking2;
    if (!self || !self->shows(token)) co_return;
  }
  self->snack_(!confirmed ? QStringLiteral("The child device did not confirm the kill switch.")
               : choice->activateNow ? QStringLiteral("App locked until midnight.")
                                     : QStringLiteral("Kill switch triggers saved."));
}

QCoro::Task<> PhoneScreenActions::addFifteenMinutes() {
  if (!state_.fields().hasCustomDailyLimit) co_return;
  QPointer<PhoneScreenActions> self(this);
  auto raising = state_.addFifteenDailyMinutes();
  const bool queued = co_await raising;
  if (queued && self) self->snack_(dailyLimitQueuedText(self->state_.fields().dailyAllowedMinutes));
}

}  // namespace orvanta::app
