// A report sheet opened through the real entry on the offscreen platform, on a fixed day and
// zone, with the desktop's handler replaced by a recorder and save dialogs scripted or shown.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <memory>

#include "app/family/dashboard/kit/dialogs.h"
#include "app/family/remote/reports/activity_report_service.h"
#include "app/family/remote/reports/report_opener.h"
#include "app/family/remote/reports/share_report_sheet.h"
#include "platform/clock/fake_clock.h"
#include "tests/app/dashboard_layout/layout_fixtures.h"
#include "tests/app/reports/report_fixtures.h"
#include "tests/support/app/run_task.h"
#include "tests/support/app/widget_application.h"
#include "tests/support/common/scoped_time_zone.h"
#include "tests/support/common/scratch_folder.h"

namespace orvanta::testing {

// How many windows of type T are shown.
template <typename T>
int shownCount() {
  QApplication::processEvents();
  int count = 0;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (qobject_cast<T*>(widget) && widget->isVisible()) ++count;
  }
  return count;
}

inline QByteArray fileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class ReportSheetFixture : public ::testing::Test {
 protected:
  // The clock shows `day` at `time` in `zone`.
  explicit ReportSheetFixture(const char* zone = "Europe/London", QDate day = {2025, 6, 20},
                              QTime time = {15, 0})
      : zone_(zone) {
    ensureWidgetApplication();
    clock_.emplace(1, QDateTime(day, time).toMSecsSinceEpoch());
    scopedClock_.emplace(*clock_);
    app::DialogScript::reset();
    app::ReportOpener::setHandler([this](const QString& path) {
      opened_ << path;
      return openerAnswer_;
    });
  }
  ~ReportSheetFixture() override {
    closeSheet();
    app::ReportOpener::setHandler({});
    app::DialogScript::reset();
  }

  // Opens the sheet as the dashboard does; the sheet is then shown.
  app::ShareReportSheet* open(const QString& deviceName = QStringLiteral("Kid's Phone 2")) {
    task_.emplace(app::ActivityReportService::showShareReportSheet(
        nullptr, fixtureApps(), {"bad.example"}, 1440, deviceName, 319));
    return openDialog<app::ShareReportSheet>();
  }
  // Waits for the sheet's task, closing the sheet first when it is still open.
  void closeSheet() {
    if (!task_) return;
    if (auto* sheet = openDialog<app::ShareReportSheet>()) sheet->reject();
    runTask(std::move(*task_));
    task_.reset();
  }
  bool sheetEnded() {
    QApplication::processEvents();
    return task_ && task_->isReady();
  }
  static QPushButton* button(app::ShareReportSheet* sheet, const char* name) {
    return sheet->findChild<QPushButton*>(QLatin1String(name));
  }
  QString path(const char* name) const { return QString::fromStdString(scratch_.File(name)); }

  ScopedTimeZone zone_;
  std::optional<platform::FakeClock> clock_;
  std::optional<platform::ScopedClock> scopedClock_;
  ScratchFolder scratch_;
  QStringList opened_;
  bool openerAnswer_ = true;
  std::optional<QCoro::Task<>> task_;
};

}  // namespace orvanta::testing
