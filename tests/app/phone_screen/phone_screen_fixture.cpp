#include "tests/app/phone_screen/phone_screen_fixture.h"

#include <QApplication>
#include <QLabel>

#include "app/family/dashboard/kit/elided_label.h"
#include "app/support/app_errors.h"
#include "tests/support/app/run_task.h"
#include "tests/support/app/widget_application.h"

namespace orvanta::testing {
namespace {

template <typename T>
T next(std::deque<T>& answers) {
  if (answers.empty()) return T{};
  T answer = answers.front();
  answers.pop_front();
  return answer;
}

}  // namespace

QCoro::Task<QString> ScriptedPhoneStore::adminId() {
  co_return QStringLiteral("win_admin_test");
}

QCoro::Task<QUrl> ScriptedPhoneStore::relayUrl() {
  co_return QUrl(QStringLiteral("wss://127.0.0.1:9/family"));
}

QCoro::Task<std::optional<app::Json>> ScriptedPhoneStore::loadSnapshot(QString) {
  co_return snapshot;
}

QCoro::Task<> ScriptedPhoneStore::saveSnapshot(QString, app::Json) {
  ++saves;
  co_return;
}

QCoro::Task<> ScriptedPhoneStore::addAlert(QString, app::Json) {
  co_return;
}

QCoro::Task<> ScriptedPhoneStore::queuePolicy(app::LinkedAndroidDevice, app::Json command) {
  if (queueFails) throw app::StateError(QStringLiteral("The queue cannot be written"));
  queued.append(command);
  co_return;
}

QCoro::Task<> ScriptedPhoneStore::deliverPolicy(app::LinkedAndroidDevice, app::Json command) {
  delivered.append(command);
  if (!acknowledges) throw app::TimeoutError(QStringLiteral("No acknowledgement in time"));
  co_return;
}

QCoro::Task<> ScriptedPhoneStore::flushPolicies() {
  ++flushes;
  co_return;
}

QCoro::Task<std::optional<QString>> ScriptedDialogs::askAppLimit(QString label, QString initial) {
  asked << QStringLiteral("limit %1 %2").arg(label, initial);
  co_return next(limits);
}

QCoro::Task<std::optional<app::AppHoursChoice>> ScriptedDialogs::askAppHours(
    QString label, app::AppHoursChoice initial) {
  asked << QStringLiteral("hours %1 %2 %3-%4")
               .arg(label)
               .arg(initial.enabled)
               .arg(initial.startMinute)
               .arg(initial.endMinute);
  co_return next(hours);
}

QCoro::Task<std::optional<app::RuleKillSwitchChoice>> ScriptedDialogs::pickRuleKillSwitch(
    app::KillSwitchAppList apps, QString, int events) {
  QStringList ids;
  for (const auto& app : apps) ids << app.id;
  asked << QStringLiteral("rule %1 %2").arg(events).arg(ids.join(','));
  co_return next(ruleChoices);
}

QCoro::Task<std::optional<app::AppKillSwitchChoice>> ScriptedDialogs::editKillSwitch(
    QString label, QString phoneName, std::int64_t lockedUntil, int triggers) {
  asked << QStringLiteral("kill %1 %2 %3 %4").arg(label, phoneName).arg(lockedUntil).arg(triggers);
  co_return next(killSwitches);
}

PhoneScreenTest::PhoneScreenTest() {
  ensureWidgetApplication();
  state_ = std::make_unique<app::WindowsAndroidControlViewState>(
      app::PhoneViewPorts{relay_, store_}, phone_);
  actions_ = std::make_unique<app::PhoneScreenActions>(
      *state_, dialogs_, [this](const QString& text) { snacks_ << text; });
  screen_ = std::make_unique<app::AndroidControlScreen>(
      *state_, *actions_, [this] { return unlink(); }, [this] { return today_; });
  screen_->resize(1200, 900);
  screen_->show();
}

PhoneScreenTest::~PhoneScreenTest() {
  screen_.reset();
  actions_.reset();
  state_.reset();
}

void PhoneScreenTest::showApps(const app::Json& apps) {
  EXPECT_TRUE(waitUntil([this] { return !state_->fields().loadingCache; }));
  state_->updateFields([&](app::PhoneViewFields& f) { f.apps = apps; });
  settleScreen();
}

app::Json PhoneScreenTest::numberedApps(int count) {
  app::Json apps = app::Json::array();
  for (int i = 0; i < count; ++i) {
    const std::string name = QStringLiteral("App %1").arg(i, 2, 10, QLatin1Char('0')).toStdString();
    apps.push_back(
        {{"packageName", QStringLiteral("com.app%1").arg(i, 2, 10, QLatin1Char('0')).toStdString()},
         {"appName", name},
         {"usedMinutes", 10}});
  }
  return apps;
}

QStringList PhoneScreenTest::rowLabels() const {
  QStringList labels;
  QWidget* rows = screen_->findChild<QWidget*>(QStringLiteral("appRows"));
  if (!rows) return labels;
  for (QWidget* row : rows->findChildren<QWidget*>(QStringLiteral("appRow"))) {
    if (!row->isHidden()) labels << row->accessibleName();
  }
  return labels;
}

QCoro::Task<> PhoneScreenTest::unlink() {
  ++unlinks_;
  co_return;
}

void PhoneScreenTest::run(QCoro::Task<> task) {
  runTask(std::move(task));
  settleScreen();
}

void PhoneScreenTest::settleScreen() {
  QApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace orvanta::testing
