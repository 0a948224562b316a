// The phone view as the dashboard hosts it: the view's ports, state and actions, and its screen.
#pragma once

#include <QCoroTask>
#include <QWidget>
#include <functional>

#include "app/family/app_rule_record.h"
#include "app/family/linked_android_device.h"
#include "app/family/remote/phone/phone_screen_actions.h"
#include "app/family/remote/phone/phone_screen_dialogs.h"
#include "app/family/remote/phone/phone_view_ports.h"
#include "app/family/remote/phone/windows_android_control_view_state.h"
#include "app/family/remote/unlink_action.h"

namespace orvanta::app {

class AndroidControlScreen;

class WindowsAndroidControlView : public QWidget {
 public:
  WindowsAndroidControlView(LinkedAndroidDevice device,
                            std::function<void(LinkedAndroidDevice)> onDeviceChanged,
                            UnlinkCallback onUnlink, QWidget* parent = nullptr);
  // The same view shown for a newer record of its phone or for another phone.
  void setDevice(LinkedAndroidDevice device);
  const LinkedAndroidDevice& device() const { return state_.device(); }
  WindowsAndroidControlViewState& state() { return state_; }
  // The phone's report sheet from its synced apps; completes when it closes.
  QCoro::Task<> openActivityReport();

 private:
  FamilyRelayPort relay_;
  DesktopPhoneStore store_;
  WidgetPhoneScreenDialogs dialogs_;
  WindowsAndroidControlViewState state_;
  PhoneScreenActions actions_;
  AndroidControlScreen* screen_;
};

// The apps of the phone's report: one record per synced app, in list order.
QList<AppRuleRecord> phoneReportRecords(const PhoneViewFields& fields);

}  // namespace orvanta::app
