#pragma once

#include <QCoroTask>
#include <QSet>
#include <QString>
#include <cstdint>

namespace orvanta::app {

// The identifiers of the phone's alarms and notifications: all in 0 .. 2^31 - 1.
//   shown ids         0 .. 19999999, from the counter "notif_id_counter"
//   slot ids          20000000 .. 2000000099, handed out by ReminderSlotIds
//   cycle notices     the 120 ids from kCycleIdBase
//   reminder ids      chosen by the screens; the counter and the slot ids step around them
class NotificationIds {
 public:
  static constexpr std::int64_t kShownIdLimit = 20'000'000;
  static constexpr std::int64_t kSlotIdLimit = 2'000'000'100;
  static constexpr int kCycleIdBase = 2'147'483'000;
  static constexpr int kCycleIdCount = 120;

  // A 31-bit id from a text: 32-bit FNV-1a over its UTF-16 code units, low 31 bits.
  static int fnv1a31(const QString& text);
  static int safeNotifId(const QString& text) { return fnv1a31(text); }

  // The slot id the formula gives: (reminder id mod 20000000) x 100 + (slot mod 100).
  static std::int64_t slotIdFormula(std::int64_t reminderId, std::int64_t slot);

  // The next shown id: the stored counter (absent counts as 1000) plus one, modulo 20000000,
  // stepping over `taken` ids; the counter is written back.
  static QCoro::Task<int> nextBaseId(QSet<std::int64_t> taken = {});

  // The id as the platform takes it; ArgumentError outside 0 .. 2^31 - 1.
  static int platformId(std::int64_t id);
};

}  // namespace orvanta::app
