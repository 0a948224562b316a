#include <gtest/gtest.h>

#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>

#include "app/family/dashboard/kit/elided_label.h"
#include "app/family/dashboard/kit/family_theme.h"
#include "app/family/remote/map/map_view.h"
#include "app/family/remote/phone/phone_location_tab.h"
#include "app/family/remote/phone/phone_medicine_tab.h"
#include "app/family/remote/phone/phone_websites_tab.h"
#include "tests/app/remote_map/tile_peer.h"
#include "tests/app/remote_phone/phone_on_relay_fixture.h"
#include "tests/support/app/widget_application.h"

namespace orvanta::testing {
namespace {

using app::Json;

template <typename T>
QStringList texts(const QWidget& root, const char* name) {
  QStringList found;
  for (const T* widget : root.findChildren<T*>(QLatin1String(name))) {
    if constexpr (std::is_same_v<T, app::ElidedLabel>)
      found.append(widget->fullText());
    else
      found.append(widget->text());
  }
  return found;
}

class PhoneTabsTest : public PhoneOnRelayTest {
 protected:
  // Widgets need the application before the fixture's peers start.
  static void SetUpTestSuite() { ensureWidgetApplication(); }
};

TEST_F(PhoneTabsTest, WebsitesListBlockedFirstPageByTenAndBlockWhatWasTyped) {
  auto& state = show(phone_);
  app::PhoneWebsitesTab tab(state);
  tab.resize(700, 700);
  EXPECT_FALSE(tab.findChild<QLabel*>("websitesEmpty")->isHidden());
  state.updateFields([](app::PhoneViewFields& f) {
    f.blockedWebsites = {"zeta.example", "alpha.example"};
    f.recentWebsites = Json::array({{{"domain", "zeta.example"}, {"timestamp", "0"}}});
    for (int i = 0; i < 24; ++i)
      f.recentWebsites.push_back(
          {{"domain", "site" + std::to_string(i) + ".example"}, {"timestamp", "word"}});
  });
  EXPECT_TRUE(tab.findChild<QLabel*>("websitesEmpty")->isHidden());
  QStringList domains = texts<app::ElidedLabel>(tab, "websiteDomain");
  ASSERT_EQ(domains.size(), 10);
  EXPECT_EQ(domains.mid(0, 3), (QStringList{"alpha.example", "zeta.example", "site0.example"}));
  EXPECT_EQ(texts<QLabel>(tab, "blockedChip"), (QStringList{"Blocked", "Blocked"}));
  EXPECT_EQ(texts<QLabel>(tab, "websiteTime").size(), 8) << "blocked rows have no time line";
  EXPECT_EQ(texts<QPushButton>(tab, "websiteToggle").mid(0, 3),
            (QStringList{"Unblock", "Unblock", "Block"}));
  auto* more = tab.findChild<QPushButton*>("loadMoreSites");
  ASSERT_NE(more, nullptr);
  EXPECT_EQ(more->text(), QStringLiteral("Showing 10 of 26 • Load 10 more"));
  more->click();
  QApplication::processEvents();
  EXPECT_EQ(texts<app::ElidedLabel>(tab, "websiteDomain").size(), 20);
  // Scrolling to the list's end loads the rest.
  tab.show();
  QApplication::processEvents();
  QScrollBar* bar = tab.findChild<QScrollArea*>("websiteList")->verticalScrollBar();
  ASSERT_GT(bar->maximum(), 0);
  bar->setValue(bar->maximum());
  QApplication::processEvents();
  EXPECT_EQ(texts<app::ElidedLabel>(tab, "websiteDomain").size(), 26);
  EXPECT_EQ(tab.findChild<QPushButton*>("loadMoreSites"), nullptr);

  auto* field = tab.findChild<QLineEdit*>("domainField");
  auto* block = tab.findChild<QPushButton*>("blockDomainButton");
  field->setText(QStringLiteral("  Example.COM  "));
  block->click();
  EXPECT_TRUE(field->text().isEmpty());
  EXPECT_TRUE(state.fields().blockedWebsites.contains("example.com"));
  EXPECT_EQ(texts<app::ElidedLabel>(tab, "websiteDomain")[0], "alpha.example");
  EXPECT_EQ(texts<app::ElidedLabel>(tab, "websiteDomain")[1], "example.com");
  field->setText(QStringLiteral("orvanta-nest.example"));
  block->click();
  EXPECT_EQ(field->text(), "orvanta-nest.example") << "a refused domain stays in the field";
  EXPECT_EQ(snacks_.last(), "System domain cannot be blocked or displayed.");
}

TEST_F(PhoneTabsTest, MedicineCardsUseTheErrorColoursForLowStock) {
  auto& state = show(phone_);
  app::PhoneMedicineTab tab(state);
  tab.resize(700, 600);
  EXPECT_EQ(texts<QLabel>(tab, "medicineEmpty"), QStringList{"No medicine data synced yet."});
  state.updateFields([](app::PhoneViewFields& f) {
    f.medicines = Json::array({{{"name", "Iron"}, {"totalQty", 2}, {"takenQty", 8}},
                               {{"name", "Vitamin"}, {"totalQty", 3}, {"takenQty", 1}}});
  });
  EXPECT_TRUE(texts<QLabel>(tab, "medicineEmpty").isEmpty());
  EXPECT_NE(tab.findChild<QWidget*>("medicineChart"), nullptr);
  const auto* low = tab.findChild<QWidget*>("medicineCardLow");
  const auto* normal = tab.findChild<QWidget*>("medicineCard");
  ASSERT_NE(low, nullptr);
  ASSERT_NE(normal, nullptr);
  const app::FamilyColors& c = app::FamilyTheme::instance().colors();
  const auto* lowPercent = low->findChild<QLabel*>("medicinePercent");
  const auto* normalPercent = normal->findChild<QLabel*>("medicinePercent");
  EXPECT_EQ(lowPercent->text(), "20% left");
  EXPECT_EQ(normalPercent->text(), "75% left");
  EXPECT_EQ(lowPercent->palette().color(QPalette::WindowText), c.error);
  EXPECT_EQ(normalPercent->palette().color(QPalette::WindowText), c.primary);
  EXPECT_EQ(low->findChild<QLabel*>("medicineLine")->text(),
            QStringLiteral("Dose: 1 pill • Left: 2 • Taken: 8 pill(s)"));
}

class PhoneLocationTabTest : public PhoneTabsTest {
 protected:
  std::unique_ptr<app::PhoneLocationTab> tab(app::WindowsAndroidControlViewState& state) {
    auto made = std::make_unique<app::PhoneLocationTab>(
        state, app::TileServerSettings{tiles_.urlTemplate(), QString()});
    made->resize(600, 420);
    made->show();
    return made;
  }
  // Paints until every wanted tile has come or failed, then once more.
  static QImage settled(app::MapView& map) {
    map.grab();
    EXPECT_TRUE(QTest::qWaitFor([&] { return map.tiles().pending() == 0; }, 10000));
    return map.grab().toImage();
  }
  // How many pixels of exactly `colour` lie in `area` of `image`.
  static int pixelsOf(const QImage& image, const QRect& area, const QColor& colour) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x)
        if (image.valid(x, y) && image.pixelColor(x, y).rgb() == colour.rgb()) ++count;
    return count;
  }

