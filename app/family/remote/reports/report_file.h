// Where a report goes on this desktop, which has no share sheet: the parent picks the place in
// a save dialog titled with the share subject, starting in Documents with the report's file
// name; the bytes go straight there through QSaveFile (no partial file when writing fails) and
// the saved file is opened with the desktop's default program.
#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <optional>

class QWidget;

namespace orvanta::app {

// "Orvanta Nest Activity Report - <device name>".
QString shareSubject(const QString& deviceName);

// The user's Documents folder, else the home folder.
QString reportStartFolder();

struct ReportFile {
  QString deviceName;
  QString extension;  // "csv" or "pdf"
  QString filter;     // of the save dialog
  QByteArray bytes;
};

// The saved file's path; none when the parent cancelled the dialog. StateError when the file
// cannot be written or no program opens it.
QCoro::Task<std::optional<QString>> saveAndOpenReport(QWidget* parent, ReportFile file);

}  // namespace orvanta::app
