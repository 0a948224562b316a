#include "tests/app/reports/pdf_reader.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace orvanta::testing {
namespace {

// Runs `program` with `arguments`, the PDF written to a scratch file and `output` (a path in
// the same scratch folder, or "-" for standard output); what it wrote to `outputFile`, or its
// standard output when that is empty.
QByteArray runOnPdf(const QByteArray& pdf, const QString& program, QStringList arguments,
                    const QString& output, const QString& outputFile) {
  QTemporaryDir folder;
  const QString input = folder.filePath(QStringLiteral("report.pdf"));
  QFile file(input);
  if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size()) return {};
  file.close();
  arguments << input << (output == QLatin1String("-") ? output : folder.filePath(output));
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
      process.exitCode() != 0) {
    return {};
  }
  if (outputFile.isEmpty()) return process.readAllStandardOutput();
  QFile written(folder.filePath(outputFile));
  return written.open(QIODevice::ReadOnly) ? written.readAll() : QByteArray();
}

}  // namespace

QStringList pdfPages(const QByteArray& pdf) {
  const QByteArray text =
      runOnPdf(pdf, QStringLiteral("pdftotext"),
               {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8")},
               QStringLiteral("-"), QString());
  if (text.isEmpty()) return {};
  QStringList pages = QString::fromUtf8(text).split(QLatin1Char('\f'));
  // pdftotext ends the last page with a form feed too.
  if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
  return pages;
}

QImage pdfPageImage(const QByteArray& pdf, int page, int dpi) {
  const QByteArray png =
      runOnPdf(pdf, QStringLiteral("pdftoppm"),
               {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"),
                QString::number(page), QStringLiteral("-l"), QString::number(page),
                QStringLiteral("-singlefile"), QStringLiteral("-png")},
               QStringLiteral("page"), QStringLiteral("page.png"));
  return QImage::fromData(png, "PNG");
}

}  // namespace orvanta::testing
