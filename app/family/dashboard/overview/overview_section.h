// The dashboard's Overview: four metrics, the week's screen time, today's shares by app and the
// programs used most, following the dashboard's status. Unchanged figures change nothing; the
// two charts are built once and later updated in place, animated only while the section first
// appears.
#pragma once

#include <QDate>
#include <QWidget>
#include <functional>
#include <memory>

#include "app/family/dashboard/kit/overview_figures.h"

class QBoxLayout;
class QChartView;
class QGridLayout;

namespace orvanta::app {

class AppTimer;
struct FamilyColors;
class WindowsFamilyHomeState;

class OverviewSection : public QWidget {
 public:
  // `today`: the local date for a status without a readable date.
  explicit OverviewSection(const WindowsFamilyHomeState& state,
                           std::function<QDate()> today = &QDate::currentDate,
                           QWidget* parent = nullptr);
  ~OverviewSection() override;

  const OverviewFigures& figures() const { return figures_; }
  // Any width: the tiles and charts rearrange for the width they get.
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // `restyle`: the theme changed, so even unchanged figures are drawn again.
  void overview_(bool restyle = false);
  void placeForWidth_();
  QWidget* metricStrip_();
  QWidget* weekPanel_();
  QWidget* appPanel_();
  QWidget* mostUsedPanel_();
  // What tapping a column or a slice shows, in the scheme's colours.
  static QString chartTooltip_(const FamilyColors& scheme, const UsagePoint& point);

  const WindowsFamilyHomeState& state_;
  std::function<QDate()> today_;
  OverviewFigures figures_;
  QWidget* content_ = nullptr;
  // Kept across rebuilds of the rest; none while there is nothing to chart.
  QChartView* weekView_ = nullptr;
  QChartView* appView_ = nullptr;
  // The columns rise while the section first appears; after that they move without it.
  bool animating_ = true;
  std::unique_ptr<AppTimer> settle_;
  QList<QWidget*> metrics_;
  QGridLayout* metricGrid_ = nullptr;
  QBoxLayout* chartRow_ = nullptr;
  int metricColumns_ = 0;
};

}  // namespace orvanta::app
