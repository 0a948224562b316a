#include "app/family/remote/phone/phone_usage_charts.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QBoxLayout>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QLineSeries>
#include <QPieSeries>
#include <QScatterSeries>
#include <QValueAxis>

#include "app/family/dashboard/kit/chart_view.h"
#include "app/family/dashboard/kit/desktop_card.h"
#include "app/family/dashboard/kit/family_theme.h"
#include "app/family/dashboard/kit/glyph.h"
#include "app/family/dashboard/kit/overview_charts.h"
#include "app/family/dashboard/kit/text_styles.h"
#include "app/family/remote/phone/phone_screen_values.h"

namespace orvanta::app {
namespace {

constexpr int kChartHeight = 220;
const QColor kViolet{0x8B, 0x5C, 0xF6};

QChartView* chartView(QChart* chart, const char* name) {
  chart->setAnimationOptions(QChart::NoAnimation);
  chart->setBackgroundVisible(false);
  QChartView* view = themedChartView(chart, name);
  view->setFixedHeight(kChartHeight);
  return view;
}

QWidget* card(const QString& title, QWidget* content, const char* name) {
  auto* box = new DesktopCard(title, content);
  box->setObjectName(QLatin1String(name));
  return box;
}

// Two cards side by side (`first` taking `firstStretch` parts) or stacked, 16 px apart.
QWidget* pair(QWidget* first, int firstStretch, QWidget* second, int secondStretch,
              bool sideBySide) {
  auto* both = new QWidget;
  auto* layout =
      new QBoxLayout(sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, both);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(16);
  layout->addWidget(first, sideBySide ? firstStretch : 0);
  layout->addWidget(second, sideBySide ? secondStretch : 0);
  return both;
}

// The day labels below, and a value axis from 0 to a round number above the largest value,
// attached to every series of `chart`.
void addAxes(QChart* chart, const QStringList& labels, const QList<double>& values,
             const QString& format) {
  auto* days = new QBarCategoryAxis;
  days->append(labels);
  days->setGridLineVisible(false);
  auto* amounts = new QValueAxis;
  double top = 0;
  for (double value : values) top = std::max(top, value);
  amounts->setRange(0, top > 0 ? top * 1.15 : 1);
  amounts->applyNiceNumbers();
  amounts->setMin(0);
  amounts->setLabelFormat(format);
  chart->addAxis(days, Qt::AlignBottom);
  chart->addAxis(amounts, Qt::AlignLeft);
  for (QAbstractSeries* series : chart->series()) {
    series->attachAxis(days);
    series->attachAxis(amounts);
  }
}

// A column chart of `values` over the day labels, from 0 up.
QChart* columnChart(const QStringList& labels, const QList<double>& values, double width,
                    const QString& format) {
  auto* chart = new QChart;
  chart->legend()->hide();
  chart->setMargins(QMargins(0, 0, 0, 0));
  auto* set = new QBarSet(QString());
  for (double value : values) set->append(value);
  set->setColor(FamilyTheme::instance().colors().primary);
  set->setBorderColor(Qt::transparent);
  auto* series = new QBarSeries;
  series->append(set);
  series->setBarWidth(width);
  chart->addSeries(series);
  addAxes(chart, labels, values, format);
  return chart;
}

// Points along the natural cubic spline through (i, values[i]), 8 per day; flat ends.
QList<QPointF> naturalSpline(const QList<double>& values) {
  const int n = static_cast<int>(values.size());
  if (n < 3) {
    QList<QPointF> straight;
    for (int i = 0; i < n; ++i) straight.append(QPointF(i, values[i]));
    return straight;
  }
  // Second derivatives m with m[0] = m[n-1] = 0 (unit spacing), by the tridiagonal sweep.
  QList<double> m(n, 0.0), c(n, 0.0), d(n, 0.0);
  for (int i = 1; i < n - 1; ++i) {
    const double rhs = 6 * (values[i + 1] - 2 * values[i] + values[i - 1]);
    const double denominator = 4 - c[i - 1];
    c[i] = 1 / denominator;
    d[i] = (rhs - d[i - 1]) / denominator;
  }
  for (int i = n - 2; i >= 1; --i) m[i] = d[i] - c[i] * m[i + 1];
  QList<QPointF> points;
  constexpr int kSteps = 8;
  for (int i = 0; i < n - 1; ++i) {
    for (int s = 0; s < kSteps; ++s) {
      const double t = static_cast<double>(s) / kSteps;
      const double a = 1 - t;
      const double y = a * values[i] + t * values[i + 1] +
                       ((a * a * a - a) * m[i] + (t * t * t - t) * m[i + 1]) / 6;
      points.append(QPointF(i + t, std::max(0.0, y)));
    }
  }
  points.append(QPointF(n - 1, values[n - 1]));
  return points;
}

QWidget* emptyText(const QString& text, const char* name) {
  auto* label = new QLabel(text);
  label->setObjectName(QLatin1String(name));
  label->setAlignment(Qt::AlignCenter);
  label->setFixedHeight(kChartHeight);
  styleLabel(label, TextStyle::Body, QFont::Normal,
             FamilyTheme::instance().colors().onSurfaceVariant);
  return label;
}

QWidget* usageCard(const QList<UsagePoint>& shares, bool showingLastSync) {
  const QString title = showingLastSync ? QStringLiteral("Usage by app (Last sync)")
                                        : QStringLiteral("Usage by app (Share today)");
  if (shares.isEmpty())
    return card(title, emptyText(QStringLiteral("No active app usage yet."), "noAppUsage"),
                "phoneUsageCard");
  const FamilyColors& c = FamilyTheme::instance().colors();
  const QList<QColor> palette{
      c.primary, c.secondary, c.tertiary, QColor(0xD9, 0x77, 0x06), QColor(0x4F, 0x46, 0xE5),
      c.outline};
  QChart* chart = OverviewCharts::appChart(shares, palette);
  chart->legend()->hide();
  auto* pie = static_cast<QPieSeries*>(chart->series().first());
  pie->setPieSize(0.86);
  pie->setHoleSize(0.60);
  QStringList entries;
  for (const auto& [colour, label] : OverviewCharts::legend(shares, palette)) {
    entries.append(QStringLiteral("<span style=\"color:%1\">\u25CF</span>&nbsp;%2")
                       .arg(colour.name(), label.toHtmlEscaped()));
  }
  auto* legend = new QLabel(entries.join(QStringLiteral("<br>")));
  legend->setObjectName(QStringLiteral("phoneAppLegend"));
  legend->setTextFormat(Qt::RichText);
  legend->setWordWrap(true);
  styleLabel(legend, TextStyle::Small, QFont::Normal, c.onSurfaceVariant);
  auto* content = new QWidget;
  auto* row = new QHBoxLayout(content);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(chartView(chart, "phoneAppChart"), 3);
  row->addWidget(legend, 2, Qt::AlignVCenter);
  return card(title, content, "phoneUsageCard");
}

}  // namespace

QWidget* phoneUsageCharts(const PhoneViewFields& fields, const PhoneScreenValues& values,
                          QDate today, int width) {
  QStringList labels;
  QList<double> hours;
  for (const UsagePoint& point : screenTimePoints(fields, today)) {
    labels.append(point.label);
    hours.append(point.value);
  }
  QWidget* week =
      card(QStringLiteral("Screen time (Last 7 days • hours)"),
           chartView(columnChart(labels, hours, 0.56, QStringLiteral("%.1fh")), "phoneWeekChart"),
           "phoneScreenTimeCard");
  return pair(week, 3, usageCard(appShares(fields), values.showingLastSync), 2, width >= 900);
}

QWidget* phoneHealthTab(const PhoneViewFields& fields, QDate today, int width) {
  const FamilyColors& c = FamilyTheme::instance().colors();
  const Json& steps = fields.health.is_object() && fields.health.contains("steps")
                          ? fields.health["steps"]
                          : Json(0);
  const QString stepsText = steps.is_number() ? textForm(steps) : QStringLiteral("0");
  auto* stats = new QWidget;
  auto* statRow = new QHBoxLayout(stats);
  statRow->setContentsMargins(0, 0, 0, 0);
  statRow->setSpacing(12);
  statRow->addWidget(
      new DesktopStatCard(Glyph::Person, QStringLiteral("Steps (Today)"), stepsText, c.primary));
  statRow->addWidget(new DesktopStatCard(Glyph::Night, QStringLiteral("Sleep (Today)"),
                                         sleepText(wholeMember(fields.health, "sleepMinutes")),
                                         kViolet));
  statRow->addStretch(1);

  QStringList labels;
  QList<double> stepValues;
  const QList<HealthPoint> points = healthPoints(fields, today);
  QList<double> sleepHours;
  for (const HealthPoint& point : points) {
    labels.append(point.label);
    stepValues.append(point.steps);
    sleepHours.append(point.sleepHours);
  }
  QWidget* stepsCard =
      card(QStringLiteral("Steps (Last 7 days)"),
           chartView(columnChart(labels, stepValues, 0.55, QStringLiteral("%.0f")), "stepsChart"),
           "stepsCard");

  auto* sleep = new QChart;
  sleep->legend()->hide();
  sleep->setMargins(QMargins(0, 0, 0, 0));
  // The area under a natural spline through the days, its line, and a circle on each day.
  const QList<QPointF> curve = naturalSpline(sleepHours);
  auto* upper = new QLineSeries;
  upper->append(curve);
  auto* area = new QAreaSeries(upper);
  upper->setParent(area);  // the area series draws it but does not own it
  QColor fill = kViolet;
  fill.setAlphaF(0.25f);
  area->setBrush(fill);
  area->setPen(Qt::NoPen);
  auto* line = new QLineSeries;
  line->append(curve);
  line->setPen(QPen(kViolet, 2.5));
  auto* markers = new QScatterSeries;
  markers->setMarkerShape(QScatterSeries::MarkerShapeCircle);
  markers->setMarkerSize(8);
  markers->setColor(kViolet);
  markers->setBorderColor(kViolet);
  for (int i = 0; i < sleepHours.size(); ++i) markers->append(i, sleepHours[i]);
  sleep->addSeries(area);
  sleep->addSeries(line);
  sleep->addSeries(markers);
  addAxes(sleep, labels, sleepHours, QStringLiteral("%.1fh"));
  QWidget* sleepCard = card(QStringLiteral("Sleep (Last 7 days • hours)"),
                            chartView(sleep, "sleepChart"), "sleepCard");

  auto* tab = new QWidget;
  auto* column = new QVBoxLayout(tab);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(16);
  column->addWidget(card(QStringLiteral("Steps & Sleep Summary"), stats, "healthSummaryCard"));
  column->addWidget(pair(stepsCard, 1, sleepCard, 1, width >= 860));
  return tab;
}

}  // namespace orvanta::app
