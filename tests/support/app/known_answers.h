#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

namespace orvanta::testing {

// One line of a known-answer fixture: an input and the answer computed for it elsewhere.
struct KnownAnswer {
  QString input;
  QString answer;
};

// Reads a fixture of TAB-separated input/answer lines; empty lines and '#' comments are skipped.
inline QList<KnownAnswer> ReadKnownAnswers(const QString& path) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
  QList<KnownAnswer> answers;
  for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
    if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
    const QStringList parts = line.split(QLatin1Char('\t'));
    EXPECT_EQ(parts.size(), 2) << line.toStdString();
    if (parts.size() == 2) answers.append({parts[0], parts[1]});
  }
  return answers;
}

}  // namespace orvanta::testing
