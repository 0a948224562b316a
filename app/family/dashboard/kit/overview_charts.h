#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <utility>

#include "app/family/dashboard/kit/overview_figures.h"

class QChart;

namespace orvanta::app {

// The overview's two charts, built from its points; the caller owns what is returned.
class OverviewCharts {
 public:
  static constexpr int kColumnAnimationMs = 1500;

  // "Screen time": one column per day in `columnColour`, hours from 0 labelled "1.5h",
  // animated over 1500 ms; no legend, no title.
  static QChart* weekChart(const QList<UsagePoint>& week, const QColor& columnColour);
  // "Usage by app": a doughnut over the full circle, one slice per point coloured in turn from
  // `palette`; the legend is drawn beside it by the section.
  static QChart* appChart(const QList<UsagePoint>& apps, const QList<QColor>& palette);
  // Bring a chart of the two above to new points in place: its series, sets and the slices that
  // stay keep their objects, and only what differs is set, so an unchanged point starts no
  // animation.
  static void updateWeekChart(QChart* chart, const QList<UsagePoint>& week,
                              const QColor& columnColour);
  static void updateAppChart(QChart* chart, const QList<UsagePoint>& apps,
                             const QList<QColor>& palette);
  // The legend entries in slice order: colour and label.
  static QList<std::pair<QColor, QString>> legend(const QList<UsagePoint>& apps,
                                                  const QList<QColor>& palette);
  // The slice colours: the theme's primary first.
  static QList<QColor> palette(const QColor& primary, const QColor& secondary,
                               const QColor& tertiary);
  // What tapping a column or a slice shows: "Mon · 1 hr 30 min".
  static QString tooltipText(const UsagePoint& point);

  // The vertical axis's top and step for a largest value in hours: about five steps.
  static std::pair<double, double> hoursScale(double largest);
};

}  // namespace orvanta::app
