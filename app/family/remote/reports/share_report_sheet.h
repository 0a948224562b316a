// The modal sheet "Share Activity Report - <device>": the period (four chips, "Custom" opening
// a date-range picker over the last 365 days), a busy bar while a report is made, and the two
// share buttons. The date called today stays the day the sheet opened. A report that could not
// be shared leaves the sheet open with the failure's text; one that was shared closes it.
#pragma once

#include <QColor>
#include <QDateTime>
#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

#include "app/family/app_rule_record.h"
#include "app/family/remote/reports/activity_report.h"
#include "app/family/remote/reports/report_range.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace orvanta::app {

// The colour a report's PDF is drawn in: the app's primary colour of its light scheme, since
// the document is read on white paper whatever mode the app is in.
QColor reportThemeColor();

class ShareReportSheet : public QDialog {
  Q_OBJECT

 public:
  enum class Format { Csv, Pdf };
  struct Outcome {
    bool shared = false;
    QString error;  // the failure's text; empty when cancelled or shared
  };

  ShareReportSheet(QList<AppRuleRecord> apps, QStringList blockedSites, int dailyLimitMinutes,
                   const QString& deviceName, int todayMinutes, QWidget* parent);

  const QList<AppRuleRecord>& apps() const { return report_.apps; }
  const QStringList& blockedSites() const { return report_.blockedSites; }
  int dailyLimitMinutes() const { return report_.dailyLimitMinutes; }
  int todayMinutes() const { return report_.totalMinutesToday; }
  const QString& selectedLabel() const { return selectedLabel_; }
  const ReportRange& range() const { return report_.range; }
  bool busy() const { return busy_; }

  // Starts one report of the selected period in `format`; does nothing while one is running.
  void runShare(Format format);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // Fits the height to what is shown now (the busy row and the error line come and go).
  void fitHeight();
  void choose(ReportPeriod period);
  void pickCustomRange();
  void applyCustomRange(const ReportRange& range);
  void finishShare(const Outcome& outcome);
  void setBusy(bool busy);
  void showSelection();

  ActivityReport report_;
  QColor themeColor_;
  QDateTime today_;
  QString selectedLabel_;
  bool busy_ = false;
  QLabel* period_;
  std::array<QPushButton*, 4> chips_{};
  QWidget* busyRow_;
  QProgressBar* busyBar_;
  QLabel* error_;
  QPushButton* shareCsv_;
  QPushButton* sharePdf_;
};

}  // namespace orvanta::app
