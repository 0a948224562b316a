// The section panel of the local dashboard: optional title and subtitle above its content.
#pragma once

#include <optional>

#include "app/family/dashboard/kit/family_icons.h"
#include "app/family/dashboard/kit/outlined_box.h"

class QLabel;

namespace orvanta::app {

class DashboardPanel : public OutlinedBox {
 public:
  // Takes `child` into the panel.
  DashboardPanel(std::optional<QString> title, std::optional<QString> subtitle, QWidget* child,
                 QWidget* parent = nullptr);
};

// A key figure of the local overview: an icon, then the label (muted) above the value.
class Metric : public DashboardPanel {
 public:
  Metric(Glyph icon, const QString& label, const QString& value, QWidget* parent = nullptr);
};

}  // namespace orvanta::app
