#pragma once

#include <QDate>

#include "app/family/dashboard/kit/overview_figures.h"
#include "app/support/json.h"

namespace orvanta::testing {

// A status of `count` apps "app<i>.exe" titled "App <i>" with i * `step` seconds and a 30-minute
// rule each; totalSeconds is their sum.
app::Json appsStatus(int count, int step, QDate date = QDate(2026, 6, 10));

// The status's figures as the dashboard computes them, with `today`.
app::OverviewFigures figuresOf(const app::Json& status, QDate today = QDate(2026, 6, 10));

}  // namespace orvanta::testing
