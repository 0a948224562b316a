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
  auto* series = new QBarSeries;
  series->append(new QBarSet(QString()));
  chart->addSeries(series);

  auto* dayAxis = new QBarCategoryAxis;
  dayAxis->setGridLineVisible(false);
  chart->addAxis(dayAxis, Qt::AlignBottom);
  series->attachAxis(dayAxis);

  auto* hoursAxis = new QValueAxis;
  hoursAxis->setTickType(QValueAxis::TicksDynamic);
  hoursAxis->setTickAnchor(0);
  // "%.3g" writes every step of hoursScale with at most two decimals.
  hoursAxis->setLabelFormat(QStringLiteral("%.3gh"));
  chart->addAxis(hoursAxis, Qt::AlignLeft);
  series->attachAxis(hoursAxis);

  updateWeekChart(chart, week, columnColour);
  chart->setAnimationOptions(QChart::SeriesAnimations);
  chart->setAnimationDuration(kColumnAnimationMs);
  return chart;
}

void OverviewCharts::updateWeekChart(QChart* chart, const QList<UsagePoint>& week,
                                     const QColor& columnColour) {
  auto* series = static_cast<QBarSeries*>(chart->series().first());
  QBarSet* set = series->barSets().first();
  if (set->color() != columnColour) set->setColor(columnColour);
  if (set->borderColor() != columnColour) set->setBorderColor(columnColour);
  QStringList days;
  double largest = 0;
  for (qsizetype i = 0; i < week.size(); ++i) {
    if (i >= set->count()) {
      set->append(week[i].value);
    } else if (set->at(i) != week[i].value) {
      set->replace(i, week[i].value);
    }
    days.append(week[i].label);
    largest = std::max(largest, week[i].value);
  }
  if (set->count() > week.size()) set->remove(week.size(), set->count() - week.size());

  auto* dayAxis = static_cast<QBarCategoryAxis*>(chart->axes(Qt::Horizontal).first());
  if (dayAxis->categories() != days) dayAxis->setCategories(days);
  const auto [top, step] = hoursScale(largest);
  auto* hoursAxis = static_cast<QValueAxis*>(chart->axes(Qt::Vertical).first());
  if (hoursAxis->min() != 0 || hoursAxis->max() != top) hoursAxis->setRange(0, top);
  if (hoursAxis->tickInterval() != step) hoursAxis->setTickInterval(step);
}

QChart* OverviewCharts::appChart(const QList<UsagePoint>& apps, const QList<QColor>& palette) {
  auto* chart = new QChart;
  makePlain(chart);
  auto* series = new QPieSeries;
  series->setHoleSize(0.55);
  series->setPieSize(0.95);
  series->setPieStartAngle(0);
  series->setPieEndAngle(360);
  chart->addSeries(series);
  updateAppChart(chart, apps, palette);
  return chart;
}

void OverviewCharts::updateAppChart(QChart* chart, const QList<UsagePoint>& apps,
                                    const QList<QColor>& palette) {
  auto* series = static_cast<QPieSeries*>(chart->series().first());
  while (series->count() > apps.size()) series->remove(series->slices().last());
  for (qsizetype i = 0; i < apps.size(); ++i) {
    QPieSlice* slice = i < series->count() ? series->slices().at(i) : nullptr;
    if (!slice) {
      slice = series->append(apps[i].label, apps[i].value);
      slice->setBorderColor(Qt::transparent);
    }
    if (slice->label() != apps[i].label) slice->setLabel(apps[i].label);
    if (slice->value() != apps[i].value) slice->setValue(apps[i].value);
    const QColor colour = palette[i % palette.size()];
    if (slice->color() != colour) slice->setColor(colour);
  }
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
