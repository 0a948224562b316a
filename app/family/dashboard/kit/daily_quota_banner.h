// The day's screen time against the daily limit, with the buttons that change the limit.
#pragma once

#include <cstdint>
#include <functional>

#include "app/family/dashboard/kit/outlined_box.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace orvanta::app {

class DailyQuotaBanner : public OutlinedBox {
 public:
  // `onAdd15` empty: no "+15 min" button.
  DailyQuotaBanner(std::int64_t usedMinutes, std::int64_t dailyLimitMinutes, bool defaultLimit,
                   std::function<void()> onEdit, std::function<void()> onAdd15 = {},
                   QWidget* parent = nullptr);

  // A limit below 1 counts as 1440.
  static std::int64_t effectiveLimit(std::int64_t dailyLimitMinutes);
  static bool reached(std::int64_t usedMinutes, std::int64_t dailyLimitMinutes);
  // "Used: 1h 35m / Allowed: 24h 0m", with " (24h default)" for the default limit.
  static QString usageText(std::int64_t usedMinutes, std::int64_t dailyLimitMinutes,
                           bool defaultLimit);
  // Whole hours, "h ", the remaining minutes, "m": 95 gives "1h 35m".
  static QString fmt(std::int64_t minutes);

 private:
  void restyle();

  bool reached_;
  QLabel* icon_;
  QLabel* title_;
  QLabel* usage_;
  QProgressBar* bar_;
};

}  // namespace orvanta::app
