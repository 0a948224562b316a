#pragma once

#include <QString>
#include <functional>

#include "app/support/json.h"

namespace orvanta::app {

// The messages that wait in the preferences while the relay socket is down, oldest first.
class RelayOutbox {
 public:
  RelayOutbox() = delete;

  static constexpr const char* kKey = "family_ws_offline_outbox_v1";
  static constexpr int kLimit = 100;

  // Whether the message's type may wait for the next connect.
  static bool mayWait(const Json& message);
  // Adds it, keeping the newest kLimit; a store that cannot take it loses this one message.
  static void keep(const Json& message);
  // Hands each stored text to `send` in order and stops at the first it did not take; false
  // then. Items leave the store only once sent, or when they could never go out.
  static bool flush(const std::function<bool(const QString& text)>& send);
};

}  // namespace orvanta::app
