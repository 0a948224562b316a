// brindle_app: opens the main window, runs the app library in it and runs the event loop.
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "host/command_line.h"
#include "host/engine_window.h"
#include "host/window_placement.h"

namespace {

// Without a usable display Qt gives up with a fatal message and aborts; the window cannot be
// made, and that ends the program with 1 like any other failure to create it.
void ExitOnFatalStartupMessage(QtMsgType type, const QMessageLogContext&, const QString& message) {
  std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
  if (type == QtFatalMsg) std::_Exit(1);
}

}  // namespace

int main(int argc, char** argv) {
  // Console: a Linux program already writes to the terminal it was started from.
  // COM: nothing to initialise on this platform.
  using namespace orvanta::host;
  const std::vector<std::string> arguments = CommandLineArgumentsUtf8(argc, argv);

  // The command line belongs to the app: Qt sees only the program name, so it neither takes
  // options such as "-platform" from it nor removes them (its settings come from the environment).
  int qt_argc = 1;
  const QtMessageHandler previous_handler = qInstallMessageHandler(ExitOnFatalStartupMessage);
  QApplication application(qt_argc, argv);
  qInstallMessageHandler(previous_handler);
  // Only the main window's close ends the program; the app's own windows do not.
  QApplication::setQuitOnLastWindowClosed(false);

  OrvantaEngineProject* project =
      OrvantaEngineProjectCreate("data/assets", "data/icudtl.dat", "data/app.so");
  std::vector<const char*> argv_utf8;
  for (const std::string& argument : arguments) argv_utf8.push_back(argument.c_str());
  OrvantaEngineProjectSetEntrypointArguments(project, static_cast<int>(argv_utf8.size()),
                                             argv_utf8.data());

  const WindowPlacement placement = PlacementFor(arguments);
  auto window = std::make_unique<EngineWindow>(project);
  OrvantaEngineProjectDestroy(project);
  if (!window->CreateNativeWindow(placement.title, placement.origin, placement.size)) return 1;
  window->SetQuitWhenClosed(true);

  application.exec();
  window.reset();
  return 0;
}
