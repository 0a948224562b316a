// Names and texts from outside (programs, linked devices, parents, relay errors) that look like
// markup are shown as the characters they are, wherever the dashboard lists them.
#include <QLabel>
#include <QTest>

#include "app/family/dashboard/kit/elided_label.h"
#include "app/family/dashboard/kit/snack_bar.h"
#include "app/family/dashboard/state/dashboard_controller.h"
#include "tests/app/dashboard_layout/screen_fixture.h"
#include "tests/support/app/run_task.h"

namespace orvanta::app {
namespace {

const QStringList kMarkupNames = {
    QStringLiteral("<b>x</b>.exe"),
    QStringLiteral("<img src=\"file:///tmp/orvanta-nowhere.png\">"),
    QStringLiteral("<a href=\"https://example.com\">Mum</a>"),
    QStringLiteral("&lt;i&gt;Dad&lt;/i&gt;"),
    QStringLiteral("<font color=#ffffff>hidden</font>.exe"),
};

QString fullTextOf(const QLabel* label) {
  if (auto* elided = dynamic_cast<const ElidedLabel*>(label)) return elided->fullText();
  return label->text();
}

QImage renderOf(QLabel* label) {
  return label->grab().toImage();
}

// Every label under `area` that shows `name`: each one plain, and its picture is not what the
// markup would have drawn.
void expectShownLiterally(QWidget* area, const QString& name, const char* place) {
  SCOPED_TRACE(std::string(place) + ": " + name.toStdString());
  ASSERT_NE(area, nullptr);
  int found = 0;
  for (QLabel* label : area->findChildren<QLabel*>()) {
    if (fullTextOf(label) != name || !label->isVisible()) continue;
    ++found;
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    const QImage shown = renderOf(label);
    label->setTextFormat(Qt::RichText);
    const QImage asMarkup = renderOf(label);
    label->setTextFormat(Qt::PlainText);
    EXPECT_NE(shown, asMarkup);
    EXPECT_EQ(renderOf(label), shown);
  }
  EXPECT_GT(found, 0);
}

class OutsideTextTest : public ScreenFixture {};

TEST_F(OutsideTextTest, MarkupInNamesAndMessagesIsShownAsText) {
  Json apps = Json::array();
  for (qsizetype i = 0; i < kMarkupNames.size(); ++i) {
    apps.push_back({{"name", kMarkupNames[i].toStdString()},
                    {"displayName", ""},
                    {"seconds", 60 * (i + 1)},
                    {"ruleMinutes", 30},
                    {"canRestrict", true}});
  }
  Json parents = Json::array();
  for (const QString& name : kMarkupNames) {
    parents.push_back({{"parentId", "0123456789abcdef0123456789abcdef"},
                       {"parentName", name.toStdString()},
                       {"linkedAt", 1741111509120}});
  }
  service_.setDefault("--pairing", {QString::fromStdString(Json{{"parents", parents}}.dump())});
  QList<LinkedRemoteDevice> pcs;
  QList<LinkedAndroidDevice> phones;
  for (qsizetype i = 0; i < kMarkupNames.size(); ++i) {
    pcs.append({QStringLiteral("pc%1").arg(i), kMarkupNames[i], "t", "win_admin_a", 0, false});
    phones.append({QStringLiteral("phone%1").arg(i), kMarkupNames[i], 0, false});
  }
  testing::storeAndLoad(home_->controller().directory(), pcs, phones);
  unlock(Json{{"online", true}, {"pinConfigured", true}, {"apps", apps}}.dump().c_str());

  // The app list.
  state().setSection(WindowsFamilyHomeState::kAppControls);
  state().rebuild();
  QApplication::processEvents();
  for (const QString& name : kMarkupNames)
    expectShownLiterally(find("appControlsSection"), name, "app list");
  // The sidebar.
  for (const QString& name : kMarkupNames)
    expectShownLiterally(find("dashboardSidebar"), name, "sidebar");
  // The parents list, fetched as the section is built.
  state().setSection(2);
  state().rebuild();
  ASSERT_TRUE(QTest::qWaitFor(
      [this] { return find("deviceControlsPage") && find("linkedParent0"); }, 5000));
  for (const QString& name : kMarkupNames)
    expectShownLiterally(find("deviceControlsPage"), name, "parents list");
  // A snack bar with a relay's error text.
  for (const QString& name : kMarkupNames) {
    SnackBar::show(home_, name);
    QApplication::processEvents();
    EXPECT_EQ(SnackBar::shownText(home_), name);
    expectShownLiterally(window_.get(), name, "snack bar");
  }
}

}  // namespace
}  // namespace orvanta::app
