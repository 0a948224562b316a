// A light and a dark colour scheme grown from one seed colour: tonal palettes of the seed's hue
// in OKLCh, with the roles of a Material colour scheme taken at fixed tones.
#pragma once

#include <QColor>

namespace orvanta::app {

struct FamilyColors {
  bool dark = false;
  QColor primary, onPrimary, primaryContainer, onPrimaryContainer;
  QColor secondary, onSecondary, secondaryContainer, onSecondaryContainer;
  QColor tertiary, onTertiary, tertiaryContainer, onTertiaryContainer;
  QColor error, onError, errorContainer, onErrorContainer;
  QColor surface, onSurface, onSurfaceVariant;
  QColor surfaceContainerLow, surfaceContainer, surfaceContainerHigh;
  QColor outline, outlineVariant;
};

// The scheme for `seed` in the given brightness.
FamilyColors schemeFromSeed(const QColor& seed, bool dark);

// The colour of OKLCh `hue` (degrees) and `chroma` at `tone` (CIE lightness: 0 black .. 100
// white), the chroma lowered until it fits sRGB.
QColor toneColor(double hue, double chroma, double tone);

}  // namespace orvanta::app
