// The app's icons, drawn as simple vector shapes in one colour (no icon theme is assumed).
#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>

#include "app/family/dashboard/kit/glyph.h"

namespace orvanta::app {

QPixmap glyphPixmap(Glyph glyph, const QColor& color, int size);
QIcon glyphIcon(Glyph glyph, const QColor& color, int size = 18);

}  // namespace orvanta::app
