// The middle of the remote PC view: the four stat tiles, the daily banner and the two charts,
// rebuilt only when what they show changed, so a refresh with the same figures neither
// flickers nor replays the charts' animation.
#pragma once

#include <QList>
#include <QWidget>
#include <functional>

#include "app/family/remote/pc/remote_pc_figures.h"

class QBoxLayout;

namespace orvanta::app {

struct PcBannerActions {
  std::function<void()> editLimit;
  std::function<void()> add15;
};

class RemotePcSummary : public QWidget {
 public:
  // Side by side from this width; one over the other below it.
  static constexpr int kChartsSideBySide = 900;

  explicit RemotePcSummary(PcBannerActions actions, QWidget* parent = nullptr);
  void showFigures(const RemotePcFigures& figures, const Json& snapshot, bool online);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWidget* tiles_(const RemotePcFigures& figures, bool online);
  QWidget* banner_(const RemotePcFigures& figures, const Json& snapshot);
  QWidget* weekCard_(const QList<UsagePoint>& week);
  QWidget* appCard_(const QList<UsagePoint>& apps);
  void placeCharts_();

  PcBannerActions actions_;
  QString shown_;  // what the current content was built from
  QWidget* content_ = nullptr;
  QBoxLayout* charts_ = nullptr;
};

}  // namespace orvanta::app
