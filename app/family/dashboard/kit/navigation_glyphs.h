// The glyphs of the dashboard's frame: app bar, sidebar, bottom bar and overview metrics.
#pragma once

#include <QColor>
#include <QPainter>

#include "app/family/dashboard/kit/glyph.h"

namespace orvanta::app {

// Draws `glyph` on the 24 by 24 grid with the painter's pen; false when it is not one of these.
bool drawNavigationGlyph(QPainter& p, Glyph glyph, const QColor& color);

}  // namespace orvanta::app
