// The phone view's screen: the header and device controls, the summary cards and the daily
// limit banner, the five tabs and the selected tab's content, drawn again from the view's state
// whenever it changes.
#pragma once

#include <QDate>
#include <QWidget>
#include <functional>

#include "app/family/remote/phone/widget_phone_device_dialogs.h"
#include "app/family/remote/unlink_action.h"

class QButtonGroup;
class QVBoxLayout;

namespace orvanta::app {

class DesktopCard;
class PhoneAppList;
class PhoneLocationTab;
class PhoneMedicineTab;
class PhoneWebsitesTab;
class PhoneScreenActions;
class PhoneScreenHeader;
struct PhoneScreenValues;
struct PhoneViewFields;
class WindowsAndroidControlViewState;

class AndroidControlScreen : public QWidget {
 public:
  // `state` and `actions` outlive the screen. `today` gives the local date the charts end on.
  AndroidControlScreen(WindowsAndroidControlViewState& state, PhoneScreenActions& actions,
                       UnlinkCallback onUnlink, std::function<QDate()> today = {},
                       QWidget* parent = nullptr);
  // Draws the state again; its changes call it too.
  void present();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWidget* summaryCards(const PhoneViewFields& f, const PhoneScreenValues& v);
  QWidget* appsTab(const PhoneViewFields& f, const PhoneScreenValues& v);
  void run(QCoro::Task<> task);

  WindowsAndroidControlViewState& state_;
  PhoneScreenActions& actions_;
  UnlinkCallback onUnlink_;
  std::function<QDate()> today_;
  PhoneScreenHeader* header_;
  QVBoxLayout* body_;
  QWidget* drawn_ = nullptr;
  QButtonGroup* tabs_;
  QWidget* appsSection_;
  DesktopCard* appsCard_;
  PhoneAppList* appList_;
  // The tabs that keep a map or a typed domain: made once, shown when chosen.
  PhoneLocationTab* locationTab_;
  PhoneWebsitesTab* websitesTab_;
  PhoneMedicineTab* medicineTab_;
  WidgetPhoneDeviceDialogs deviceDialogs_;
  int drawnWide_ = -1;
};

}  // namespace orvanta::app
