#include "app/family/dashboard/lock/lock_screen_controller.h"

#include <QStringList>

#include "app/family/dashboard/kit/snack_bar.h"
#include "app/family/dashboard/kit/wait_guard.h"
#include "app/family/dashboard/linking/pairing_dialog.h"
#include "app/family/dashboard/linking/pairing_request.h"
#include "app/family/dashboard/lock/child_login_dialogs.h"
#include "app/family/dashboard/lock/child_login_pin.h"
#include "app/family/dashboard/lock/lock_panel.h"
#include "app/family/dashboard/lock/lock_screen_rules.h"
#include "app/family/dashboard/state/dashboard_controller.h"
#include "app/support/app_errors.h"

namespace orvanta::app {

LockScreenController::LockScreenController(DashboardController& dashboard, LockPanel& panel)
    : QObject(&panel), dashboard_(&dashboard), panel_(&panel) {
  const WindowsFamilyHomeState& state = dashboard.state();
  connect(&state, &WindowsFamilyHomeState::changed, this, [this] {
    if (dashboard_ && panel_) panel_->showState(dashboard_->state());
  });
  connect(&panel, &LockPanel::unlockRequested, this, [this] { start(unlockDashboard()); });
  connect(&panel, &LockPanel::setupRequested, this, [this] { start(setInitialParentPin()); });
  connect(&panel, &LockPanel::childViewRequested, this, [this] { start(openChildLoginOrChat()); });
  panel.showState(state);
}

void LockScreenController::start(QCoro::Task<> task) {
  QCoro::connect(std::move(task), this, [] {});
}

QCoro::Task<> LockScreenController::unlockDashboard() {
  const WaitGuard shown(this);
  WindowsFamilyHomeState& state = dashboard_->state();
  if (state.unlocking()) co_return;
  const QString typed = panel_->pinText();
  if (typed.trimmed().size() < kMinimumParentPinLength) {
    state.setLockError(shortParentPinText());
    state.rebuild();
    co_return;
  }
  state.setUnlocking(true);
  state.setLockError(std::nullopt);
  state.rebuild();

  const QStringList options{QStringLiteral("--unlock-dashboard")};
  auto sent = dashboard_->service().sendSecret(options, typed);
  const QString reply = co_await sent;
  if (!shown || !dashboard_) co_return;
  panel_->clearPin();
  const bool session = isSessionReply(reply);
  state.setUnlocking(false);
  if (session) {
    state.setSessionToken(reply.mid(int(std::char_traits<char>::length("session "))));
    state.setSection(WindowsFamilyHomeState::kOverview);
  } else {
    state.setLockError(unlockErrorText(reply));
  }
  state.rebuild();
  if (!session) co_return;

  auto refreshed = dashboard_->refresh();
  co_await refreshed;
  if (!shown || !dashboard_) co_return;
  auto offered = offerPairing();
  co_await offered;
}

QCoro::Task<> LockScreenController::setInitialParentPin() {
  const WaitGuard shown(this);
  WindowsFamilyHomeState& state = dashboard_->state();
  const bool enroll = LockStatus::of(state.status()).enrollmentNeeded;
  if (state.settingUpPin()) co_return;
  if (!enroll && !isTrueMember(state.status(), "pinSetupAvailable")) co_return;
  state.setSettingUpPin(true);
  state.setLockError(std::nullopt);
  state.rebuild();

  // The service shows the elevation prompt and its own dialog, so this waits without a limit.
  int code = 1;
  try {
    const QStringList options{enroll ? QStringLiteral("--enroll-package")
                                     : QStringLiteral("--setup-parent-pin")};
    auto run = dashboard_->service().runToCompletion(options, std::nullopt);
    const ServiceRun ended = co_await run;
    code = ended.exitCode;
  } catch (const AppError&) {
    // Could not be started: the setup failed.
  }
  if (!shown || !dashboard_) co_return;
  const QString error = setupErrorText(code);
  state.setSettingUpPin(false);
  state.setLockError(error.isEmpty() ? std::nullopt : std::optional<QString>(error));
  state.rebuild();
  auto refreshed = dashboard_->refresh();
  co_await refreshed;
}

QCoro::Task<> LockScreenController::openChildLoginOrChat() {
  const WaitGuard shown(this);
  std::optional<QString> stored;
  try {
    stored = ChildLoginPin::stored();
  } catch (const AppError& error) {
    SnackBar::showError(panel_, error);
    co_return;
  }
  auto asked = askChildLogin(panel_->window(), stored);
  const bool opened = co_await asked;
  if (!opened || !shown || !dashboard_) co_return;
  WindowsFamilyHomeState& state = dashboard_->state();
  state.setChildView(true);
  state.setSelectedRemoteId(std::nullopt);
  state.setSelectedAndroidToken(std::nullopt);
  state.rebuild();
  auto refreshed = dashboard_->refresh();
  co_await refreshed;
}

void LockScreenController::lockDashboard() {
  WindowsFamilyHomeState& state = dashboard_->state();
  const std::optional<QString> token = state.sessionToken();
  Json status = state.status();
  status.erase("apps");
  status.erase("history");
  state.setSessionToken(std::nullopt);
  state.setStatus(std::move(status));
  state.setLocationMessage(std::nullopt);
  state.setLockTestMessage(std::nullopt);
  state.rebuild();
  if (!token) return;
  // The reply does not matter: the token is forgotten, and the service lets it lapse anyway.
  const QStringList options{QStringLiteral("--lock-dashboard")};
  QCoro::connect(dashboard_->service().sendSecret(options, *token), this, [](const QString&) {});
}

QCoro::Task<> LockScreenController::offerPairing() {
  WindowsFamilyHomeState& state = dashboard_->state();
  if (state.pairingOffered() || !state.sessionToken()) co_return;
  state.setPairingOffered(true);
  // A lock, or a new unlock, during the question cancels the offer.
  const WaitGuard sameToken(this, [this] {
    return dashboard_ ? dashboard_->state().sessionToken().value_or(QString()) : QString();
  });
  auto asked = requestPairing(dashboard_->service(), state.sessionToken(), false);
  const Json pairing = co_await asked;
  if (!sameToken || !dashboard_) co_return;
  const auto error = pairing.find("error");
  if (isTrueMember(pairing, "paired") || (error != pairing.end() && !error->is_null())) co_return;
  auto shown = openPairingDialog(panel_->window(), *dashboard_, false);
  co_await shown;
}

}  // namespace orvanta::app
