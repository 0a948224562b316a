// Prints the median time of applying an installed_apps_sync of 500 apps to the phone view's
// state, of building and saving the snapshot that follows it (sealed, through the store's serial
// queue, written durably), and of both together.
#include <QDateTime>
#include <cstdio>
#include <cstdlib>

#include "app/family/desktop_device_store.h"
#include "app/family/remote/phone/phone_report.h"
#include "app/family/remote/phone/phone_snapshot.h"
#include "bench/support/timing.h"
#include "tests/support/app/app_test_environment.h"
#include "tests/support/app/run_task.h"

namespace {

using orvanta::app::Json;
using orvanta::bench::medianMicros;

QString appsFrame(int count) {
  Json apps = Json::array();
  for (int i = 0; i < count; ++i) {
    apps.push_back({{"packageName", "com.example.app" + std::to_string(i)},
                    {"appName", "Example App " + std::to_string(i)},
                    {"category", "General"},
                    {"dailyLimitMinutes", i % 7 == 0 ? 60 : 0},
                    {"usedMinutes", i % 90},
                    {"extraMinutes", 0},
                    {"isBlocked", i % 11 == 0}});
  }
  const Json frame = {{"type", "installed_apps_sync"}, {"childId", "bench-phone"}, {"apps", apps}};
  return QString::fromStdString(frame.dump());
}

}  // namespace

int main() {
  orvanta::testing::ensureCoreApplication();
  orvanta::testing::ScratchAppFolder folder;
  const orvanta::app::LinkedAndroidDevice phone{QStringLiteral("bench-phone"),
                                                QStringLiteral("Phone"), 0, false};
  const QString frame = appsFrame(500);
  orvanta::app::PhoneViewFields fields;
  fields.loadingCache = false;
  const QDateTime now = QDateTime::currentDateTime();

  constexpr int kRounds = 101;
  std::optional<orvanta::app::PhoneReportEffects> applied;
  const double apply = medianMicros(kRounds, [&] {
    applied = orvanta::app::applyPhoneReport(fields, phone, frame, now);
    if (!applied || applied->fields.apps.size() != 500) std::abort();
  });
  const double save = medianMicros(kRounds, [&] {
    orvanta::testing::runTask(orvanta::app::DesktopDeviceStore::saveAndroidCache(
        phone.token, orvanta::app::phoneSnapshot(applied->fields)));
  });
  const double both = medianMicros(kRounds, [&] {
    const auto effects = orvanta::app::applyPhoneReport(fields, phone, frame, now);
    orvanta::testing::runTask(orvanta::app::DesktopDeviceStore::saveAndroidCache(
        phone.token, orvanta::app::phoneSnapshot(effects->fields)));
  });

  std::printf("installed_apps_sync of 500 apps, %lld characters, median of %d rounds\n",
              static_cast<long long>(frame.size()), kRounds);
  std::printf("  apply to a copy of the state:     %9.1f us\n", apply);
  std::printf("  snapshot + sealed durable save:   %9.1f us\n", save);
  std::printf("  apply and save:                   %9.1f us\n", both);
  return 0;
}
