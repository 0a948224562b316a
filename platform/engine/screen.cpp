#include <QGuiApplication>
#include <QScreen>

#include "platform/engine/engine_internal.h"

namespace {
QScreen* ScreenNearest(int x, int y) {
  QScreen* screen = QGuiApplication::screenAt(QPoint(x, y));
  return screen ? screen : QGuiApplication::primaryScreen();
}
}  // namespace

double OrvantaEngineGetDpiForMonitorAt(int x, int y) {
  QScreen* screen = ScreenNearest(x, y);
  return screen ? screen->logicalDotsPerInch() * screen->devicePixelRatio() : 96.0;
}

double OrvantaEngineGetDevicePixelRatioAt(int x, int y) {
  QScreen* screen = ScreenNearest(x, y);
  return screen ? screen->devicePixelRatio() : 1.0;
}
