// The dashboard's shared readers of the status and its panels and cards, on the offscreen
// platform.
#include <gtest/gtest.h>

#include <QLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include "app/family/dashboard/kit/daily_quota_banner.h"
#include "app/family/dashboard/kit/dashboard_panel.h"
#include "app/family/dashboard/kit/desktop_card.h"
#include "app/family/dashboard/kit/desktop_kill_switch_button.h"
#include "app/family/dashboard/kit/download_button.h"
#include "app/family/dashboard/kit/elided_label.h"
#include "app/family/dashboard/kit/family_theme.h"
#include "app/family/dashboard/state/windows_family_home_state.h"
#include "tests/support/app/widget_application.h"

namespace orvanta::testing {
namespace {

using app::DailyQuotaBanner;
using app::FamilyTheme;
using app::Json;
using app::WindowsFamilyHomeState;

class Widgets : public ::testing::Test {
 protected:
  // These widgets need an application object but no service or controller, so the fixture stops
  // there.
  void SetUp() override { ensureWidgetApplication(); }
  const app::FamilyColors& colors() const { return FamilyTheme::instance().colors(); }
};

TEST_F(Widgets, DurationsNameEachNonZeroPart) {
  // Parts that are zero are left out: 3661 is 3600 + 60 + 1 and names three parts, while 90000 is
  // 86400 + 3600 and names only the day and the hour. Fractions are cut and not rounded, so 59.9
  // stays 59. Null, a number given as a string and a negative value all give "0 sec".
  const std::pair<Json, const char*> cases[] = {
      {0, "0 sec"},
      {60, "1 min"},
      {3661, "1 hr 1 min 1 sec"},
      {90000, "1 d 1 hr"},
      {86400, "1 d"},
      {59.9, "59 sec"},
      {nullptr, "0 sec"},
      {"300", "0 sec"},
      {-5, "0 sec"},
      {7325, "2 hr 2 min 5 sec"},
  };
  for (const auto& [seconds, text] : cases) {
    EXPECT_EQ(WindowsFamilyHomeState::duration(seconds), text) << seconds.dump();
  }
}

TEST_F(Widgets, AppTitlesPreferTheTableThenTheDisplayName) {
  // The order is the table of known programs, then the trimmed display name, then the program
  // name, and "App" when there is nothing. The table ignores case and wins even over a display
  // name, as the first row shows. A blank or null display name counts as missing.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"name":"VLC.exe","displayName":"Other"})", "VLC media player"},
      {R"({"name":"Brindle_App.EXE"})", "Orvanta Nest"},
      {R"({"name":"explorer.exe","displayName":""})", "File Explorer"},
      {R"({"name":"vuvozevozezidivedi.tmp"})", "Orvanta Nest Setup"},
      {R"({"name":"Game.exe","displayName":"  Star Game \t"})", "Star Game"},
      {R"({"name":"Game.exe","displayName":"   "})", "Game.exe"},
      {R"({"name":"Game.exe","displayName":null})", "Game.exe"},
      {R"({"displayName":"Notes"})", "Notes"},
      {R"({})", "App"},
  };
  for (const auto& [row, title] : cases) {
    EXPECT_EQ(WindowsFamilyHomeState::appTitle(Json::parse(row)), title) << row;
  }
}

TEST_F(Widgets, RowsAreTheMapsOfAList) {
  WindowsFamilyHomeState state;
  // Of the five entries just the two objects count, so index 1 is "b", the last entry of the list.
  // A value that is an object instead of a list gives no rows, the same as a missing key.
  state.setStatus(Json::parse(R"({"apps":[{"name":"a"},2,"x",null,{"name":"b"}],"history":{}})"));
  ASSERT_EQ(state.rows("apps").size(), 2);
  EXPECT_EQ(state.rows("apps")[1]["name"], "b");
  EXPECT_TRUE(state.rows("history").isEmpty());
  EXPECT_TRUE(state.rows("missing").isEmpty());
}

TEST_F(Widgets, QuotaBannerTextsAndColoursAtBelowAndAboveTheLimit) {
  struct Case {
    std::int64_t used, limit;
    bool defaultLimit;
    const char* text;
    bool reached;
    int barPercent;
  };
  // A limit of zero or less stands for the full day of 1440 minutes. Reaching the limit exactly
  // already counts as reached. The text keeps the real use, so 1565 reads 26h 5m, but the bar
  // stops at 100. Percentages are cut: 95 of 1440 is 6.59 and gives 6, and 1439 of 1440 gives 99,
  // so the bar is not full too early.
  const Case cases[] = {
      {95, 0, true, "Used: 1h 35m / Allowed: 24h 0m (24h default)", false, 6},
      {0, -5, false, "Used: 0h 0m / Allowed: 24h 0m", false, 0},
      {1439, 1440, false, "Used: 23h 59m / Allowed: 24h 0m", false, 99},
      {1440, 1440, false, "Used: 24h 0m / Allowed: 24h 0m", true, 100},
      {1565, 1440, false, "Used: 26h 5m / Allowed: 24h 0m", true, 100},
      {30, 30, false, "Used: 0h 30m / Allowed: 0h 30m", true, 100},
  };
  for (const Case& c : cases) {
    DailyQuotaBanner banner(c.used, c.limit, c.defaultLimit, [] {});
    auto* usage = banner.findChild<QLabel*>("quotaUsage");
    auto* bar = banner.findChild<QProgressBar*>("quotaProgress");
    ASSERT_TRUE(usage && bar);
    EXPECT_EQ(usage->text(), c.text);
    // Scaled by the bar's own maximum, so the check does not depend on the range the bar uses.
    EXPECT_EQ(bar->value() * 100 / bar->maximum(), c.barPercent) << c.text;
    EXPECT_EQ(bar->height(), 7);
    const QColor expectedText = c.reached ? colors().error : colors().onSurfaceVariant;
    EXPECT_EQ(usage->palette().color(QPalette::WindowText), expectedText) << c.text;
    EXPECT_EQ(banner.outline(), c.reached ? colors().error : colors().outlineVariant) << c.text;
    // rgb() leaves out the alpha value, so the fill may be a translucent tint of the colour and
    // still match.
    EXPECT_EQ(banner.fill().rgb(), c.reached ? colors().error.rgb() : colors().surface.rgb());
    EXPECT_EQ(
        bar->styleSheet().contains(app::styleColor(c.reached ? colors().error : colors().primary)),
        true);
  }
}

TEST_F(Widgets, QuotaBannerButtonsFollowTheLimitAndTheCallbacks) {
  int edits = 0;
  int additions = 0;
  // A limit of 0 means none has been set, hence "Set Limit"; the banner with 120 below says
  // "Update Limit".
  DailyQuotaBanner withAdd(
      10, 0, true, [&] { ++edits; }, [&] { ++additions; });
  auto* add = withAdd.findChild<QPushButton*>("quotaAdd15");
  auto* edit = withAdd.findChild<QPushButton*>("quotaEdit");
  ASSERT_TRUE(add && edit);
  EXPECT_EQ(add->text(), "+15 min");
  EXPECT_EQ(edit->text(), "Set Limit");
  QTest::mouseClick(add, Qt::LeftButton);
  QTest::mouseClick(edit, Qt::LeftButton);
  // One click on each button and one call of each callback shows that the two are not swapped or
  // both fired.
  EXPECT_EQ(additions, 1);
  EXPECT_EQ(edits, 1);

  DailyQuotaBanner withoutAdd(10, 120, false, [&] { ++edits; });
  // Without the second callback the button is not created at all, instead of being shown disabled.
  EXPECT_EQ(withoutAdd.findChild<QPushButton*>("quotaAdd15"), nullptr);
  EXPECT_EQ(withoutAdd.findChild<QPushButton*>("quotaEdit")->text(), "Update Limit");
}

TEST_F(Widgets, KillSwitchButtonIsEnabledExactlyWithACallback) {
  int presses = 0;
  for (bool locked : {false, true}) {
    // The locked flag changes only the text. Whether the button can be pressed depends on the
    // callback alone, so a locked one stays usable for undoing the lock.
    app::DesktopKillSwitchButton idle(locked);
    EXPECT_FALSE(idle.isEnabled());
    EXPECT_EQ(idle.text(), locked ? "Locked until midnight" : "Kill switch");
    app::DesktopKillSwitchButton active(locked, [&] { ++presses; });
    EXPECT_TRUE(active.isEnabled());
    QTest::mouseClick(&active, Qt::LeftButton);
  }
  // One press for each value of locked; the idle buttons add none.
  EXPECT_EQ(presses, 2);
}

TEST_F(Widgets, PanelPutsTheGapOnlyAfterATitle) {
  // spacerItem() is null for items that hold a widget or a layout, so this counts just the gaps.
  auto spacers = [](const QWidget& panel) {
    int count = 0;
    for (int i = 0; i < panel.layout()->count(); ++i)
      count += panel.layout()->itemAt(i)->spacerItem() != nullptr;
    return count;
  };
  app::DashboardPanel subtitleOnly(std::nullopt, QStringLiteral("Muted"), new QWidget);
  // The two items are the subtitle and the content.
  EXPECT_EQ(subtitleOnly.layout()->count(), 2);
  EXPECT_EQ(spacers(subtitleOnly), 0);
  EXPECT_EQ(subtitleOnly.findChild<QLabel*>("panelTitle"), nullptr);
  app::DashboardPanel titled(QStringLiteral("Apps"), QStringLiteral("Today"), new QWidget);
  // The title and one gap join the subtitle and the content, which makes four.
  EXPECT_EQ(titled.layout()->count(), 4);
  EXPECT_EQ(spacers(titled), 1);
  EXPECT_TRUE(titled.findChild<QLabel*>("panelTitle")->font().bold());
}

TEST_F(Widgets, StatCardCutsLongTextsWithAnEllipsis) {
  const QString longLabel = QStringLiteral("Screen time on every device of this family today");
  app::DesktopStatCard card(app::Glyph::Apps, longLabel,
                            QStringLiteral("12 hr 34 min 56 sec and more"), colors().primary);
  // The labels get their real width only when the card is laid out, so the card is shown before
  // the texts are read.
  card.show();
  EXPECT_EQ(card.width(), app::DesktopStatCard::kWidth);
  for (const char* name : {"statLabel", "statValue"}) {
    auto* label = card.findChild<app::ElidedLabel*>(name);
    ASSERT_TRUE(label);
    // text() is what is drawn, ending in the single ellipsis character U+2026. The uncut string
    // stays available through fullText(), checked below.
    EXPECT_TRUE(label->text().endsWith(QChar(0x2026))) << label->text().toStdString();
    EXPECT_LT(label->fontMetrics().horizontalAdvance(label->text()), card.width());
  }
  EXPECT_EQ(card.findChild<app::ElidedLabel*>("statLabel")->fullText(), longLabel);
  app::DesktopStatCard shortCard(app::Glyph::Apps, "Apps", "3", colors().primary);
  shortCard.show();
  // A text that fits is left as it is, with no ellipsis.
  EXPECT_EQ(shortCard.findChild<app::ElidedLabel*>("statValue")->text(), "3");
}

TEST_F(Widgets, CardAndDownloadButtonShowTheirTexts) {
  app::DesktopCard card(QStringLiteral("Location"), new QWidget);
  EXPECT_EQ(card.findChild<QLabel*>("cardTitle")->text(), "Location");
  EXPECT_EQ(card.layout()->contentsMargins(), QMargins(18, 18, 18, 18));
  EXPECT_EQ(card.layout()->spacing(), 12);
  // The platform name is put into the sentence as given, so "Android" ends up at the end of the
  // text.
  app::OrvantaNestDownloadButton download(QStringLiteral("Android"));
  EXPECT_EQ(download.text(), "Download Orvanta Nest for Android");
}

}  // namespace
}  // namespace orvanta::testing
