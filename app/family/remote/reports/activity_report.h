// One device's activity report as the sheet hands it to the CSV and the PDF writers, and the
// texts both writers share.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

#include "app/family/app_rule_record.h"
#include "app/family/family_event_record.h"

namespace orvanta::app {

// The report period: local date-times whose dates are the first and the last day reported.
struct ReportRange {
  QDateTime start;
  QDateTime end;

  bool operator==(const ReportRange&) const = default;
};

struct ActivityReport {
  QList<AppRuleRecord> apps;  // in the caller's order
  QStringList blockedSites;
  int dailyLimitMinutes = 0;  // below 1: no limit
  ReportRange range;
  QString deviceName;
  QList<FamilyEventRecord> events;
  int totalMinutesToday = 0;
};

// "Blocked", "Allowed" or "Limit Reached".
QString statusWord(const AppRuleRecord& app);

// 45 -> "45m", 60 -> "1h 0m", 135 -> "2h 15m".
QString formatMins(std::int64_t minutes);

// "No limit" below 1 minute, else the minutes.
QString dailyLimitText(int dailyLimitMinutes);
// An app's limit: "None" below 1 minute, else the minutes.
QString appLimitText(std::int64_t dailyLimitMinutes);

// "05 Mar 2025", or "14 Jun 2025 - 20 Jun 2025" when the days differ.
QString formatRange(const ReportRange& range);

// US English dates and AM/PM marks, whatever the desktop's language.
QString usDateText(const QDateTime& time, const QString& format);

// The events from 00:00:00.000 of the first day to 23:59:59.999 of the last day (local time),
// both included, in their order.
QList<FamilyEventRecord> filterEventsByRange(const QList<FamilyEventRecord>& events,
                                             const ReportRange& range);

// "activity_report_<name>_<yyyyMMdd>.<extension>", every character of the name outside
// A-Z, a-z, 0-9, "_" and "-" replaced by "_".
QString reportFileName(const QString& deviceName, const QDate& day, const QString& extension);

// The local time now, from the process's clock.
QDateTime reportNow();

}  // namespace orvanta::app
