#include "app/family/remote/pc/remote_pc_summary.h"

#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>
#include <cmath>

#include "app/family/dashboard/kit/chart_view.h"
#include "app/family/dashboard/kit/daily_quota_banner.h"
#include "app/family/dashboard/kit/desktop_card.h"
#include "app/family/dashboard/kit/family_icons.h"
#include "app/family/dashboard/kit/family_theme.h"
#include "app/family/dashboard/kit/overview_charts.h"
#include "app/family/dashboard/kit/text_styles.h"
#include "app/family/dashboard/kit/wrap_layout.h"
#include "app/family/remote/pc/remote_pc_format.h"
#include "app/family/remote/pc/remote_pc_snapshot.h"

namespace orvanta::app {
namespace {

constexpr int kChartCardHeight = 220;

QWidget* fixedHeightCard(const QString& title, QWidget* content, const char* name) {
  auto* card = new DesktopCard(title, content);
  card->setObjectName(QLatin1String(name));
  card->setFixedHeight(kChartCardHeight);
  return card;
}

QLabel* legendDot(const QColor& colour) {
  QPixmap dot(10, 10);
  dot.fill(Qt::transparent);
  QPainter painter(&dot);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour);
  painter.drawEllipse(0, 0, 10, 10);
  auto* label = new QLabel;
  label->setPixmap(dot);
  return label;
}

}  // namespace

RemotePcSummary::RemotePcSummary(PcBannerActions actions, QWidget* parent)
    : QWidget(parent), actions_(std::move(actions)) {
  setObjectName(QStringLiteral("pcSummary"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
}

void RemotePcSummary::showFigures(const RemotePcFigures& figures, const Json& snapshot,
                                  bool online) {
  // What the tiles, banner and charts show; the rest of the snapshot (the sync time) is not.
  QString key = QStringLiteral("%1|%2|%3|%4|%5|%6|")
                    .arg(figures.screenSeconds)
                    .arg(figures.usedApps.size())
                    .arg(figures.appsWithRules)
                    .arg(online)
                    .arg(toQString(dumpJson(snapshot.value("dailyLimitMinutes", Json()))))
                    .arg(FamilyTheme::instance().dark());
  for (const auto* points : {&figures.weekPoints, &figures.appPoints}) {
    for (const UsagePoint& point : *points) key += point.label + QString::number(point.value) + '|';
  }
  if (content_ && key == shown_) return;
  shown_ = key;
  // Later, not now: the press that led here may come from the old banner.
  if (content_) content_->deleteLater();
  content_ = new QWidget(this);
  auto* column = new QVBoxLayout(content_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(16);
  column->addWidget(tiles_(figures, online));
  column->addWidget(banner_(figures, snapshot));
  charts_ = new QBoxLayout(QBoxLayout::LeftToRight);
  charts_->setSpacing(16);
  charts_->addWidget(weekCard_(figures.weekPoints));
  charts_->addWidget(appCard_(figures.appPoints));
  column->addLayout(charts_);
  layout()->addWidget(content_);
  placeCharts_();
}

QWidget* RemotePcSummary::tiles_(const RemotePcFigures& figures, bool online) {
  const FamilyColors& c = FamilyTheme::instance().colors();
  auto* strip = new QWidget;
  strip->setObjectName(QStringLiteral("pcStatTiles"));
  auto* tiles = new WrapLayout(strip, 16);
  tiles->addWidget(new DesktopStatCard(Glyph::Schedule, QStringLiteral("Active app time today"),
                                       fmtDuration(figures.screenSeconds), c.primary));
  tiles->addWidget(new DesktopStatCard(Glyph::Apps, QStringLiteral("Apps used today"),
                                       QString::number(figures.usedApps.size()), c.primary));
  tiles->addWidget(new DesktopStatCard(Glyph::Policy, QStringLiteral("Apps with rules"),
                                       QString::number(figures.appsWithRules), c.primary));
  tiles->addWidget(
      new DesktopStatCard(Glyph::Computer, QStringLiteral("Status"),
                          online ? QStringLiteral("Connected") : QStringLiteral("Cached / Offline"),
                          online ? FamilyTheme::kOnlineGreen : c.error));
  return strip;
}

QWidget* RemotePcSummary::banner_(const RemotePcFigures& figures, const Json& snapshot) {
  const auto limit = integerOf(snapshot, "dailyLimitMinutes");
  const auto usedMinutes = static_cast<std::int64_t>(std::llround(figures.screenSeconds / 60.0));
  auto* banner = new DailyQuotaBanner(usedMinutes, limit.value_or(1440), !limit, actions_.editLimit,
                                      actions_.add15);
  banner->setObjectName(QStringLiteral("pcDailyBanner"));
  return banner;
}

QWidget* RemotePcSummary::weekCard_(const QList<UsagePoint>& week) {
  QChart* chart = OverviewCharts::weekChart(week, FamilyTheme::instance().colors().primary);
  return fixedHeightCard(QStringLiteral("Screen time (Last 7 days \u2022 hours)"),
                         themedChartView(chart, "pcWeekChart"), "pcScreenTimeCard");
}

QWidget* RemotePcSummary::appCard_(const QList<UsagePoint>& apps) {
  const FamilyColors& c = FamilyTheme::instance().colors();
  QWidget* content = nullptr;
  if (apps.isEmpty()) {
    auto* empty = new QLabel(QStringLiteral("No active app usage yet."));
    empty->setObjectName(QStringLiteral("pcNoAppUsage"));
    empty->setAlignment(Qt::AlignCenter);
    styleLabel(empty, TextStyle::Body, QFont::Normal, c.onSurfaceVariant);
    content = empty;
  } else {
    const QList<QColor> palette = OverviewCharts::palette(c.primary, c.secondary, c.tertiary);
    content = new QWidget;
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(themedChartView(OverviewCharts::appChart(apps, palette), "pcAppChart"), 1);
    auto* legend = new QVBoxLayout;
    legend->setSpacing(4);
    for (const auto& [colour, label] : OverviewCharts::legend(apps, palette)) {
      auto* entry = new QWidget;
      entry->setObjectName(QStringLiteral("pcAppLegendEntry"));
      auto* line = new QHBoxLayout(entry);
      line->setContentsMargins(0, 0, 0, 0);
      line->setSpacing(6);
      line->addWidget(legendDot(colour));
      auto* text = new QLabel(label);
      text->setTextFormat(Qt::PlainText);
      styleLabel(text, TextStyle::Small, QFont::Normal, c.onSurfaceVariant);
      line->addWidget(text, 1);
      legend->addWidget(entry);
    }
    legend->addStretch(1);
    row->addLayout(legend);
  }
  return fixedHeightCard(QStringLiteral("Usage by app (Share today)"), content, "pcUsageByAppCard");
}

void RemotePcSummary::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeCharts_();
}

void RemotePcSummary::placeCharts_() {
  if (!charts_) return;
  const bool sideBySide = width() >= kChartsSideBySide;
  charts_->setDirection(sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
  charts_->setStretch(0, sideBySide ? 3 : 0);
  charts_->setStretch(1, sideBySide ? 2 : 0);
}

}  // namespace orvanta::app
