/*
 * Derives a whole light or dark colour scheme from one seed colour. schemeFromSeed converts the
 * seed to lightness, chroma and hue, and builds palettes that each fix a hue and a chroma. Each
 * colour of the scheme is then a tone of one palette, made by toneColor, which lowers the chroma
 * when sRGB cannot show the requested colour. The seed's own lightness is not used, so the seed
 * itself need not appear in the result.
 */
#include "app/family/dashboard/seed_scheme.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace orvanta::app {
namespace {

struct Lch {
  double lightness, chroma, hue;
};

double linearToSrgb(double c) {
  return c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
}

double srgbToLinear(double c) {
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// CIE Lab with the D65 white point.
std::optional<QColor> lchToColor(Lch lch) {
  const double radians = lch.hue * std::numbers::pi / 180.0;
  const double a = lch.chroma * std::cos(radians);
  const double b = lch.chroma * std::sin(radians);
  const double fy = (lch.lightness + 16) / 116;
  const double fx = fy + a / 500;
  const double fz = fy - b / 200;
  auto inverse = [](double t) {
    // Below 6/29 the cube gives way to a straight line. For lightness 6, the dark surface tone, fy
    // is 22/116 or about 0.19, so y comes from the line: about 0.0066.
    return t > 6.0 / 29 ? t * t * t : 3 * std::pow(6.0 / 29, 2) * (t - 4.0 / 29);
  };
  const double x = 0.95047 * inverse(fx);
  const double y = 1.0 * inverse(fy);
  const double z = 1.08883 * inverse(fz);
  const double r = 3.2404542 * x - 1.5371385 * y - 0.4985314 * z;
  const double g = -0.9692660 * x + 1.8760108 * y + 0.0415560 * z;
  const double bl = 0.0556434 * x - 0.2040259 * y + 1.0572252 * z;
  // Rounding can push a colour at the edge of the range slightly past 0 or 1. That much is
  // accepted and clamped below; more means the colour cannot be shown.
  constexpr double slack = 1e-4;
  for (double c : {r, g, bl}) {
    if (c < -slack || c > 1 + slack) return std::nullopt;
  }
  auto channel = [](double c) {
    return std::clamp(linearToSrgb(std::clamp(c, 0.0, 1.0)), 0.0, 1.0);
  };
  return QColor::fromRgbF(static_cast<float>(channel(r)), static_cast<float>(channel(g)),
                          static_cast<float>(channel(bl)));
}

Lch colorToLch(const QColor& color) {
  const double r = srgbToLinear(color.redF());
  const double g = srgbToLinear(color.greenF());
  const double b = srgbToLinear(color.blueF());
  const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
  const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
  const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
  auto f = [](double t) {
    return t > std::pow(6.0 / 29, 3) ? std::cbrt(t) : t / (3 * std::pow(6.0 / 29, 2)) + 4.0 / 29;
  };
  const double lightness = 116 * f(y) - 16;
  const double a = 500 * (f(x) - f(y));
  const double bb = 200 * (f(y) - f(z));
  double hue = std::atan2(bb, a) * 180.0 / std::numbers::pi;
  // atan2 gives -180 to 180, so -30 becomes 330.
  if (hue < 0) hue += 360;
  return {lightness, std::hypot(a, bb), hue};
}

struct Palette {
  double hue, chroma;
  QColor at(double tone) const { return toneColor(hue, chroma, tone); }
};

}  // namespace

QColor toneColor(double hue, double chroma, double tone) {
  if (tone <= 0) return QColor(0, 0, 0);
  if (tone >= 100) return QColor(255, 255, 255);
  // Halve the search interval until the largest chroma that fits is found.
  double low = 0;
  double high = chroma;
  // A grey with a tone between 0 and 100 is within range, so the dereference has a value; it
  // relies on the two early returns above.
  QColor best = *lchToColor({tone, 0, hue});
  if (const auto full = lchToColor({tone, chroma, hue})) return *full;
  // Throughout, low fits and high does not. If 48 is asked for and 30 is the limit, 24 fits, 36
  // fails, then 30 fits; after 20 halvings the gap is 48 / 2^20, under 0.0001.
  for (int step = 0; step < 20; ++step) {
    const double middle = (low + high) / 2;
    if (const auto color = lchToColor({tone, middle, hue})) {
      best = *color;
      low = middle;
    } else {
      high = middle;
    }
  }
  return best;
}

FamilyColors schemeFromSeed(const QColor& seed, bool dark) {
  const Lch lch = colorToLch(seed);
  // A dull seed of chroma 5 is raised to 48, so the primary colours stay vivid; a seed of chroma
  // 70 keeps its 70.
  const Palette primary{lch.hue, std::max(lch.chroma, 48.0)};
  const Palette secondary{lch.hue, 16};
  // Wraps past the full circle: a seed hue of 330 gives 390, then 30.
  const Palette tertiary{std::fmod(lch.hue + 60, 360), 24};
  // Fixed values, so the error colours do not change with the seed.
  const Palette error{25, 84};
  const Palette neutral{lch.hue, 4};
  const Palette neutralVariant{lch.hue, 8};
  // Light tone, dark tone.
  auto tone = [dark](const Palette& palette, double light, double darkTone) {
    return palette.at(dark ? darkTone : light);
  };
  FamilyColors c;
  c.dark = dark;
  c.primary = tone(primary, 40, 80);
  c.onPrimary = tone(primary, 100, 20);
  c.primaryContainer = tone(primary, 90, 30);
  c.onPrimaryContainer = tone(primary, 10, 90);
  c.secondary = tone(secondary, 40, 80);
  c.onSecondary = tone(secondary, 100, 20);
  c.secondaryContainer = tone(secondary, 90, 30);
  c.onSecondaryContainer = tone(secondary, 10, 90);
  c.tertiary = tone(tertiary, 40, 80);
  c.onTertiary = tone(tertiary, 100, 20);
  c.tertiaryContainer = tone(tertiary, 90, 30);
  c.onTertiaryContainer = tone(tertiary, 10, 90);
  c.error = tone(error, 40, 80);
  c.onError = tone(error, 100, 20);
  c.errorContainer = tone(error, 90, 30);
  c.onErrorContainer = tone(error, 10, 90);
  c.surface = tone(neutral, 98, 6);
  c.onSurface = tone(neutral, 10, 90);
  c.onSurfaceVariant = tone(neutralVariant, 30, 80);
  c.surfaceContainerLow = tone(neutral, 96, 10);
  c.surfaceContainer = tone(neutral, 94, 12);
  c.surfaceContainerHigh = tone(neutral, 92, 17);
  c.outline = tone(neutralVariant, 50, 60);
  c.outlineVariant = tone(neutralVariant, 80, 30);
  return c;
}

}  // namespace orvanta::app
