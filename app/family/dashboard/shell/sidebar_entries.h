// The sidebar's entries: a section of this PC, and a linked PC or phone with its online dot and
// today's usage.
#pragma once

#include <QColor>

#include "app/family/dashboard/kit/family_icons.h"
#include "app/family/dashboard/kit/family_theme.h"
#include "app/family/dashboard/kit/tappable_box.h"

class QLabel;

namespace orvanta::app {

class ElidedLabel;

// Icon and title, highlighted when selected.
class SectionEntry : public TappableBox {
 public:
  SectionEntry(Glyph icon, const QString& title, bool selected, QWidget* parent = nullptr);
  bool selected() const { return selected_; }

 private:
  bool selected_;
};

// The kind decides the icon square's tint and the selected colours: a PC takes the primary
// container with a primary outline, a phone the tertiary ones.
class DeviceEntry : public TappableBox {
 public:
  enum class Kind { Pc, Phone };
  static inline const QColor kOnlineGreen = FamilyTheme::kOnlineGreen;

  DeviceEntry(Kind kind, const QString& name, bool online, const QString& usage, bool selected,
              QWidget* parent = nullptr);
  bool selected() const { return selected_; }
  const QColor& dotColor() const { return dotColor_; }

 private:
  bool selected_;
  QColor dotColor_;
};

// Screen minutes as "1h 5m".
QString phoneUsageText(std::int64_t minutes);

}  // namespace orvanta::app
