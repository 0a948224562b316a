#include "host/window_placement.h"

namespace orvanta::host {

bool IsLocationMode(const std::vector<std::string>& arguments) {
  return arguments.size() == 2 && arguments[0] == "--family-location";
}

WindowPlacement PlacementFor(const std::vector<std::string>& arguments) {
  if (IsLocationMode(arguments)) return {"Orvanta Nest - Location request", {10, 10}, {440, 220}};
  return {"Orvanta Nest", {10, 10}, {1280, 720}};
}

ScaledRect ScaleRect(WindowPoint origin, WindowSize size, double scale) {
  auto scaled = [scale](int value) { return static_cast<int>(value * scale); };
  return {{scaled(origin.x), scaled(origin.y)}, {scaled(size.width), scaled(size.height)}};
}

}  // namespace orvanta::host
