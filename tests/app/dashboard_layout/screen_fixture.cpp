/*
 * Builds the whole dashboard in a shown 1100 x 760 window for the tests that derive from it. The
 * constructor waits until the first status load has ended, for at most 10 s, so a test normally
 * starts on a settled lock screen. What a test sets in the state is followed by rebuild(), which
 * unlock() and openChildView() call themselves.
 */
#include "tests/app/dashboard_layout/screen_fixture.h"

#include <QVBoxLayout>

#include "app/family/dashboard/kit/tappable_box.h"

namespace orvanta::app {

ScreenFixture::ScreenFixture() {
  service_.setDefault("--status", {R"({"online":true,"locked":true,"pinConfigured":true})"});
  window_ = std::make_unique<QWidget>();
  auto* layout = new QVBoxLayout(window_.get());
  layout->setContentsMargins(0, 0, 0, 0);
  home_ = new WindowsFamilyHome(AppPorts{service_, relay_, location_, QString()}, ThemeMode::Light,
                                [this](ThemeMode mode) { themeChoices_.append(mode); });
  layout->addWidget(home_);
  window_->resize(1100, 760);
  window_->show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  EXPECT_TRUE(QTest::qWaitFor([this] { return !state().loading(); }, 10000));
}

ScreenFixture::~ScreenFixture() {
  // The dashboard has to go before the other members: its theme callback appends to themeChoices_,
  // which is declared after window_ and would otherwise be destroyed first.
  window_.reset();
}

void ScreenFixture::unlock(const char* json) {
  state().setSessionToken(QString(64, QLatin1Char('a')));
  state().setStatus(Json::parse(json));
  state().rebuild();
}

void ScreenFixture::openChildView() {
  state().setChildView(true);
  state().rebuild();
}

void ScreenFixture::setWidth(int width) {
  window_->resize(width, window_->height());
  QApplication::processEvents();
}

bool ScreenFixture::shown(const QString& name) const {
  auto* widget = find(name);
  return widget && widget->isVisible();
}

void ScreenFixture::tap(const QString& name) {
  auto* box = find<TappableBox>(name);
  // A failed ASSERT leaves only tap(), so the calling test goes on without the click.
  ASSERT_NE(box, nullptr) << name.toStdString();
  QTest::mouseClick(box, Qt::LeftButton);
}

}  // namespace orvanta::app
