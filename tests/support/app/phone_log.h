#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace orvanta::testing {

// Captures the phone side's log lines for the life of the object.
class PhoneLogCapture {
 public:
  PhoneLogCapture();
  ~PhoneLogCapture();
  PhoneLogCapture(const PhoneLogCapture&) = delete;
  PhoneLogCapture& operator=(const PhoneLogCapture&) = delete;

  const QStringList& lines() const { return lines_; }
  bool hasLineStartingWith(const QString& start) const;

 private:
  static void capture(QtMsgType type, const QMessageLogContext& context, const QString& message);
  static QStringList* capturing_;
  QStringList lines_;
  QtMessageHandler previous_ = nullptr;
};

}  // namespace orvanta::testing
