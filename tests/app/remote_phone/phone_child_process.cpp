// A child phone in a process of its own, for the end-to-end test of the phone view: the phone
// client in the child role with its own preferences and database, a scripted native side and a
// fixed position. It sends an SOS alert when the file "send_sos" appears in its folder. When the
// file "check_pin" appears, it hashes the PIN written there as the phone does and writes to
// "pin_check" whether that hash is the one the last Parent PIN push gave its native side.
// Arguments: its app folder, the relay host, the certificate authority file and its token.
#include <QCoreApplication>
#include <QFile>
#include <QTimer>

#include "app/family/family_db.h"
#include "app/family/phone/child_report_sources.h"
#include "app/family/phone/family_ws_service.h"
#include "app/family/phone/role_service.h"
#include "app/services/firebase_service.h"
#include "app/support/host_channel.h"
#include "app/support/legacy_preferences.h"
#include "tests/app/phone_relay/phone_process_setup.h"
#include "tests/support/app/disk_database.h"
#include "tests/support/app/run_task.h"
#include "tests/support/app/scripted_host.h"

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  if (argc != 5) return 2;
  namespace app = orvanta::app;
  namespace testing = orvanta::testing;
  const QString folder = QString::fromLocal8Bit(argv[1]);
  const QString token = QString::fromLocal8Bit(argv[4]);
  testing::usePhoneProcessSettings(folder, QString::fromLocal8Bit(argv[2]),
                                   QString::fromLocal8Bit(argv[3]));

  testing::ScratchDiskDatabase database;
  testing::ScriptedHost host;
  const QString native = QLatin1String(app::HostChannel::kFlashlight);
  for (const char* method : {"startAppBlockerService", "syncAppSuspension", "lockDeviceNow"})
    host.answer(native, method, nullptr);
  host.answer(native, "applyChildDailyLimit", true);  // the native policy engine applied it
  host.answer(native, "applySyncedParentPin", true);
  host.answer(native, "isServiceRunning", true);
  host.answer(native, "getDailyScreenTime",
              {{"dailyLimitMinutes", 120}, {"screenTimeUsedMinutes", 15}});
  host.answer(native, "getBatteryStatus", {{"level", 64}, {"charging", false}});
  host.answer(native, "getInstalledApps",
              {{{"package", "com.game"}, {"name", "Game"}, {"usedMinutes", 25}},
               {{"package", "com.school"}, {"name", "School"}, {"usedMinutes", 5}}});
  app::ChildReportSources sources;
  sources.position = []() -> QCoro::Task<std::optional<app::ChildReportSources::Position>> {
    co_return app::ChildReportSources::Position{52.5163, 13.3777};
  };
  app::ChildReportSources::set(std::move(sources));

  app::LegacyPreferences::setString(QLatin1String(app::FirebaseService::kTokenKey), token);
  app::LegacyPreferences::setString(QLatin1String(app::RoleService::kRoleKey), "child");
  testing::runTask(app::RoleService::instance().loadRole());
  if (!testing::runTask(app::FamilyWsService::instance().ensureConnected())) return 1;

  QTimer trigger;
  QObject::connect(&trigger, &QTimer::timeout, &application, [folder, token] {
    QFile sos(folder + QStringLiteral("/send_sos"));
    if (!sos.exists() || !sos.remove()) return;
    app::FamilyWsService::instance().sendCommand(
        {{"type", "sos_alert"}, {"childId", token.toStdString()}});
  });
  QObject::connect(&trigger, &QTimer::timeout, &application, [folder, &host] {
    QFile check(folder + QStringLiteral("/check_pin"));
    if (!check.exists() || !check.open(QIODevice::ReadOnly)) return;
    const QString pin = QString::fromUtf8(check.readAll());
    check.remove();
    QString pushed;
    for (const testing::ScriptedHost::Call& call : host.calls())
      if (call.method == QLatin1String("applySyncedParentPin") && call.arguments.is_string())
        pushed =
            app::textMemberOr(app::parseJson(app::toQString(call.arguments.get<std::string>())),
                              "newPinHash", QString());
    QFile answer(folder + QStringLiteral("/pin_check"));
    if (!answer.open(QIODevice::WriteOnly)) return;
    const bool match = !pushed.isEmpty() && pushed == app::FamilyDb::instance().hashPin(pin);
    answer.write(match ? "match" : "mismatch");
  });
  trigger.start(50);
  return application.exec();  // until killed
}
