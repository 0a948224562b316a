// The wide layout's sidebar: this PC's sections, then, in a parent session, the linked PCs and
// phones with their + buttons.
#pragma once

#include <QScrollArea>

namespace orvanta::app {

class DeviceDirectory;
class WindowsFamilyHomeState;

class DashboardSidebar : public QScrollArea {
  Q_OBJECT

 public:
  static constexpr int kWidth = 248;

  explicit DashboardSidebar(QWidget* parent = nullptr);
  // `unlocked`: a parent session (never the child view) shows the linked devices of
  // `directory`.
  void present(const WindowsFamilyHomeState& state, const DeviceDirectory& directory,
               bool unlocked);

 signals:
  void sectionChosen(int section);
  void remoteChosen(const QString& deviceId);
  void androidChosen(const QString& token);
  void linkRemoteRequested();
  void linkAndroidRequested();

 private:
  QWidget* groupHeader(const QString& label, const char* addName, const QString& addTooltip,
                       void (DashboardSidebar::*request)());
  QWidget* smallLabel(const QString& text, const char* name);
  QWidget* divider();
};

}  // namespace orvanta::app
