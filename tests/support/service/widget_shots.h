#pragma once

#include <QApplication>
#include <QDir>
#include <QString>
#include <QWidget>
#include <cstdio>
#include <functional>

namespace orvanta::testing {

// Saves the widget's picture as <folder>/<name>.png and prints the path; false when it fails.
inline bool SaveShot(QWidget& widget, const QString& folder, const char* name) {
  const QString path = folder + "/" + name + ".png";
  if (!widget.grab().save(path)) return false;
  std::printf("%s\n", qPrintable(path));
  return true;
}

// The main of a screenshot tool ("<program> <folder>"): an offscreen Qt application in which
// `render` saves its shots into the folder. 2 for a wrong command line, 1 when a shot fails.
inline int RunWidgetShots(int argc, char** argv,
                          const std::function<bool(const QString& folder)>& render) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QString folder = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(folder);
  return render(folder) ? 0 : 1;
}

}  // namespace orvanta::testing
