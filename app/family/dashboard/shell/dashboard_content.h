// The content area of both layouts, one scrolling list: the shown PC's view, else the shown
// phone's view, else the selected section under its title. Each kind of device view is one
// widget kept while devices of its kind are shown in turn (the view's key); it goes when a
// section is shown.
#pragma once

#include <QPointer>
#include <QScrollArea>
#include <functional>

#include "app/family/remote/pc/windows_remote_control_view.h"
#include "app/family/remote/phone/windows_android_control_view.h"

class QLabel;

namespace orvanta::app {

class RelayPort;

class DashboardNavigation;
class WindowsFamilyHomeState;

class DashboardContent : public QScrollArea {
 public:
  // Builds a section's page the first time it is shown; the page follows the state itself.
  using SectionFactory = std::function<QWidget*(int section)>;

  // `relay` reaches the linked PCs for the remote PC view; it outlives the content.
  DashboardContent(WindowsFamilyHomeState& state, DashboardNavigation& navigation, RelayPort& relay,
                   SectionFactory sections, QWidget* parent = nullptr);

  void present();

  WindowsRemoteControlView* remoteView() const { return remoteView_; }
  WindowsAndroidControlView* androidView() const { return androidView_; }
  // The section page shown now; none while a device is shown.
  QWidget* sectionPage() const;

 private:
  void showOnly(QWidget* shown);

  WindowsFamilyHomeState& state_;
  DashboardNavigation& navigation_;
  RelayPort& relay_;
  SectionFactory sections_;
  QWidget* list_;
  QLabel* heading_;
  QWidget* pages_[3] = {};
  QPointer<WindowsRemoteControlView> remoteView_;
  QPointer<WindowsAndroidControlView> androidView_;
};

}  // namespace orvanta::app
