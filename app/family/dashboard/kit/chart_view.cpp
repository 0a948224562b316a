#include "app/family/dashboard/kit/chart_view.h"

#include <QAbstractAxis>
#include <QChart>
#include <QChartView>

#include "app/family/dashboard/kit/family_theme.h"

namespace orvanta::app {

void styleChartAxes(QChart* chart) {
  const FamilyColors& c = FamilyTheme::instance().colors();
  for (QAbstractAxis* axis : chart->axes()) {
    axis->setLabelsColor(c.onSurfaceVariant);
    axis->setLinePenColor(c.outlineVariant);
    axis->setGridLineColor(c.outlineVariant);
  }
}

QChartView* themedChartView(QChart* chart, const char* objectName) {
  styleChartAxes(chart);
  auto* view = new QChartView(chart);
  view->setObjectName(QLatin1String(objectName));
  view->setRenderHint(QPainter::Antialiasing);
  view->setStyleSheet(QStringLiteral("background: transparent"));
  return view;
}

}  // namespace orvanta::app
