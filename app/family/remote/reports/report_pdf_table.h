// The PDF's table of apps: "App", "Used", "Limit", "Status", one row per app in the given order,
// continued on as many pages as it needs with the head drawn again at the top of each.
#pragma once

#include <QList>

#include "app/family/app_rule_record.h"

namespace orvanta::app {

class PdfCanvas;
struct ReportPdfStyle;

// Draws the table from the canvas's cursor, which it leaves below the last row.
void drawAppTable(PdfCanvas& canvas, const ReportPdfStyle& style, const QList<AppRuleRecord>& apps);

// The height of the head row and the first row, so the title before the table is not left
// alone at the bottom of a page.
double appTableStartHeight(PdfCanvas& canvas, const QList<AppRuleRecord>& apps);

}  // namespace orvanta::app
