// The dashboard screen: the app bar over the body; the body is the lock screen until the
// dashboard is unlocked or in the child view, then the wide layout (sidebar, divider, content)
// from 760 px of width and the narrow one (content over the bottom bar) below.
#pragma once

#include <QWidget>

namespace orvanta::app {

class BottomNavigation;
class DashboardAppBar;
class DashboardContent;
class DashboardController;
class DashboardNavigation;
class DashboardSidebar;
class DeviceDirectory;
class LockPanel;
class LockScreenController;
class RelayPort;
class ThemeModeChoice;

class DashboardScreen : public QWidget {
 public:
  static constexpr int kWideFrom = 760;

  DashboardScreen(DashboardController& controller, RelayPort& relay, ThemeModeChoice& themeMode,
                  QWidget* parent = nullptr);

  DashboardNavigation& navigation() { return *navigation_; }
  DeviceDirectory& directory() { return directory_; }
  DashboardContent& content() { return *content_; }
  bool wide() const { return wide_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void present();
  void placeForWidth();
  void lockOrLeaveChildView();
  QWidget* sectionPage(int section);

  DashboardController& controller_;
  RelayPort& relay_;
  ThemeModeChoice& themeMode_;
  DeviceDirectory& directory_;
  DashboardNavigation* navigation_;
  DashboardAppBar* appBar_;
  LockPanel* lockPanel_;
  LockScreenController* lockScreen_;
  QWidget* layout_;
  DashboardSidebar* sidebar_;
  QWidget* divider_;
  DashboardContent* content_;
  BottomNavigation* bottomNavigation_;
  bool wide_ = true;
};

}  // namespace orvanta::app
