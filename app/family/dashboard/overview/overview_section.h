// The dashboard's Overview: four metrics, the week's screen time, today's shares by app and the
// programs used most, rebuilt from the dashboard's status whenever it changes.
#pragma once

#include <QDate>
#include <QWidget>
#include <functional>

#include "app/family/dashboard/kit/overview_figures.h"

class QBoxLayout;
class QGridLayout;

namespace orvanta::app {

struct FamilyColors;
class WindowsFamilyHomeState;

class OverviewSection : public QWidget {
 public:
  // `today`: the local date for a status without a readable date.
  explicit OverviewSection(const WindowsFamilyHomeState& state,
                           std::function<QDate()> today = &QDate::currentDate,
                           QWidget* parent = nullptr);

  const OverviewFigures& figures() const { return figures_; }
  // Any width: the tiles and charts rearrange for the width they get.
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void overview_();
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
  QList<QWidget*> metrics_;
  QGridLayout* metricGrid_ = nullptr;
  QBoxLayout* chartRow_ = nullptr;
  int metricColumns_ = 0;
};

}  // namespace orvanta::app
