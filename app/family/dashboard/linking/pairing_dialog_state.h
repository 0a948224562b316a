#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

#include "app/support/json.h"
#include "platform/clock/clock.h"

namespace orvanta::app {

// What the pairing dialog shows at one moment, from one reading of the clock.
struct PairingView {
  QString title;
  QString statusLine;
  bool showsDownloadButton = false;
  QString deviceId;     // shown when not empty (device-code mode only)
  QString deviceCode;   // shown when not empty (device-code mode, valid invitation)
  QString pairingJson;  // shown when not empty (device-code mode, valid invitation)
  QString qrText;       // the QR's content when not empty (valid invitation)
  bool showsRegenerateButton = false;
  QString regenerateLabel;
  bool regenerateEnabled = false;
};

// The pairing dialog's polling: one update at a time, each reading the pairing state and, with
// the bridge connected and no valid invitation, asking for a new one at most every 10 s (in the
// Android mode only while no parent is linked, unless the parent asked). Replies that come
// after close() are dropped.
class PairingDialogState : public QObject {
  Q_OBJECT

 public:
  // The pairing operation: regenerate in, pairing state out (the dashboard's `_pairing`).
  using PairingOperation = std::function<QCoro::Task<Json>(bool regenerate)>;
  static constexpr std::int64_t kRegenerationSpacingMs = 10000;

  PairingDialogState(PairingOperation pairing, bool deviceCodeMode,
                     const platform::Clock& clock = platform::CurrentClock(),
                     QObject* parent = nullptr);

  // One poll; returns at once while another runs. Failures are dropped, the display stays.
  QCoro::Task<> update(bool generate = false);
  void close() { closed_ = true; }

  bool deviceCodeMode() const { return deviceCodeMode_; }
  const std::optional<Json>& shown() const { return shown_; }
  bool updating() const { return updating_; }
  PairingView view() const;

 signals:
  void changed();

 private:
  bool regenerationDue(std::int64_t nowMs) const;
  QString statusLine(bool valid) const;

  PairingOperation pairing_;
  const bool deviceCodeMode_;
  const platform::Clock& clock_;
  std::optional<Json> shown_;
  bool updating_ = false;
  std::optional<std::int64_t> regeneratedAtMs_;
  bool closed_ = false;
};

}  // namespace orvanta::app
