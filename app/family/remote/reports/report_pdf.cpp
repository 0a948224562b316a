/*
 * Lays out an activity report as an A4 document and returns it as bytes in memory. buildPdfBytes
 * sorts the apps and filters the events, then passes one PdfCanvas through the drawing functions
 * in page order: header, cards, app table, events. The canvas's vertical cursor is the state they
 * share: a block measures its text first, draws at the cursor and then advances past itself, so
 * changing the order of the calls changes the order on the page. Failures at the start or the end
 * of drawing surface as StateError.
 */
#include "app/family/remote/reports/report_pdf.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <algorithm>
#include <array>

#include "app/family/remote/reports/pdf_canvas.h"
#include "app/family/remote/reports/report_pdf_style.h"
#include "app/family/remote/reports/report_pdf_table.h"
#include "app/support/app_errors.h"

namespace orvanta::app {
namespace {

constexpr double kRadius = 8;
constexpr double kSectionGap = 18;

// Serves both as the heading on the page and as the title in the document's metadata, so the two
// match. A device name loses any character that pdfSafe drops.
QString documentTitle(const QString& deviceName) {
  return pdfSafe(QStringLiteral("Orvanta Nest - Activity Report (") + deviceName +
                 QLatin1Char(')'));
}

void drawHeader(PdfCanvas& canvas, const ReportPdfStyle& style, const ActivityReport& report,
                const QDateTime& now) {
  constexpr double kPad = 14;
  const QFont titleFont = pdfFont(17, true);
  const QFont subtitleFont = pdfFont(10);
  const QString title = documentTitle(report.deviceName);
  const QString subtitle = QStringLiteral("Period: ") + formatRange(report.range) +
                           QStringLiteral("  |  Generated: ") +
                           usDateText(now.toLocalTime(), QStringLiteral("dd MMM yyyy, h:mm AP"));
  const double inner = canvas.width() - 2 * kPad;
  const double titleHeight = canvas.textHeight(titleFont, inner, title);
  const double subtitleHeight = canvas.textHeight(subtitleFont, inner, subtitle);
  // The box must be known before any text is drawn, because its fill is painted first and would
  // cover the text otherwise. With a title 20 high and a subtitle 12 high it is 14 + 20 + 4 + 12 +
  // 14 = 64 high, and the cursor then moves 78.
  const QRectF box(0, canvas.y(), canvas.width(), kPad + titleHeight + 4 + subtitleHeight + kPad);
  canvas.fillRoundedRect(box, kRadius, style.headerFill);
  canvas.strokeRoundedRect(box, kRadius, style.lines, 1);
  canvas.drawText(QRectF(kPad, box.top() + kPad, inner, titleHeight), titleFont, style.theme,
                  title);
  canvas.drawText(QRectF(kPad, box.top() + kPad + titleHeight + 4, inner, subtitleHeight),
                  subtitleFont, style.grey, subtitle);
  canvas.advance(box.height() + 14);
}

// The three cards share one top edge and one height, so the cursor advances once, after the last
// of them. Advancing inside the loop would turn the row into a staircase.
void drawCards(PdfCanvas& canvas, const ReportPdfStyle& style, const ActivityReport& report) {
  constexpr double kPad = 10;
  constexpr double kGap = 10;
  struct Card {
    QString label;
    QString value;
    QColor fill;
  };
  const std::array<Card, 3> cards{{
      {QStringLiteral("Screen Time"), formatMins(report.totalMinutesToday),
       QColor(0xE8, 0xF3, 0xFC)},
      {QStringLiteral("Daily Limit"), dailyLimitText(report.dailyLimitMinutes),
       QColor(0xE6, 0xF6, 0xF2)},
      {QStringLiteral("Blocked Sites"), QString::number(report.blockedSites.size()),
       QColor(0xFD, 0xEC, 0xEC)},
  }};
  const QFont labelFont = pdfFont(9);
  const QFont valueFont = pdfFont(13, true);
  // Two gaps separate three cards: a canvas 482 wide gives (482 - 20) / 3 = 154 per card, with
  // left edges at 0, 164 and 328, and the last card ends exactly at 482.
  const double width = (canvas.width() - 2 * kGap) / 3;
  const double inner = width - 2 * kPad;
  double contentHeight = 0;
  // The tallest card sets the height for all. A value that wraps to a second line therefore makes
  // its neighbours grow too.
  for (const Card& card : cards) {
    contentHeight = std::max(contentHeight, canvas.textHeight(labelFont, inner, card.label) + 4 +
                                                canvas.textHeight(valueFont, inner, card.value));
  }
  const double top = canvas.y();
  for (std::size_t i = 0; i < cards.size(); ++i) {
    const double left = static_cast<double>(i) * (width + kGap);
    canvas.fillRoundedRect(QRectF(left, top, width, contentHeight + 2 * kPad), kRadius,
                           cards[i].fill);
    const double labelHeight = canvas.textHeight(labelFont, inner, cards[i].label);
    canvas.drawText(QRectF(left + kPad, top + kPad, inner, labelHeight), labelFont, style.grey,
                    cards[i].label);
    canvas.drawText(QRectF(left + kPad, top + kPad + labelHeight + 4, inner, contentHeight),
                    valueFont, style.text, cards[i].value);
  }
  canvas.advance(contentHeight + 2 * kPad + kSectionGap);
}

// A section title kept on the page of the first `followingHeight` points after it.
void drawSectionTitle(PdfCanvas& canvas, const ReportPdfStyle& style, const QString& title,
                      double followingHeight) {
  const QFont font = pdfFont(13, true);
  const double height = canvas.textHeight(font, canvas.width(), title);
  // Reserving the title together with what follows prevents a title stranded at the bottom of a
  // page. For a title 18 high and 40 of following content it asks for 18 + 8 + 40 = 66. The room
  // must be secured before canvas.y() is read, since a page break moves the cursor.
  canvas.ensureRoom(height + 8 + followingHeight);
  canvas.drawText(QRectF(0, canvas.y(), canvas.width(), height), font, style.theme, title);
  canvas.advance(height + 8);
}

// Expects at least one event, because the title's room is computed from lines.first();
// buildPdfBytes skips the call when the filtered list is empty. The texts are prepared up front so
// that the first one can be measured before the title is drawn.
void drawEvents(PdfCanvas& canvas, const ReportPdfStyle& style,
                const QList<FamilyEventRecord>& events) {
  constexpr double kPad = 8;
  const QFont font = pdfFont(9.5);
  const double inner = canvas.width() - 2 * kPad;
  QStringList lines;
  for (const FamilyEventRecord& event : events) {
    const QDateTime time = QDateTime::fromMSecsSinceEpoch(event.createdAt);
    lines << pdfSafe(usDateText(time, QStringLiteral("dd MMM h:mm AP")) + QStringLiteral(" - ") +
                     event.title + QStringLiteral(": ") + event.details);
  }
  canvas.advance(kSectionGap);
  drawSectionTitle(canvas, style, QStringLiteral("Activity Events (%1)").arg(events.size()),
                   canvas.textHeight(font, inner, lines.first()) + 2 * kPad);
  for (const QString& line : lines) {
    const double height = canvas.textHeight(font, inner, line);
    // Room is checked per box, so a page break falls between events and not inside one that fits
    // on a page. The box is built afterwards, from the cursor's position on the page it will
    // really use.
    canvas.ensureRoom(height + 2 * kPad);
    const QRectF box(0, canvas.y(), canvas.width(), height + 2 * kPad);
    canvas.fillRoundedRect(box, 6, style.stripe);
    canvas.drawText(QRectF(kPad, box.top() + kPad, inner, height), font, style.text, line);
    canvas.advance(box.height() + 6);
  }
}

}  // namespace

QByteArray buildPdfBytes(const ActivityReport& report, const QColor& themeColor,
                         const QDateTime& now) {
  // The report is const, so a copy is sorted. The stable sort keeps apps with equal minutes in the
  // report's order: A 10, B 30, C 10 becomes B, A, C.
  QList<AppRuleRecord> apps = report.apps;
  std::stable_sort(apps.begin(), apps.end(), [](const AppRuleRecord& a, const AppRuleRecord& b) {
    return a.usedMinutes > b.usedMinutes;
  });
  // The range narrows the event list only; the cards and the app table are drawn from the report's
  // own figures.
  const QList<FamilyEventRecord> events = filterEventsByRange(report.events, report.range);
  const ReportPdfStyle style(themeColor);

  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    // The buffer is declared outside this scope and so outlives the writer that refers to it. The
    // canvas and then the writer are destroyed at the closing brace, before buffer.data() is read,
    // so neither can still be writing to it.
    QPdfWriter writer(&buffer);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter));
    writer.setTitle(documentTitle(report.deviceName));
    writer.setCreator(QStringLiteral("Orvanta Nest"));
    PdfCanvas canvas(writer);
    if (!canvas.active())
      throw StateError(QStringLiteral("The PDF document could not be started."));
    drawHeader(canvas, style, report, now);
    drawCards(canvas, style, report);
    // The height has to be measured from the sorted list, the same one drawAppTable receives,
    // because it includes the first row.
    drawSectionTitle(canvas, style, QStringLiteral("Top App Usage & Rules"),
                     appTableStartHeight(canvas, apps));
    drawAppTable(canvas, style, apps);
    if (!events.isEmpty()) drawEvents(canvas, style, events);
    // Checked after the last drawing call, so a failed document is reported instead of its bytes
    // being returned.
    if (!canvas.finish())
      throw StateError(QStringLiteral("The PDF document could not be written."));
  }
  return buffer.data();
}

}  // namespace orvanta::app
