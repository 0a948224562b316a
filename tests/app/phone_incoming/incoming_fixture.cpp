#include "tests/app/phone_incoming/incoming_fixture.h"

#include "app/family/family_db.h"
#include "app/services/database_helper.h"
#include "app/support/legacy_preferences.h"
#include "tests/support/app/run_task.h"

namespace orvanta::testing {

IncomingTest::IncomingTest() {
  // The native side of a child phone that has nothing to report unless a test says so.
  host_.answer(kFlashlight, "startAppBlockerService", nullptr);
  host_.answer(kFlashlight, "syncAppSuspension", nullptr);
}

void IncomingTest::connectAsChild() {
  becomeChild();
  ASSERT_TRUE(connect());
  ASSERT_EQ(framesOf(1, 1).size(), 1);
  registerFrames_ = 1;
  changed_.clear();
}

void IncomingTest::connectAsParent() {
  becomeParent();
  ASSERT_TRUE(connect());
  registerFrames_ =
      1 +
      2 * static_cast<int>(runTask(app::DatabaseHelper::instance().getChildDevices(false)).size());
  ASSERT_EQ(framesOf(1, registerFrames_).size(), registerFrames_);
  changed_.clear();
}

void IncomingTest::handle(const app::Json& message, std::optional<QString> verifiedPushRecipient) {
  runTask(probe_.handle(QString::fromStdString(message.dump()), std::move(verifiedPushRecipient)));
}

void IncomingTest::handleRaw(const QString& raw) {
  runTask(probe_.handle(raw));
}

std::vector<app::Json> IncomingTest::rows(const std::string& sql) {
  return runTask(app::FamilyDb::instance().database())->rawQuery(sql);
}

std::vector<app::Json> IncomingTest::events() {
  return rows("SELECT event_type, title, subtitle FROM family_events ORDER BY id");
}

QList<app::Json> IncomingTest::sentFrames(int count) {
  const QList<app::Json> frames = framesOf(1, registerFrames_ + count);
  return frames.mid(registerFrames_);
}

app::Json IncomingTest::pref(const QString& key) {
  return app::LegacyPreferences::get(key).value_or(app::Json());
}

void IncomingTest::linkParent(const QString& parentId) {
  const app::Json parents = {
      {{"parentId", parentId.toStdString()}, {"parentName", "Mum"}, {"linkedAt", 1}}};
  app::LegacyPreferences::setString("family_linked_parents_v1",
                                    QString::fromStdString(parents.dump()));
}

}  // namespace orvanta::testing
