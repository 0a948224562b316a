#include <gtest/gtest.h>

#include <QDateTime>

#include "app/services/child_device.h"
#include "app/services/health_log_rows.h"
#include "app/services/notification_entry.h"
#include "app/services/place_rows.h"
#include "app/support/app_errors.h"

namespace orvanta::app {
namespace {

const std::int64_t kAt = QDateTime(QDate(2026, 3, 1), QTime(18, 5, 9, 250)).toMSecsSinceEpoch();

TEST(RowFormatsTest, ColumnsInOrder) {
  const struct {
    const char* name;
    Json row;
    const char* expected;
  } cases[] = {
      {"child device",
       ChildDevice{std::nullopt, "Kid", "tok", "+100", true, 5, std::nullopt}.toMap(),
       R"({"id":null,"name":"Kid","token":"tok","phone":"+100","is_expired":1,"created_at":5,"updated_at":null})"},
      {"water", WaterEntry{3, kAt, 250}.toDbMap(),
       R"({"id":3,"at":"2026-03-01T18:05:09.250","ml":250})"},
      {"weight", WeightEntry{std::nullopt, kAt, 61.5, std::nullopt}.toDbMap(),
       R"({"id":null,"at":"2026-03-01T18:05:09.250","weightKg":61.5,"bodyFatPct":null})"},
      {"contact", EmergencyContact{7, "Gran", "+200"}.toMap(),
       R"({"id":7,"name":"Gran","phoneNumber":"+200"})"},
      {"place", Place{9, "Home", "1 Lane", 51.5, -0.25}.toDbMap(),
       R"({"label":"Home","address":"1 Lane","lat":51.5,"lng":-0.25})"},
      {"travel",
       TravelRecord{std::nullopt, "A", "B", "bus", "2026-03-01T08:00:00.000", true}.toDbMap(),
       R"({"from_loc":"A","to_loc":"B","vehicle":"bus","date_time":"2026-03-01T08:00:00.000","reached":1})"},
      {"notification", NotificationEntry{std::nullopt, "T", "B", std::nullopt, 42}.toMap(),
       R"({"id":null,"title":"T","body":"B","dataJson":null,"receivedAt":42})"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.row.dump(), c.expected) << c.name;
}

TEST(RowFormatsTest, RowsReadBackEqual) {
  const WaterEntry water{3, kAt, 250};
  EXPECT_EQ(WaterEntry::fromDbMap(water.toDbMap()), water);
  const WeightEntry weight{4, kAt, 61.5, 20.25};
  EXPECT_EQ(WeightEntry::fromDbMap(weight.toDbMap()), weight);
  const EmergencyContact contact{7, "Gran", "+200"};
  EXPECT_EQ(EmergencyContact::fromMap(contact.toMap()), contact);
}

TEST(RowFormatsTest, NotificationRowReader) {
  const auto entry = NotificationEntry::fromMap(Json{{"id", nullptr},
                                                     {"title", nullptr},
                                                     {"body", "b"},
                                                     {"dataJson", nullptr},
                                                     {"receivedAt", nullptr}},
                                                99);
  EXPECT_EQ(entry, (NotificationEntry{std::nullopt, "", "b", std::nullopt, 99}));
  EXPECT_EQ(
      NotificationEntry::fromMap(
          Json{{"id", 2}, {"title", "t"}, {"body", "b"}, {"dataJson", "{}"}, {"receivedAt", 5}},
          99),
      (NotificationEntry{2, "t", "b", QStringLiteral("{}"), 5}));
  EXPECT_THROW(NotificationEntry::fromMap(Json{{"title", 5}}, 99), FormatError);
  EXPECT_THROW(NotificationEntry::fromMap(Json{{"receivedAt", "soon"}}, 99), FormatError);
}

TEST(RowFormatsTest, NotificationFromPushMessage) {
  const struct {
    const char* name;
    RemotePushMessage message;
    NotificationEntry expected;
  } cases[] = {
      {"notification part",
       {QStringLiteral("Hello"), QStringLiteral("World"), Json{{"title", "x"}, {"k", "v"}}},
       {std::nullopt, "Hello", "World", QStringLiteral(R"({"title":"x","k":"v"})"), 7}},
      {"data only",
       {std::nullopt, std::nullopt, Json{{"title", "DT"}, {"body", "DB"}}},
       {std::nullopt, "DT", "DB", QStringLiteral(R"({"title":"DT","body":"DB"})"), 7}},
      {"nothing",
       {std::nullopt, std::nullopt, Json{{"k", "v"}}},
       {std::nullopt, "", "", QStringLiteral(R"({"k":"v"})"), 7}},
      {"empty data",
       {std::nullopt, std::nullopt, Json::object()},
       {std::nullopt, "", "", std::nullopt, 7}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(NotificationEntry::fromRemoteMessage(c.message, 7), c.expected) << c.name;
}

}  // namespace
}  // namespace orvanta::app
