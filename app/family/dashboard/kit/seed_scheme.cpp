#include "app/family/dashboard/kit/seed_scheme.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace orvanta::app {
namespace {

struct Lch {
  double lightness, chroma, hue;  // OKLab lightness 0..1, chroma, hue in degrees
};

double linearToSrgb(double c) {
  return c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
}

double srgbToLinear(double c) {
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// OKLab keeps a hue looking the same from dark to light, which CIE Lab does not for blue.
std::optional<QColor> lchToColor(Lch lch) {
  const double radians = lch.hue * std::numbers::pi / 180.0;
  const double a = lch.chroma * std::cos(radians);
  const double b = lch.chroma * std::sin(radians);
  const double l = std::pow(lch.lightness + 0.3963377774 * a + 0.2158037573 * b, 3);
  const double m = std::pow(lch.lightness - 0.1055613458 * a - 0.0638541728 * b, 3);
  const double s = std::pow(lch.lightness - 0.0894841775 * a - 1.2914855480 * b, 3);
  const double red = 4.0767416621 * l - 3.3077115913 * m + 0.2309699292 * s;
  const double green = -1.2684380046 * l + 2.6097574011 * m - 0.3413193965 * s;
  const double blue = -0.0041960863 * l - 0.7034186147 * m + 1.7076147010 * s;
  constexpr double slack = 1e-4;
  for (double c : {red, green, blue}) {
    if (c < -slack || c > 1 + slack) return std::nullopt;
  }
  auto channel = [](double c) {
    return static_cast<float>(std::clamp(linearToSrgb(std::clamp(c, 0.0, 1.0)), 0.0, 1.0));
  };
  return QColor::fromRgbF(channel(red), channel(green), channel(blue));
}

Lch colorToLch(const QColor& color) {
  const double r = srgbToLinear(color.redF());
  const double g = srgbToLinear(color.greenF());
  const double b = srgbToLinear(color.blueF());
  const double l = std::cbrt(0.4122214708 * r + 0.5363325363 * g + 0.0514459929 * b);
  const double m = std::cbrt(0.2119034982 * r + 0.6806995451 * g + 0.1073969566 * b);
  const double s = std::cbrt(0.0883024619 * r + 0.2817188376 * g + 0.6299787005 * b);
  const double lightness = 0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s;
  const double a = 1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s;
  const double bb = 0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s;
  double hue = std::atan2(bb, a) * 180.0 / std::numbers::pi;
  if (hue < 0) hue += 360;
  return {lightness, std::hypot(a, bb), hue};
}

// A tone is CIE lightness (L*), so contrast between tones reads as in a Material scheme; for
// a grey OKLab lightness is the cube root of its luminance.
double okLightnessOfTone(double tone) {
  const double f = (tone + 16) / 116;
  const double luminance = f > 6.0 / 29 ? f * f * f : 3 * std::pow(6.0 / 29, 2) * (f - 4.0 / 29);
  return std::cbrt(luminance);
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
  const double lightness = okLightnessOfTone(tone);
  double low = 0;
  double high = chroma;
  QColor best = *lchToColor({lightness, 0, hue});
  if (const auto full = lchToColor({lightness, chroma, hue})) return *full;
  for (int step = 0; step < 20; ++step) {
    const double middle = (low + high) / 2;
    if (const auto color = lchToColor({lightness, middle, hue})) {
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
  const Palette primary{lch.hue, std::max(lch.chroma, 0.12)};
  const Palette secondary{lch.hue, 0.04};
  const Palette tertiary{std::fmod(lch.hue + 60, 360), 0.07};
  const Palette error{28, 0.2};
  const Palette neutral{lch.hue, 0.008};
  const Palette neutralVariant{lch.hue, 0.018};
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
