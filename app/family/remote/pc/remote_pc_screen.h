// The remote PC view's screen: the PC's header and device buttons, its figures, charts,
// position and apps, rebuilt from the view's state whenever that changes.
#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QWidget>
#include <optional>

#include "app/family/remote/map/web_mercator.h"
#include "app/family/remote/unlink_action.h"
#include "app/support/json.h"

class QLabel;
class QProgressBar;

namespace orvanta::app {

class DesktopCard;
class MapView;
class OutlinedBox;
class RemotePcAppList;
class RemotePcHeader;
class RemotePcSummary;
class WindowsRemoteControlViewState;

class RemotePcScreen : public QWidget {
 public:
  // `state` outlives the screen.
  RemotePcScreen(WindowsRemoteControlViewState& state, UnlinkCallback onUnlink,
                 QWidget* parent = nullptr);
  // Rebuilds from the state; the state's changes call it too.
  void present();

 private:
  void showPosition_(const std::optional<GeoPoint>& position);
  void showMostUsed_(const QList<Json>& usedApps);
  // Starts one of the state's operations; it reports its own failures.
  void run_(QCoro::Task<> task);

  WindowsRemoteControlViewState& state_;
  UnlinkCallback onUnlink_;

  RemotePcHeader* header_;
  OutlinedBox* errorCard_;
  QLabel* errorText_;
  QProgressBar* progress_;
  QWidget* body_;
  RemotePcSummary* summary_;
  DesktopCard* locationCard_;
  MapView* map_;
  std::optional<GeoPoint> mapPosition_;
  QWidget* mostUsed_ = nullptr;
  QString mostUsedShown_;
  DesktopCard* appCard_;
  RemotePcAppList* appList_;
};

}  // namespace orvanta::app
