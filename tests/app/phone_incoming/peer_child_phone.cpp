// A child phone in a process of its own, for the tests that run both ends of a link: it
// applies what its parent sends and reports through the relay. Arguments: its app folder, the
// relay host, the certificate authority file and its own token.
#include <QCoreApplication>

#include "app/backend/app_config.h"
#include "app/family/phone/family_ws_service.h"
#include "app/family/phone/role_service.h"
#include "app/network/relay_settings.h"
#include "app/services/firebase_service.h"
#include "app/support/app_support_folder.h"
#include "app/support/host_channel.h"
#include "app/support/legacy_preferences.h"
#include "tests/support/app/disk_database.h"
#include "tests/support/app/run_task.h"
#include "tests/support/app/scripted_host.h"
#include "tests/support/relay_peer/relay_peer_fixture.h"

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  if (argc != 5) return 2;
  namespace app = orvanta::app;
  namespace testing = orvanta::testing;
  app::AppSupportFolder::set(QString::fromLocal8Bit(argv[1]));
  app::AppSettings settings = app::AppConfig::defaults();
  settings.relayHost = QString::fromLocal8Bit(argv[2]);
  settings.relayAccessKey = QLatin1String(testing::kAccessKey);
  settings.assetFolder = QString::fromLocal8Bit(argv[1]);
  app::AppConfig::set(settings);
  app::RelaySettings relay;
  relay.extraAuthorityFile = QString::fromLocal8Bit(argv[3]);
  app::RelaySettings::set(relay);

  testing::ScratchDiskDatabase database;
  testing::ScriptedHost host;
  const QString native = QLatin1String(app::HostChannel::kFlashlight);
  host.answer(native, "startAppBlockerService", nullptr);
  host.answer(native, "syncAppSuspension", nullptr);
  host.answer(native, "isServiceRunning", true);
  host.answer(native, "getDailyScreenTime",
              {{"dailyLimitMinutes", 120}, {"screenTimeUsedMinutes", 15}});
  host.answer(native, "getBatteryStatus", {{"level", 64}, {"charging", false}});
  host.answer(native, "getInstalledApps", {{{"package", "com.game"}, {"name", "Game"}}});

  app::LegacyPreferences::setString(QLatin1String(app::FirebaseService::kTokenKey),
                                    QString::fromLocal8Bit(argv[4]));
  app::LegacyPreferences::setString(QLatin1String(app::RoleService::kRoleKey), "child");
  testing::runTask(app::RoleService::instance().loadRole());
  if (!testing::runTask(app::FamilyWsService::instance().ensureConnected())) return 1;
  return application.exec();  // until killed
}
