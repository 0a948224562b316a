#pragma once

#include <QLoggingCategory>

// The debug log of the reminders, their notifications and alarms.
Q_DECLARE_LOGGING_CATEGORY(reminderLog)
