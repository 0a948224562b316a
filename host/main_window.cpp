#include "host/main_window.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/window_theme.h"

namespace orvanta::host {

// Hands each event to its MainWindow before Qt's own handling.
class MainWindow::NativeWidget : public QWidget {
 public:
  explicit NativeWidget(MainWindow* owner) : owner_(owner) {}
  // Its owner is gone or has let go of it; the widget only waits for its deletion.
  void Release() { owner_ = nullptr; }

 protected:
  bool event(QEvent* event) override {
    return (owner_ && owner_->HandleMessage(event)) || QWidget::event(event);
  }

 private:
  MainWindow* owner_;
};

MainWindow::MainWindow() = default;

MainWindow::~MainWindow() {
  DestroyNativeWindow();
}

bool MainWindow::CreateNativeWindow(const std::string& title, WindowPoint origin, WindowSize size) {
  DestroyNativeWindow();
  // The engine's DPI is in device pixels; Qt places windows in device-independent ones.
  const double scale = OrvantaEngineGetDpiForMonitorAt(origin.x, origin.y) / 96.0;
  const double ratio = OrvantaEngineGetDevicePixelRatioAt(origin.x, origin.y);
  const ScaledRect device = ScaleRect(origin, size, scale);
  auto independent = [ratio](int value) { return static_cast<int>(std::lround(value / ratio)); };

  auto* window = new NativeWidget(this);
  window->setObjectName("orvantaMainWindow");
  window->setWindowTitle(QString::fromStdString(title));
  window->move(independent(device.origin.x), independent(device.origin.y));
  window->resize(independent(device.size.width), independent(device.size.height));
  window_ = window;
  ApplySystemTheme(window);
  return OnCreate();
}

void MainWindow::DestroyNativeWindow() {
  OnWindowDestroyed();
  if (window_) {
    // May run inside the window's own event handler, so the widget goes on the next turn.
    static_cast<NativeWidget*>(window_.data())->Release();
    window_->hide();
    window_->deleteLater();
    window_ = nullptr;
  }
}

bool MainWindow::ShowNativeWindow() {
  if (!window_) return false;
  window_->showNormal();
  return true;
}

void MainWindow::AttachChildView(QWidget* child) {
  child_content_ = child;
  child->setParent(window_);
  child->setGeometry(ClientRect());
  child->show();
  child->setFocus();
}

QRect MainWindow::ClientRect() const {
  return window_ ? window_->rect() : QRect();
}

void MainWindow::SetQuitWhenClosed(bool quit_when_closed) {
  quit_when_closed_ = quit_when_closed;
}

QWidget* MainWindow::NativeWindow() const {
  return window_;
}

bool MainWindow::HandleMessage(QEvent* event) {
  switch (event->type()) {
    case QEvent::Close:
      DestroyNativeWindow();
      if (quit_when_closed_) QCoreApplication::exit(0);
      return true;
    case QEvent::Resize:
      if (child_content_) child_content_->setGeometry(ClientRect());
      return false;
    case QEvent::WindowActivate:
      if (child_content_) child_content_->setFocus();
      return false;
    case QEvent::ThemeChange:
      ApplySystemTheme(window_);
      return false;
    default:
      // A monitor of another DPI needs nothing here: Qt rescales the window itself.
      return false;
  }
}

bool MainWindow::OnCreate() {
  return true;
}

void MainWindow::OnWindowDestroyed() {}

void MainWindow::ApplySystemTheme(QWidget* window) {
  using platform::ColorScheme;
  const ColorScheme scheme = platform::DesktopColorScheme();
  // Only X11 windows carry the variant; no preference keeps the desktop's default.
  if (scheme == ColorScheme::NoPreference || QGuiApplication::platformName() != "xcb") return;
  platform::SetWindowThemeVariant(static_cast<std::uint32_t>(window->winId()),
                                  scheme == ColorScheme::Dark);
}

}  // namespace orvanta::host
