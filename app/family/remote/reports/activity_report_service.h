// The activity report of one device: the sheet where the parent picks the period and the
// format, and the two exports. It keeps no state between calls.
#pragma once

#include <QColor>
#include <QCoroTask>
#include <QList>
#include <QStringList>
#include <optional>

#include "app/family/app_rule_record.h"
#include "app/family/remote/reports/activity_report.h"

class QWidget;

namespace orvanta::app {

class ActivityReportService {
 public:
  // Opens the modal sheet "Share Activity Report - <device>" over `context`; completes when it
  // closes.
  static QCoro::Task<> showShareReportSheet(QWidget* context, QList<AppRuleRecord> apps,
                                            QStringList blockedSites, int dailyLimitMinutes,
                                            QString deviceName, int todayMinutes);

  // Builds the CSV, asks where to save it, writes it there and opens it. The saved path; none
  // when the parent cancelled. StateError when it cannot be saved or opened.
  static QCoro::Task<std::optional<QString>> exportCsv(QWidget* parent, ActivityReport report);
  // The same for the PDF, drawn with `themeColor`.
  static QCoro::Task<std::optional<QString>> exportPdf(QWidget* parent, ActivityReport report,
                                                       QColor themeColor);
};

}  // namespace orvanta::app
