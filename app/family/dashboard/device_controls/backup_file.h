#pragma once

#include <QDateTime>
#include <QString>

namespace orvanta::app::backup_file {

// Restore reads at most this much; a larger file is refused rather than read into memory.
inline constexpr qint64 kMaximumBytes = 1024 * 1024;

// "orvanta_backup_20250304_180509.obackup" for that local time.
QString fileName(const QDateTime& localTime);

// The user's Downloads folder, else Documents; StateError when neither exists.
QString folder();

// Writes `backupText` as UTF-8 into `folder()` under the name for `localTime`, replacing a file
// of that name; gives the file name. StateError when it cannot be written.
QString write(const QString& backupText, const QDateTime& localTime);

// The file's text, trimmed; StateError when it cannot be read, is larger than kMaximumBytes or
// is not UTF-8.
QString read(const QString& path);

}  // namespace orvanta::app::backup_file
