#pragma once

#include <QDate>

#include "app/family/dashboard/overview_figures.h"
#include "app/support/json.h"

namespace orvanta::testing {

// Creates the process's QApplication on the offscreen platform once.
void ensureWidgetApplication();

// A status of `count` apps "app<i>.exe" titled "App <i>" with i * `step` seconds and a 30-minute
// rule each; totalSeconds is their sum.
app::Json appsStatus(int count, int step, QDate date = QDate(2026, 6, 10));

// The status's figures with the plain title (displayName, else name) and `today`.
app::OverviewFigures figuresOf(const app::Json& status, QDate today = QDate(2026, 6, 10));

}  // namespace orvanta::testing
