#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "app/family/phone/child_cache_store.h"
#include "app/family/phone/child_command_handler.h"
#include "app/family/phone/child_reporter.h"
#include "app/family/phone/family_chat_handler.h"
#include "app/family/phone/incoming_relay_messages.h"
#include "app/family/phone/parent_report_handler.h"
#include "app/support/host_channel.h"
#include "tests/support/app/app_test_environment.h"
#include "tests/support/app/disk_database.h"
#include "tests/support/app/fake_timers.h"
#include "tests/support/app/phone_log.h"
#include "tests/support/app/phone_records.h"
#include "tests/support/app/recording_relay_link.h"
#include "tests/support/app/scripted_host.h"

namespace orvanta::testing {

// The phone's handling of incoming relay messages as plain calls: the real handlers, stores on
// disk and a scripted native side, with a recording link in place of the relay connection.
class HandlerTest : public ::testing::Test {
 protected:
  static constexpr const char* kChildToken = "child-token-aaaaaaaaaaaaaaaaaaaa";
  static constexpr const char* kParentToken = "parent-token-bbbbbbbbbbbbbbbbbbb";
  static constexpr const char* kFlashlight = app::HostChannel::kFlashlight;
  static constexpr const char* kLinkedParent = "linked-parent-token-ddddddddddd";

  HandlerTest();
  void TearDown() override;

  // Takes the role with this device's id (the push token).
  void becomeChild(const QString& token = QLatin1String(kChildToken));
  void becomeParent(const QString& token = QLatin1String(kParentToken));
  void setRole(const QString& role);

  // One message through the handling, to its end.
  void handle(const app::Json& message, std::optional<QString> verifiedPushRecipient = {});
  void handleRaw(const QString& raw);
  int notifications() const { return link_.notifications; }
  // What went out since the start (frames and commands, in order).
  const QList<app::Json>& sent() const { return link_.sent; }

  ScratchAppFolder folder_;
  FakeTimers timers_;
  ScratchDiskDatabase database_;
  ScriptedHost host_;
  PhoneLogCapture log_;
  RecordingRelayLink link_;
  app::ChildCacheStore caches_{[this] { link_.notifyChanged(); }};
  app::ChildReporter reports_{link_};
  app::FamilyChatHandler chat_{link_};
  app::ChildCommandHandler childCommands_{link_, reports_};
  app::ParentReportHandler parentReports_{link_, caches_};
  app::IncomingRelayMessages incoming_{link_, childCommands_, parentReports_, chat_};
};

}  // namespace orvanta::testing
