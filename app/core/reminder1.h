#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <cstdint>

namespace orvanta::app {

// The simpler reminder record, kept in a list of its own under "reminders2".
struct Reminder1 {
  std::int64_t id = 0;
  QDateTime dateTime{};
  QString text{};
  QString nameid{};
  QString compuser{};
  QString pending{};
  QString frequencyreminder{};

  QString toJson() const;
  // FormatError unless the text is an object with an integer id and texts for the rest.
  static Reminder1 fromJson(const QString& text);

  bool operator==(const Reminder1&) const = default;
};

// The in-memory list of simple reminders and its stored copy.
class SimpleReminders {
 public:
  static constexpr const char* kKey = "reminders2";

  static QList<Reminder1>& reminders1();
  // Replaces the list with the stored one; on any failure the list stays and the log says why.
  static void getReminders();
  static void saveReminders1();
};

}  // namespace orvanta::app