  TilePeer tiles_;
};

TEST_F(PhoneLocationTabTest, WithoutPositionOrZonesTheMapShowsTheDefaultRegion) {
  auto& state = show(phone_);
  auto shown = tab(state);
  EXPECT_NEAR(shown->map().centre().lat, 20.5937, 1e-9);
  EXPECT_NEAR(shown->map().centre().lng, 78.9629, 1e-9);
  EXPECT_EQ(shown->map().zoom(), 4);
  EXPECT_EQ(shown->map().height(), app::PhoneLocationTab::kMapHeight);
  EXPECT_EQ(texts<QLabel>(*shown, "cardTitle"),
            QStringList{"Device Street View Map & Safe Zones (0)"});
  EXPECT_EQ(texts<QLabel>(*shown, "locationLine"),
            QStringList{"No location received yet. Click Sync Now or Request Location."});
}

TEST_F(PhoneLocationTabTest, ZonesAndThePhoneAreDrawnInTheirColours) {
  auto& state = show(phone_);
  state.updateFields([](app::PhoneViewFields& f) {
    f.lat = 48.137;
    f.lng = 11.575;
    f.safeZones = Json::array({
        {{"name", "Home"}, {"lat", 48.139}, {"lng", 11.570}, {"radiusM", 200}},
        {{"lat", 48.134}, {"lng", 11.580}},
        {{"name", "Off"}, {"lat", 48.137}, {"lng", 11.575}, {"enabled", false}},
    });
  });
  auto shown = tab(state);
  EXPECT_EQ(shown->map().zoom(), 15);
  EXPECT_EQ(texts<QLabel>(*shown, "cardTitle"),
            QStringList{"Device Street View Map & Safe Zones (2)"});
  EXPECT_EQ(texts<QLabel>(*shown, "locationLine"), QStringList{"Coordinates: 48.13700, 11.57500"});

  const app::FamilyColors& c = app::FamilyTheme::instance().colors();
  app::MapView& map = shown->map();
  const QImage image = settled(map);
  // Inside the first circle, beside its marker: the tile's colour under the zone's tint.
  const QPointF home = map.widgetPoint({48.139, 11.570});
  const QPoint inCircle = (home + QPointF(24, 0)).toPoint();
  const app::TileIndex tile = app::mapTileAt(map.geoPointAt(inCircle), 15);
  const QColor under = TilePeer::colourOf(tile);
  const QColor seen = image.pixelColor(inCircle);
  EXPECT_NEAR(seen.red(), under.red() * 0.82 + c.primary.red() * 0.18, 3);
  EXPECT_NEAR(seen.blue(), under.blue() * 0.82 + c.primary.blue() * 0.18, 3);
  EXPECT_GT(pixelsOf(image, QRect(home.toPoint() - QPoint(16, 16), QSize(32, 32)), c.primary), 20)
      << "the zone's shield";
  // The pin stands on the phone's point in the tertiary colour, in the error colour during a
  // fall alert.
  const QPoint phone = map.widgetPoint({48.137, 11.575}).toPoint();
  const QRect pinArea(phone - QPoint(21, 42), QSize(42, 42));
  const QColor pin = c.tertiary.isValid() ? c.tertiary : c.secondary;
  EXPECT_GT(pixelsOf(image, pinArea, pin), 20);
  EXPECT_EQ(pixelsOf(image, pinArea, c.error), 0);
  state.updateFields([](app::PhoneViewFields& f) { f.fallAlert = true; });
  const QImage alerted = map.grab().toImage();
  EXPECT_GT(pixelsOf(alerted, pinArea, c.error), 20);
  EXPECT_EQ(pixelsOf(alerted, pinArea, pin), 0);

  // The zone markers name their zones.
  QHelpEvent help(QEvent::ToolTip, home.toPoint(), map.mapToGlobal(home.toPoint()));
  QApplication::sendEvent(&map, &help);
  EXPECT_EQ(QToolTip::text(), "Home (200m)");
  const QPoint second = map.widgetPoint({48.134, 11.580}).toPoint();
  QHelpEvent help2(QEvent::ToolTip, second, map.mapToGlobal(second));
  QApplication::sendEvent(&map, &help2);
  EXPECT_EQ(QToolTip::text(), "Safe Zone (150m)");

  // A later position moves the map.
  emit state.mapMoveRequested(48.2, 11.6, 15);
  EXPECT_NEAR(map.centre().lat, 48.2, 1e-9);
}

}  // namespace
}  // namespace orvanta::testing
