/*
 * Sends an open request to a process-wide replaceable handler when one is set, and otherwise to
 * QDesktopServices with the path turned into a file URL.
 */
#include "app/family/remote/reports/report_opener.h"

#include <QDesktopServices>
#include <QUrl>

namespace orvanta::app {
namespace {

ReportOpener::Handler& handler() {
  static ReportOpener::Handler instance;
  return instance;
}

}  // namespace

bool ReportOpener::open(const QString& path) {
  if (handler()) return handler()(path);
  return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void ReportOpener::setHandler(Handler replacement) {
  handler() = std::move(replacement);
}

}  // namespace orvanta::app
