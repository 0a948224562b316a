// The inside of "App rules and usage": the search field, then the filtered apps in a list 480 px
// high, ten more at a time. The field lives as long as the list, so typing keeps its focus while
// the rows are rebuilt.
#pragma once

#include <QList>
#include <QWidget>
#include <functional>

#include "app/support/json.h"

class QLabel;
class QLineEdit;
class QScrollArea;
class QAction;
class QVBoxLayout;

namespace orvanta::app {

struct PcAppListActions {
  std::function<void(const QString&)> search;  // the field's text
  std::function<void(int)> showApps;           // the new number of shown apps
  std::function<void(const Json&)> editKillSwitch;
  std::function<void(const Json&)> editHours;
  std::function<void(const Json&)> editRule;
};

class RemotePcAppList : public QWidget {
 public:
  static constexpr int kListHeight = 480;
  static constexpr int kMore = 10;

  explicit RemotePcAppList(PcAppListActions actions, QWidget* parent = nullptr);

  // `apps`: all the PC's apps; `visibleApps`: how many of the filtered ones to show.
  void showApps(const QList<Json>& apps, const QString& searchText, int visibleApps, bool busy);

 private:
  void loadMoreNearTheEnd_();

  PcAppListActions actions_;
  QLineEdit* search_;
  QAction* clear_;
  QLabel* empty_;
  QScrollArea* scroll_;
  int shown_ = 0;
  int filtered_ = 0;
};

}  // namespace orvanta::app
