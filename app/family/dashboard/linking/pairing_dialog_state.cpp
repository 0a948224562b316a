/*
 * Turns replies of the pairing operation into what the pairing dialog displays. update() reads the
 * state, stores it in shown_ and may then ask for a new invitation; view() computes texts, codes
 * and button flags from shown_ and the clock whenever it is called. The two share
 * regeneratedAtMs_, the time of the last request for a new invitation, which drives the request
 * spacing, the status line and the button's enabled flag. Each stored state is announced by
 * changed().
 */
#include "app/family/dashboard/linking/pairing_dialog_state.h"

#include <QPointer>
#include <QScopeGuard>
#include <utility>

#include "app/family/dashboard/linking/pairing_state.h"
#include "app/support/app_errors.h"

namespace orvanta::app {
namespace {

// The invitation's validity for display; a state that cannot say counts as no invitation.
bool validForDisplay(const Json& state, std::int64_t nowMs) {
  // invitationValid() throws when expiresAt is present but no integer. Catching that here lets
  // view() still build a display from such a state.
  try {
    return pairing::invitationValid(state, nowMs);
  } catch (const FormatError&) {
    return false;
  }
}

}  // namespace

PairingDialogState::PairingDialogState(PairingOperation pairing, bool deviceCodeMode,
                                       const platform::Clock& clock, QObject* parent)
    : QObject(parent),
      pairing_(std::move(pairing)),
      deviceCodeMode_(deviceCodeMode),
      clock_(clock) {}

// With no request on record one is due at once. After a request at 50000 ms, a poll at 52000 is
// too early and one at 60000 is due.
bool PairingDialogState::regenerationDue(std::int64_t nowMs) const {
  return !regeneratedAtMs_ || nowMs - *regeneratedAtMs_ >= kRegenerationSpacingMs;
}

QCoro::Task<> PairingDialogState::update(bool generate) {
  // The flag stays set across both awaits, so a call made meanwhile ends here and its generate
  // wish is dropped, not queued.
  if (updating_) co_return;
  updating_ = true;
  QPointer<PairingDialogState> self(this);
  // Every way out clears the mark, unless the state itself is gone.
  const auto done = qScopeGuard([self] {
    if (self) self->updating_ = false;
  });
  try {
    const Json state = co_await pairing_(false);
    // The state object may have been destroyed during the await, so self is tested before any
    // member is read.
    if (!self || closed_) co_return;
    const std::int64_t now = clock_.UnixMilliseconds();
    const bool valid = pairing::invitationValid(state, now);
    const bool due = regenerationDue(now);
    const bool connected = isTrueMember(state, "connected");
    shown_ = state;
    // A valid invitation or a lost connection ends the wait for the last request. Once that
    // invitation expires, the next one can be requested without waiting out the old spacing.
    if (valid || !connected) regeneratedAtMs_.reset();
    emit changed();
    if (!connected || valid) co_return;
    // An explicit generate skips both tests: the one for an already linked parent and the spacing.
    if (!generate && ((isTrueMember(state, "paired") && !deviceCodeMode_) || !due)) co_return;

    // Stamped before the await, so that during the request the view already has the button
    // disabled and the status can say that a replacement is being generated.
    regeneratedAtMs_ = now;
    emit changed();
    const Json reply = co_await pairing_(true);
    if (!self || closed_) co_return;
    // An accepted request leaves the earlier state on display, and a later poll brings the
    // invitation. Any other reply is shown itself, and clearing the stamp lets the next poll ask
    // again.
    if (!isTrueMember(reply, "requested")) {
      shown_ = reply;
      regeneratedAtMs_.reset();
      emit changed();
    }
  } catch (const AppError&) {
    // A failed poll keeps the previous display; the next tick tries again.
  }
}

QString PairingDialogState::statusLine(bool valid) const {
  if (!shown_) return QStringLiteral("Checking pairing service…");
  const Json& state = *shown_;
  if (state.contains("error")) {
    if (state["error"] == "locked")
      return QStringLiteral("Unlock the dashboard to get the device code.");
    return QStringLiteral("Could not reach the Windows service.");
  }
  if (!isTrueMember(state, "connected")) {
    return QStringLiteral(
        "Connecting to Orvanta… Check this PC’s internet connection if this continues.");
  }
  if (valid) {
    return deviceCodeMode_
               ? QStringLiteral(
                     "Copy this device code or pairing JSON into Link Connected Device on "
                     "another Windows PC, or scan the QR.")
               : QStringLiteral(
                     "Scan this QR from the Android parent profile. The code expires after "
                     "five minutes.");
  }
  if (!isTrueMember(state, "paired") || deviceCodeMode_)
    return QStringLiteral("Generating your device pairing code…");
  return regeneratedAtMs_
             ? QStringLiteral("Generating a replacement QR…")
             : QStringLiteral(
                   "Android parent linked. A replacement QR lets you link a different parent.");
}

PairingView PairingDialogState::view() const {
  // One clock reading serves the whole view, so an invitation cannot count as valid for the status
  // line and as expired for the QR text.
  const std::int64_t now = clock_.UnixMilliseconds();
  const Json state = shown_.value_or(Json::object());
  const bool valid = validForDisplay(state, now);
  PairingView view;
  view.title =
      deviceCodeMode_ ? QStringLiteral("Device code") : QStringLiteral("Link Android parent");
  view.statusLine = statusLine(valid);
  view.showsDownloadButton = !deviceCodeMode_;
  if (valid) view.qrText = pairing::pairingJson(state, now);
  if (deviceCodeMode_) {
    view.deviceId = pairing::deviceId(state);
    // deviceCode() does not check validity itself, so the test is made here.
    if (valid) view.deviceCode = pairing::deviceCode(state);
    view.pairingJson = view.qrText;
  }
  view.showsRegenerateButton = isTrueMember(state, "connected") &&
                               (deviceCodeMode_ || (isTrueMember(state, "paired") && !valid));
  view.regenerateLabel = deviceCodeMode_ ? QStringLiteral("Generate new code")
                                         : QStringLiteral("Link a different parent");
  view.regenerateEnabled = regenerationDue(now);
  return view;
}

}  // namespace orvanta::app
