#include "app/core/reminder_log.h"

Q_LOGGING_CATEGORY(reminderLog, "orvanta.app.reminders")
