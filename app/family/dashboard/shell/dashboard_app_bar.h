// The bar above the dashboard: the shield and "Orvanta Nest", then the actions Activity Report,
// Refresh, Appearance and Lock dashboard.
#pragma once

#include <QWidget>

#include "app/family/dashboard/kit/theme_mode.h"

class QAction;
class QLabel;
class QToolButton;

namespace orvanta::app {

class DashboardAppBar : public QWidget {
  Q_OBJECT

 public:
  explicit DashboardAppBar(QWidget* parent = nullptr);

  // Activity Report and Lock dashboard are there only when `open` (unlocked or the child view);
  // the Appearance menu marks `mode`.
  void present(bool open, ThemeMode mode);

 signals:
  void activityReportRequested();
  void refreshRequested();
  void themeModeChosen(ThemeMode mode);
  void lockRequested();

 private:
  void restyle();

  QLabel* shield_;
  QLabel* title_;
  QToolButton* report_;
  QToolButton* refresh_;
  QToolButton* appearance_;
  QToolButton* lock_;
  QList<std::pair<ThemeMode, QAction*>> modes_;
};

}  // namespace orvanta::app
