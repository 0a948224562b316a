// Which window the program opens: the normal one or the small location-request one.
#pragma once

#include <string>
#include <vector>

namespace orvanta::host {

struct WindowPoint {
  int x = 0;
  int y = 0;
  bool operator==(const WindowPoint&) const = default;
};

struct WindowSize {
  int width = 0;
  int height = 0;
  bool operator==(const WindowSize&) const = default;
};

struct WindowPlacement {
  std::string title;
  WindowPoint origin;
  WindowSize size;
};

// Exactly two arguments, the first byte for byte "--family-location"; the id is the app's business.
bool IsLocationMode(const std::vector<std::string>& arguments);

// In logical pixels, before scaling to the monitor.
WindowPlacement PlacementFor(const std::vector<std::string>& arguments);

struct ScaledRect {
  WindowPoint origin;
  WindowSize size;
};

// Each coordinate times the scale, truncated toward zero.
ScaledRect ScaleRect(WindowPoint origin, WindowSize size, double scale);

}  // namespace orvanta::host
