#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <cstdint>

#include "app/core/health_reminder.h"

namespace orvanta::app {

// The reminder lists the screens keep: JSON texts under "brindle_reminders" (the user's list)
// and "brindle_health_reminders". Every operation re-reads the store first, since an alarm may
// have changed it from its own context. One entry that does not parse fails the whole
// operation (FormatError) and nothing is written.
class HealthReminderLists {
 public:
  static constexpr const char* kUserList = "brindle_reminders";
  static constexpr const char* kHealthList = "brindle_health_reminders";

  static QList<HealthReminder> parse(const QStringList& texts);
  static QStringList texts(const QList<HealthReminder>& reminders);
  // The ids of every reminder in both lists; entries that do not parse are left out.
  static QSet<std::int64_t> listedIds();

  // Replaces the entry with the reminder's id, or appends the reminder.
  static void persistIntoUserList(const HealthReminder& reminder);
  // Moves a reminder that is due by one step of its rule and writes it back with its alarm
  // records; nothing happens when it is not due or its series has ended.
  static void advanceAndPersistById(std::int64_t reminderId,
                                    const QString& userIdKey = QLatin1String(kUserList));
};

}  // namespace orvanta::app
