#include "app/family/remote/phone/phone_tab_values.h"

#include <gtest/gtest.h>

#include <ctime>

namespace orvanta::testing {
namespace {

using app::Json;

TEST(PhoneTabValuesTest, SiteTimesShowTheLocalClockOrTheTextAsItStands) {
  qputenv("TZ", "UTC");
  tzset();
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"0", "12:00 AM"},          {"43200000", "12:00 PM"},
      {"47820000", "1:17 PM"},    {"2026-03-04T09:05:00Z", "9:05 AM"},
      {"yesterday", "yesterday"}, {"", ""},
  };
  for (const auto& [text, shown] : cases)
    EXPECT_EQ(app::fmtSiteTime(QString::fromUtf8(text)), QString::fromUtf8(shown)) << text;
}

TEST(PhoneTabValuesTest, WebsitesListBlockedDomainsFirstOnceAndNoVisitBeyondThe50th) {
  app::PhoneViewFields f;
  f.blockedWebsites = {"zeta.example", "alpha.example"};
  f.recentWebsites = Json::array({{{"domain", "news.example"}, {"timestamp", "0"}},
                                  {{"domain", "zeta.example"}, {"timestamp", "5"}}});
  for (int i = 0; i < 60; ++i)
    f.recentWebsites.push_back({{"domain", "site" + std::to_string(i) + ".example"}});
  const QList<app::WebsiteEntry> entries = app::websiteEntries(f);
  ASSERT_EQ(entries.size(), 2 + 1 + 48);
  EXPECT_EQ(entries[0], (app::WebsiteEntry{"alpha.example", "", true}));
  EXPECT_EQ(entries[1], (app::WebsiteEntry{"zeta.example", "", true}));
  EXPECT_EQ(entries[2], (app::WebsiteEntry{"news.example", "0", false}));
  EXPECT_EQ(entries.last().domain, "site47.example") << "the 50th visit is the last listed";
}

TEST(PhoneTabValuesTest, MedicineCardsShowStockTakenShareAndDose) {
  struct Case {
    Json medicine;
    double left, taken;
    bool low;
    const char* line;
    const char* percent;
  };
  const std::vector<Case> cases = {
      {{{"name", "Iron"}, {"totalQty", 2}, {"takenQty", 8}},
       2,
       8,
       true,
       "Dose: 1 pill • Left: 2 • Taken: 8 pill(s)",
       "20% left"},
      {{{"totalQty", 3}, {"takenQty", 1}, {"unit", "tablet"}, {"dosePerIntake", 2}},
       3,
       1,
       false,
       "Dose: 2 tablet • Left: 3 • Taken: 1 tablet(s)",
       "75% left"},
      {{{"name", "Plain"}}, 0, 0, true, "Dose: 1 pill • Left: 0 • Taken: 0 pill(s)", "0% left"},
      {{{"remainingQty", 7.9}, {"taken", 0.5}, {"times", "08:00, 20:00"}},
       7.9,
       0.5,
       false,
       "Times: 08:00, 20:00 • Left: 7 • Taken: 0 pill(s)",
       "94% left"},
      {{{"stock", 1}, {"times", ""}},
       1,
       0,
       true,
       "Dose: 1 pill • Left: 1 • Taken: 0 pill(s)",
       "100% left"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.medicine.dump());
    const app::MedicineCard card = app::medicineCard(c.medicine);
    EXPECT_DOUBLE_EQ(card.left, c.left);
    EXPECT_DOUBLE_EQ(card.taken, c.taken);
    EXPECT_EQ(card.lowStock, c.low);
    EXPECT_EQ(card.line, QString::fromUtf8(c.line));
    EXPECT_EQ(card.percentText, QString::fromUtf8(c.percent));
  }
}

TEST(PhoneTabValuesTest, OnlyEnabledZonesWithNumericCoordinatesAreShown) {
  const Json zones = Json::array({
      {{"name", "Home"}, {"lat", 1.5}, {"lng", 2.5}, {"radiusM", 200}},
      {{"name", "Off"}, {"lat", 1}, {"lng", 2}, {"enabled", false}},
      {{"name", "School"}, {"lat", 3}, {"lng", 4}, {"enabled", true}},
      {{"lat", "3"}, {"lng", 4}},
      {{"name", "No lng"}, {"lat", 3}},
      {{"lat", 5}, {"lng", 6}, {"radiusM", 75.5}},
  });
  const QList<app::SafeZone> shown = app::shownSafeZones(zones);
  ASSERT_EQ(shown.size(), 3);
  EXPECT_EQ(shown[0].tooltip, "Home (200m)");
  EXPECT_DOUBLE_EQ(shown[0].radiusM, 200);
  EXPECT_EQ(shown[1].tooltip, "School (150m)");
  EXPECT_DOUBLE_EQ(shown[1].radiusM, 150);
  EXPECT_EQ(shown[2].tooltip, "Safe Zone (75.5m)");
  EXPECT_DOUBLE_EQ(shown[2].lat, 5);
  EXPECT_TRUE(app::shownSafeZones(Json::object()).isEmpty());
}

}  // namespace
}  // namespace orvanta::testing
