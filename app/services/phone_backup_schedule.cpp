#include <QMap>
#include <chrono>

#include "app/services/connectivity_changes.h"
#include "app/services/periodic_tasks.h"
#include "app/services/phone_backup.h"
#include "app/support/legacy_preferences.h"
#include "app/support/log_categories.h"

namespace orvanta::app {
namespace {

std::optional<std::chrono::seconds> periodOf(const QString& duration) {
  static const QMap<QString, std::chrono::seconds> periods{
      {QStringLiteral("15_min"), std::chrono::seconds(900)},
      {QStringLiteral("1_day"), std::chrono::seconds(86'400)},
      {QStringLiteral("7_days"), std::chrono::seconds(604'800)},
      {QStringLiteral("14_days"), std::chrono::seconds(1'209'600)},
      {QStringLiteral("30_days"), std::chrono::seconds(2'592'000)}};
  const auto it = periods.find(duration);
  return it == periods.end() ? std::nullopt : std::optional(*it);
}

// "0:15:00.000000": hours unpadded, then minutes, seconds and microseconds.
QString periodText(std::chrono::seconds period) {
  const auto total = period.count();
  return QStringLiteral("%1:%2:%3.000000")
      .arg(total / 3600)
      .arg(total / 60 % 60, 2, 10, QLatin1Char('0'))
      .arg(total % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace

void PhoneBackup::monitorInternetAndRetryBackup() {
  ConnectivityChanges& changes = ConnectivityChanges::instance();
  QObject::connect(&changes, &ConnectivityChanges::changed, &changes,
                   [&changes](const QStringList& results) {
                     QCoro::connect(handleConnectivityChange(results), &changes, [] {});
                   });
}

QCoro::Task<> PhoneBackup::scheduleBackupFromPreference() {
  const bool enabled =
      LegacyPreferences::getBool(QStringLiteral("auto_backup_enabled")).value_or(false);
  const QString duration = LegacyPreferences::getString(QStringLiteral("auto_backup_duration"))
                               .value_or(QStringLiteral("never"));
  PeriodicTasks& tasks = currentPeriodicTasks();
  co_await tasks.cancelByUniqueName(QLatin1String(kPeriodicTaskName));
  if (!enabled || duration == QLatin1String("never")) {
    qCDebug(lcPhone).noquote() << QString::fromUtf8("🛑 Auto-backup disabled.");
    co_return;
  }
  const auto period = periodOf(duration);
  if (!period) co_return;
  const Json input{{"testid", "test"}};
  co_await tasks.registerPeriodicTask(QLatin1String(kPeriodicTaskName), *period, input);
  qCDebug(lcPhone).noquote() << QString::fromUtf8("✅ Auto-backup scheduled every ") +
                                    periodText(*period) + QLatin1Char('.');
}

}  // namespace orvanta::app
