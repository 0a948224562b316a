// A phone client in a process of its own, for the test that kills it in the middle of flushing
// its outbox: arguments are the app folder, the relay host and the certificate authority file.
#include <QCoreApplication>

#include "app/family/phone/family_ws_service.h"
#include "app/family/phone/role_service.h"
#include "tests/app/phone_relay/phone_process_setup.h"
#include "tests/support/app/run_task.h"

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  if (argc != 4) return 2;
  namespace app = orvanta::app;
  namespace testing = orvanta::testing;
  testing::usePhoneProcessSettings(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]),
                                   QString::fromLocal8Bit(argv[3]));
  testing::runTask(app::RoleService::instance().loadRole());
  if (!testing::runTask(app::FamilyWsService::instance().ensureConnected())) return 1;
  return application.exec();  // until killed
}
