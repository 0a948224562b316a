/*
 * Asks for a destination, writes the report's bytes there and opens the result, all in one
 * coroutine. Control passes from saveAndOpenReport through the save dialog to writeFile and then
 * to ReportOpener::open, and a step runs only if the one before it succeeded. A cancelled dialog
 * ends the task quietly without a path, while a failed write or a failed open leaves it as a
 * StateError.
 */
#include "app/family/remote/reports/report_file.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include "app/family/dashboard/kit/dialogs.h"
#include "app/family/remote/reports/activity_report.h"
#include "app/family/remote/reports/report_opener.h"
#include "app/support/app_errors.h"

namespace orvanta::app {
namespace {

void writeFile(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  // QSaveFile replaces the target only in commit(). A short write or a failed commit throws, and
  // the destructor then discards the temporary file.
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    throw StateError(QStringLiteral("Could not save ") + QFileInfo(path).fileName() +
                     QStringLiteral(": ") + file.errorString());
  }
}

}  // namespace

QString shareSubject(const QString& deviceName) {
  return QStringLiteral("Orvanta Nest Activity Report - ") + deviceName;
}

QString reportStartFolder() {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
  return QDir::homePath();
}

QCoro::Task<std::optional<QString>> saveAndOpenReport(QWidget* parent, ReportFile file) {
  FileRequest request{shareSubject(file.deviceName), reportStartFolder(), file.filter,
                      reportFileName(file.deviceName, reportNow().date(), file.extension)};
  auto asking = Dialogs::saveFileName(parent, std::move(request));
  const std::optional<QString> path = co_await asking;
  if (!path) co_return std::nullopt;
  writeFile(*path, file.bytes);
  // The file is already committed at this point, so this error leaves it on disk and tells the
  // user its path.
  if (!ReportOpener::open(*path)) {
    throw StateError(QStringLiteral("The report was saved as ") + *path +
                     QStringLiteral(", but no program could open it."));
  }
  co_return path;
}

}  // namespace orvanta::app
