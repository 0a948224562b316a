#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QTimeZone>

namespace orvanta::app {

// Reminder times are local wall-clock times (Qt::LocalTime) unless they were read with a zone
// designator, which makes them UTC.

// ISO-8601 extended text to the millisecond: local times without a zone designator, UTC times
// with a trailing "Z" (2026-03-01T08:00:00.000, 2026-03-01T07:00:00.000Z).
QString reminderIsoText(const QDateTime& at);

// Reads what reminderIsoText writes, and the shorter forms people write by hand (date only,
// minutes only, a blank for the "T", an offset such as +01:00); FormatError otherwise.
QDateTime parseReminderIsoText(const QString& text);

// The local time with this date and clock time. A clock time that a daylight-saving change
// skips is moved forward by the skipped span, as the C library's conversion does.
QDateTime localWallTime(QDate date, QTime time);

// The same in an explicit zone.
QDateTime zonedWallTime(QDate date, QTime time, const QTimeZone& zone);

}  // namespace orvanta::app
