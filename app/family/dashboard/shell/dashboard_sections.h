// The three sections of this PC, in order.
#pragma once

#include <QString>

#include "app/family/dashboard/kit/family_icons.h"

namespace orvanta::app {

struct DashboardSection {
  QString title;
  Glyph icon;
};

inline const DashboardSection kDashboardSections[] = {
    {QStringLiteral("Overview"), Glyph::Dashboard},
    {QStringLiteral("App controls"), Glyph::Shield},
    {QStringLiteral("Windows device"), Glyph::Computer},
};

// The section shown for `section`: 0 and 1 as they are, any other value the Windows device.
inline int shownSection(int section) {
  return section == 0 || section == 1 ? section : 2;
}

}  // namespace orvanta::app
