// A report written as CSV or PDF, saved where the parent chooses and opened: what both the
// report service and its sheet start.
#pragma once

#include <QColor>
#include <QCoroTask>
#include <QString>
#include <optional>

#include "app/family/remote/reports/activity_report.h"

class QWidget;

namespace orvanta::app {

// The saved file's path; none when the parent cancelled the save dialog. StateError on failure.
QCoro::Task<std::optional<QString>> exportReportCsv(QWidget* parent, ActivityReport report);
QCoro::Task<std::optional<QString>> exportReportPdf(QWidget* parent, ActivityReport report,
                                                    QColor themeColor);

}  // namespace orvanta::app
