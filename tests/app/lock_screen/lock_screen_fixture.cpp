#include "tests/app/lock_screen/lock_screen_fixture.h"

#include <QVBoxLayout>

namespace orvanta::app {

LockScreenFixture::LockScreenFixture(ServicePort& service) {
  testing::ensureWidgetApplication();
  folder_ = std::make_unique<testing::ScratchAppFolder>();
  dashboard_ = std::make_unique<DashboardController>(service, location_);
  window_ = std::make_unique<QWidget>();
  window_->resize(900, 700);
  auto* layout = new QVBoxLayout(window_.get());
  panel_ = new LockPanel;
  layout->addWidget(panel_);
  lock_ = new LockScreenController(*dashboard_, *panel_);
  window_->show();
  window_->activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
}

LockScreenFixture::~LockScreenFixture() {
  window_.reset();
  dashboard_.reset();
}

void LockScreenFixture::showStatus(const char* json) {
  state().setStatus(Json::parse(json));
  state().setLoading(false);
  state().rebuild();
}

QString LockScreenFixture::text(const char* labelName) const {
  auto* label = panel_->findChild<QLabel*>(QLatin1String(labelName));
  return label ? label->text() : QStringLiteral("(no label)");
}

bool LockScreenFixture::visible(const char* widgetName) const {
  auto* widget = panel_->findChild<QWidget*>(QLatin1String(widgetName));
  return widget && widget->isVisible();
}

QPushButton* LockScreenFixture::button(const char* name) const {
  return panel_->findChild<QPushButton*>(QLatin1String(name));
}

void LockScreenFixture::typePinAndEnter(const QString& pin) {
  pinField()->setText(pin);
  QTest::keyClick(pinField(), Qt::Key_Return);
}

bool LockScreenFixture::waitFor(const std::function<bool()>& done) {
  return QTest::qWaitFor(done, 10000);
}

}  // namespace orvanta::app
