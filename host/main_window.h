// The program's reusable top-level window: DPI-scaled creation, the desktop's light or dark
// title bar, one child content widget that fills it, and quit on close.
#pragma once

#include <QPointer>
#include <QRect>
#include <QWidget>
#include <string>

#include "host/window_placement.h"

namespace orvanta::host {

class MainWindow {
 public:
  MainWindow();
  virtual ~MainWindow();
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  // Creates the window hidden; origin and size in logical pixels, scaled by the monitor's DPI / 96.
  bool CreateNativeWindow(const std::string& title, WindowPoint origin, WindowSize size);
  void DestroyNativeWindow();
  bool ShowNativeWindow();
  void AttachChildView(QWidget* child);
  QRect ClientRect() const;
  void SetQuitWhenClosed(bool quit_when_closed);
  // The top-level widget; null before creation and after the window was closed.
  QWidget* NativeWindow() const;

 protected:
  // Sees every event of the window first; true when it is fully handled.
  virtual bool HandleMessage(QEvent* event);
  virtual bool OnCreate();
  virtual void OnWindowDestroyed();

 private:
  class NativeWidget;
  static void ApplySystemTheme(QWidget* window);

  bool quit_when_closed_ = false;
  QPointer<QWidget> window_;
  QPointer<QWidget> child_content_;
};

}  // namespace orvanta::host
