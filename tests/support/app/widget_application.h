#pragma once

namespace orvanta::testing {

// Creates the process's QApplication once, on the offscreen platform, with the family theme's
// desktop preference fixed to light. Call it before anything else makes a QCoreApplication.
void ensureWidgetApplication();

}  // namespace orvanta::testing
