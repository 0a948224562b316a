// Reads a PDF back with poppler-utils: its text laid out as on the page (pdftotext -layout),
// one entry per page, and a page rendered at 72 dpi (pdftoppm), so one pixel is one point.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QStringList>

namespace orvanta::testing {

// The text of each page; empty when pdftotext failed.
QStringList pdfPages(const QByteArray& pdf);

// Page `page` (from 1) as an image; a null image when pdftoppm failed.
QImage pdfPageImage(const QByteArray& pdf, int page, int dpi = 72);

}  // namespace orvanta::testing
