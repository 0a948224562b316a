#pragma once

#include <QCoroTask>
#include <QList>
#include <QWidget>
#include <deque>
#include <functional>
#include <memory>
#include <utility>

#include "app/family/dashboard/child_login_pin.h"
#include "app/family/dashboard/device_controls_ports.h"

namespace orvanta::testing {

// The dashboard around the device controls, scripted by a test: it records what the controls
// asked of it and answers from its fields. `service` answers the requests; a test may route it
// to the real service program.
class ScriptedDashboard : public app::DeviceControlsPorts {
 public:
  using Service = std::function<QCoro::Task<QString>(QStringList options, QString line)>;

  std::optional<QString> token;
  app::Json statusValue = app::Json::object();
  bool location = true;
  bool hourly = false;
  app::WindowsLocation nextLocation;
  std::function<void()> duringLookup = [] {};
  bool lockSucceeds = true;
  app::Json pairingState = app::Json::object();
  std::deque<bool> answers;
  std::deque<QString> files;
  Service service = [](QStringList, QString) -> QCoro::Task<QString> { co_return QString(); };

  QList<std::pair<QStringList, QString>> requests;
  QStringList snackBars;
  QList<std::pair<QString, QString>> confirmations;  // title, accept button
  int refreshes = 0;
  int pairingFetches = 0;
  int shownSection = -1;
  // Made on first use: the application object comes first.
  std::unique_ptr<QWidget> window;

  std::optional<QString> sessionToken() const override { return token; }
  void adoptSessionToken(const QString& newToken) override { token = newToken; }
  app::Json status() const override { return statusValue; }
  void setStatus(app::Json newStatus) override { statusValue = std::move(newStatus); }
  bool locationAvailable() const override { return location; }
  void setLocationAvailable(bool available) override { location = available; }
  bool hourlyAutoSync() const override { return hourly; }
  void setHourlyAutoSync(bool enabled) override { hourly = enabled; }
  void startRefresh() override { ++refreshes; }
  void showSection(int section) override { shownSection = section; }
  void showSnackBar(const QString& text) override { snackBars << text; }

  QCoro::Task<QString> sendSecret(QStringList options, QString line) override {
    requests.append({options, line});
    co_return co_await service(options, line);
  }
  QCoro::Task<bool> lockWorkstation() override { co_return lockSucceeds; }
  QCoro::Task<app::Json> pairing() override {
    ++pairingFetches;
    co_return pairingState;
  }
  QCoro::Task<app::WindowsLocation> windowsLocation() override {
    duringLookup();
    co_return nextLocation;
  }
  QCoro::Task<bool> confirm(QString title, QString, QString, QString accept) override {
    confirmations.append({title, accept});
    bool answer = false;
    if (!answers.empty()) {
      answer = answers.front();
      answers.pop_front();
    }
    co_return answer;
  }
  QWidget* dialogParent() override {
    if (!window) window = std::make_unique<QWidget>();
    return window.get();
  }
  QCoro::Task<QString> pickBackupFile() override {
    QString file;
    if (!files.empty()) {
      file = files.front();
      files.pop_front();
    }
    co_return file;
  }
  QCoro::Task<> storeChildLoginPin(QString pin) override { co_await app::ChildLoginPin::save(pin); }
};

}  // namespace orvanta::testing
