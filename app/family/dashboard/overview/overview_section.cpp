#include "app/family/dashboard/overview/overview_section.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCursor>
#include <QGridLayout>
#include <QLabel>
#include <QPieSeries>
#include <QPieSlice>
#include <QToolTip>
#include <QVBoxLayout>

#include "app/family/dashboard/kit/chart_view.h"
#include "app/family/dashboard/kit/dashboard_panel.h"
#include "app/family/dashboard/kit/family_icons.h"
#include "app/family/dashboard/kit/family_theme.h"
#include "app/family/dashboard/kit/overview_charts.h"
#include "app/family/dashboard/kit/plain_label.h"
#include "app/family/dashboard/kit/text_styles.h"
#include "app/family/dashboard/state/windows_family_home_state.h"
#include "app/support/app_timers.h"

namespace orvanta::app {
namespace {

constexpr int kGap = 16;
constexpr int kChartHeight = 260;
constexpr int kMostUsed = 5;

int metricColumnsFor(int width) {
  return width >= 880 ? 4 : width >= 450 ? 2 : 1;
}

QChartView* chartView(QChart* chart, const char* name) {
  QChartView* view = themedChartView(chart, name);
  view->setMinimumHeight(kChartHeight);
  return view;
}

// A chart view taken out of the content about to be deleted, for the next content.
void keep(QChartView* view) {
  if (view) view->setParent(nullptr);
}

}  // namespace

OverviewSection::OverviewSection(const WindowsFamilyHomeState& state, std::function<QDate()> today,
                                 QWidget* parent)
    : QWidget(parent), state_(state), today_(std::move(today)) {
  setObjectName(QStringLiteral("overviewSection"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSizeConstraint(QLayout::SetNoConstraint);
  connect(&state_, &WindowsFamilyHomeState::changed, this, [this] { overview_(); });
  connect(&FamilyTheme::instance(), &FamilyTheme::changed, this, [this] { overview_(true); });
  overview_();
}

OverviewSection::~OverviewSection() {
  delete weekView_;
  delete appView_;
}

void OverviewSection::overview_(bool restyle) {
  OverviewFigures figures = OverviewFigures::fromStatus(
      state_.status(), state_.rows("apps"), &WindowsFamilyHomeState::appTitle, today_());
  // A refresh with the same figures leaves everything as it is: no animation, no lost tooltip.
  if (content_ && !restyle && figures == figures_) return;
  figures_ = std::move(figures);
  keep(weekView_);
  keep(appView_);
  delete content_;
  metrics_.clear();
  metricColumns_ = 0;
  content_ = new QWidget(this);
  auto* list = new QVBoxLayout(content_);
  list->setContentsMargins(0, 0, 0, 0);
  list->setSpacing(kGap);
  list->addWidget(metricStrip_());
  chartRow_ = new QBoxLayout(QBoxLayout::LeftToRight);
  chartRow_->setSpacing(kGap);
  chartRow_->addWidget(weekPanel_());
  chartRow_->addWidget(appPanel_());
  list->addLayout(chartRow_);
  if (!figures_.usedApps.isEmpty()) list->addWidget(mostUsedPanel_());
  layout()->addWidget(content_);
  placeForWidth_();
}

QWidget* OverviewSection::metricStrip_() {
  const bool collector = figures_.collectorActive;
  const struct {
    const char* name;
    Glyph icon;
    QString label, value;
  } tiles[] = {
      {"metricActiveTime", Glyph::Schedule, QStringLiteral("Active app time today"),
       WindowsFamilyHomeState::duration(Json(figures_.totalSeconds))},
      {"metricAppsUsed", Glyph::Apps, QStringLiteral("Apps used today"),
       QString::number(figures_.usedApps.size())},
      {"metricAppsWithRules", Glyph::Policy, QStringLiteral("Apps with rules"),
       QString::number(figures_.ruleCount)},
      {"metricCollector", collector ? Glyph::Sensor : Glyph::SensorOff,
       QStringLiteral("Usage collector"),
       collector ? QStringLiteral("Connected") : QStringLiteral("Waiting")},
  };
  auto* strip = new QWidget;
  strip->setObjectName(QStringLiteral("metricStrip"));
  metricGrid_ = new QGridLayout(strip);
  metricGrid_->setContentsMargins(0, 0, 0, 0);
  metricGrid_->setSpacing(kGap);
  for (const auto& tile : tiles) {
    auto* metric = new Metric(tile.icon, tile.label, tile.value, strip);
    metric->setObjectName(QString::fromLatin1(tile.name));
    metrics_.append(metric);
  }
  return strip;
}

QWidget* OverviewSection::weekPanel_() {
  const FamilyColors& c = FamilyTheme::instance().colors();
  if (weekView_) {
    weekView_->chart()->setAnimationOptions(animating_ ? QChart::SeriesAnimations
                                                       : QChart::NoAnimation);
    OverviewCharts::updateWeekChart(weekView_->chart(), figures_.weekPoints, c.primary);
  } else {
    QChart* chart = OverviewCharts::weekChart(figures_.weekPoints, c.primary);
    auto* series = static_cast<QBarSeries*>(chart->series().first());
    connect(series->barSets().first(), &QBarSet::clicked, this, [this](int index) {
      QToolTip::showText(QCursor::pos(), chartTooltip_(FamilyTheme::instance().colors(),
                                                       figures_.weekPoints.value(index)));
    });
    weekView_ = chartView(chart, "weekChart");
  }
  styleChartAxes(weekView_->chart());
  auto* panel = new DashboardPanel(QStringLiteral("Screen time"),
                                   QStringLiteral("Last 7 days \u00B7 hours"), weekView_);
  weekView_->show();
  panel->setObjectName(QStringLiteral("screenTimePanel"));
  return panel;
}

QWidget* OverviewSection::appPanel_() {
  const FamilyColors& c = FamilyTheme::instance().colors();
  QWidget* content = nullptr;
  if (figures_.appPoints.isEmpty()) {
    delete appView_;
    appView_ = nullptr;
    auto* empty = newPlainLabel(QStringLiteral("No app usage recorded today."));
    empty->setObjectName(QStringLiteral("noAppUsage"));
    empty->setAlignment(Qt::AlignCenter);
    empty->setMinimumHeight(kChartHeight);
    styleLabel(empty, TextStyle::Body, QFont::Normal, c.onSurfaceVariant);
    content = empty;
  } else {
    const QList<QColor> palette = OverviewCharts::palette(c.primary, c.secondary, c.tertiary);
    if (appView_) {
      OverviewCharts::updateAppChart(appView_->chart(), figures_.appPoints, palette);
    } else {
      QChart* chart = OverviewCharts::appChart(figures_.appPoints, palette);
      connect(static_cast<QPieSeries*>(chart->series().first()), &QPieSeries::clicked, this,
              [](QPieSlice* slice) {
                QToolTip::showText(QCursor::pos(),
                                   chartTooltip_(FamilyTheme::instance().colors(),
                                                 UsagePoint{slice->label(), slice->value()}));
              });
      appView_ = chartView(chart, "appChart");
    }
    QStringList entries;
    for (const auto& [colour, label] : OverviewCharts::legend(figures_.appPoints, palette)) {
      // Each entry stays whole on its line; the entries wrap between them.
      entries.append(QStringLiteral("<span style=\"color:%1\">\u25CF</span>&nbsp;%2")
                         .arg(colour.name(), label.toHtmlEscaped().replace(' ', "&nbsp;")));
    }
    auto* legend = new QLabel(entries.join(QStringLiteral(" &nbsp; ")));
    legend->setObjectName(QStringLiteral("appLegend"));
    legend->setTextFormat(Qt::RichText);
    legend->setWordWrap(true);
    styleLabel(legend, TextStyle::Small, QFont::Normal, c.onSurfaceVariant);
    content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(appView_);
    appView_->show();
    column->addWidget(legend);
  }
  auto* panel = new DashboardPanel(QStringLiteral("Usage by app"),
                                   QStringLiteral("Share of active time today"), content);
  panel->setObjectName(QStringLiteral("usageByAppPanel"));
  return panel;
}

QWidget* OverviewSection::mostUsedPanel_() {
  const FamilyColors& c = FamilyTheme::instance().colors();
  auto* rows = new QWidget;
  auto* column = new QVBoxLayout(rows);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  for (const Json& app : figures_.usedApps.mid(0, kMostUsed)) {
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("mostUsedRow"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 4, 0, 4);
    auto* icon = newPlainLabel();
    icon->setPixmap(glyphPixmap(Glyph::Apps, c.primary, 20));
    auto* title = newPlainLabel(WindowsFamilyHomeState::appTitle(app));
    title->setObjectName(QStringLiteral("appTitle"));
    auto* time = newPlainLabel(WindowsFamilyHomeState::duration(app.value("seconds", Json())));
    time->setObjectName(QStringLiteral("appDuration"));
    styleLabel(title, TextStyle::Body, QFont::DemiBold, c.onSurface);
    styleLabel(time, TextStyle::Body, QFont::Normal, c.onSurfaceVariant);
    line->addWidget(icon);
    line->addWidget(title, 1);
    line->addWidget(time);
    column->addWidget(row);
  }
  auto* panel = new DashboardPanel(QStringLiteral("Most used today"), std::nullopt, rows);
  panel->setObjectName(QStringLiteral("mostUsedPanel"));
  return panel;
}

QSize OverviewSection::minimumSizeHint() const {
  return {0, QWidget::minimumSizeHint().height()};
}

void OverviewSection::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (settle_ || !animating_) return;
  settle_ = startOneShotTimer(std::chrono::milliseconds(OverviewCharts::kColumnAnimationMs), this,
                              [this] {
                                animating_ = false;
                                if (weekView_)
                                  weekView_->chart()->setAnimationOptions(QChart::NoAnimation);
                              });
}

void OverviewSection::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeForWidth_();
}

void OverviewSection::placeForWidth_() {
  const int columns = metricColumnsFor(width());
  if (columns != metricColumns_) {
    metricColumns_ = columns;
    for (QWidget* metric : metrics_) metricGrid_->removeWidget(metric);
    for (int i = 0; i < metrics_.size(); ++i)
      metricGrid_->addWidget(metrics_[i], i / columns, i % columns);
    for (int i = 0; i < 4; ++i) metricGrid_->setColumnStretch(i, i < columns ? 1 : 0);
  }
  // Side by side from 760, three fifths and two fifths; below that one over the other.
  const bool sideBySide = width() >= 760;
  chartRow_->setDirection(sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
  chartRow_->setStretch(0, sideBySide ? 3 : 0);
  chartRow_->setStretch(1, sideBySide ? 2 : 0);
}

QString OverviewSection::chartTooltip_(const FamilyColors& scheme, const UsagePoint& point) {
  return QStringLiteral("<div style=\"color:%1\">%2</div>")
      .arg(scheme.onSurface.name(), OverviewCharts::tooltipText(point).toHtmlEscaped());
}

}  // namespace orvanta::app
