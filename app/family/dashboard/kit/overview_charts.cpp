#include "app/family/dashboard/kit/overview_charts.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QPieSeries>
#include <QPieSlice>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace orvanta::app {
namespace {

void makePlain(QChart* chart) {
  chart->legend()->hide();
  chart->setBackgroundVisible(false);
  chart->setMargins(QMargins(0, 0, 0, 0));
}

}  // namespace

std::pair<double, double> OverviewCharts::hoursScale(double largest) {
  static constexpr double kSteps[] = {0.25, 0.5, 1, 2, 3, 4, 6, 8, 12};
  if (!(largest > 0)) return {1, 0.25};
  double step = kSteps[std::size(kSteps) - 1];
  for (double candidate : kSteps) {
    if (largest / candidate <= 5) {
      step = candidate;
      break;
    }
  }
  return {std::ceil(largest / step) * step, step};
}

QChart* OverviewCharts::weekChart(const QList<UsagePoint>& week, const QColor& columnColour) {
  auto* chart = new QChart;
  makePlain(chart);
  auto* set = new QBarSet(QString());
  set->setColor(columnColour);
  set->setBorderColor(columnColour);
  QStringList days;
  double largest = 0;
  for (const auto& point : week) {
    set->append(point.value);
    days.append(point.label);
    largest = std::max(largest, point.value);
  }
  auto* series = new QBarSeries;
  series->append(set);
  chart->addSeries(series);

  auto* dayAxis = new QBarCategoryAxis;
  dayAxis->append(days);
  dayAxis->setGridLineVisible(false);
  chart->addAxis(dayAxis, Qt::AlignBottom);
  series->attachAxis(dayAxis);

  // "%.3g" writes every step of hoursScale with at most two decimals.
  const auto [top, step] = hoursScale(largest);
  auto* hoursAxis = new QValueAxis;
  hoursAxis->setRange(0, top);
  hoursAxis->setTickType(QValueAxis::TicksDynamic);
  hoursAxis->setTickAnchor(0);
  hoursAxis->setTickInterval(step);
  hoursAxis->setLabelFormat(QStringLiteral("%.3gh"));
  chart->addAxis(hoursAxis, Qt::AlignLeft);
  series->attachAxis(hoursAxis);

  chart->setAnimationOptions(QChart::SeriesAnimations);
  chart->setAnimationDuration(1500);
  return chart;
}

QChart* OverviewCharts::appChart(const QList<UsagePoint>& apps, const QList<QColor>& palette) {
  auto* chart = new QChart;
  makePlain(chart);
  auto* series = new QPieSeries;
  series->setHoleSize(0.55);
  series->setPieSize(0.95);
  series->setPieStartAngle(0);
  series->setPieEndAngle(360);
  for (qsizetype i = 0; i < apps.size(); ++i) {
    QPieSlice* slice = series->append(apps[i].label, apps[i].value);
    slice->setColor(palette[i % palette.size()]);
    slice->setBorderColor(Qt::transparent);
  }
  chart->addSeries(series);
  return chart;
}

QList<std::pair<QColor, QString>> OverviewCharts::legend(const QList<UsagePoint>& apps,
                                                         const QList<QColor>& palette) {
  QList<std::pair<QColor, QString>> entries;
  for (qsizetype i = 0; i < apps.size(); ++i)
    entries.append({palette[i % palette.size()], apps[i].label});
  return entries;
}

QList<QColor> OverviewCharts::palette(const QColor& primary, const QColor& secondary,
                                      const QColor& tertiary) {
  return {primary,
          tertiary,
          secondary,
          QColor(0xF5, 0x9E, 0x0B),
          QColor(0xEF, 0x44, 0x44),
          QColor(0x14, 0xB8, 0xA6)};
}

QString OverviewCharts::tooltipText(const UsagePoint& point) {
  return point.label + QStringLiteral(" \u00B7 ") + OverviewFigures::formatHoursHm_(point.value);
}

}  // namespace orvanta::app
