// Charts as the family app shows them: on the card's own background, axes in the theme's colours.
#pragma once

class QChart;
class QChartView;

namespace orvanta::app {

// Colours the chart's axis labels, lines and grid from the theme in force.
void styleChartAxes(QChart* chart);

// A transparent, antialiased view that takes `chart`, its axes already styled.
QChartView* themedChartView(QChart* chart, const char* objectName);

}  // namespace orvanta::app
