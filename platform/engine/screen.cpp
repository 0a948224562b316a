#include <QGuiApplication>
#include <QScreen>
#include <cstdio>
#include <iostream>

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

void OrvantaEngineResyncOutputStreams(void) {
  std::fflush(stdout);
  std::fflush(stderr);
  std::ios::sync_with_stdio(true);
  std::cout.clear();
  std::cerr.clear();
}
