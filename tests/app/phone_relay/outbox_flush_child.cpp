// A phone client in a process of its own, for the test that kills it in the middle of flushing
// its outbox: arguments are the app folder, the relay host and the certificate authority file.
#include <QCoreApplication>

#include "app/backend/app_config.h"
#include "app/family/phone/family_ws_service.h"
#include "app/family/phone/role_service.h"
#include "app/network/relay_settings.h"
#include "app/support/app_support_folder.h"
#include "tests/support/app/run_task.h"
#include "tests/support/relay_peer/relay_peer_fixture.h"

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  if (argc != 4) return 2;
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
  testing::runTask(app::RoleService::instance().loadRole());
  if (!testing::runTask(app::FamilyWsService::instance().ensureConnected())) return 1;
  return application.exec();  // until killed
}
