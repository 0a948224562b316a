#pragma once

#include <QCoroTask>
#include <QDialog>
#include <QString>
#include <optional>

class QLineEdit;
class QWidget;

namespace orvanta::app {

// "Rule • <title>" for one app of a remote PC: a daily limit in minutes, no limit, or blocked.
// Accepted, `result()` holds the rule minutes the parent chose.
class RemoteAppRuleDialog : public QDialog {
  Q_OBJECT

 public:
  // `ruleMinutes` below 1 opens the field at 30.
  RemoteAppRuleDialog(const QString& title, int ruleMinutes, QWidget* parent = nullptr);

  std::optional<int> rule() const { return rule_; }

  // The field's minutes: a whole number clamped to 1..1440, 30 when it is none.
  static int limitOfText(const QString& text);

 private:
  void finish(int rule);

  QLineEdit* minutes_;
  std::optional<int> rule_;
};

// Opens the dialog; the rule minutes, or none when it was closed without an action.
QCoro::Task<std::optional<int>> editRemoteAppRule(QWidget* parent, QString title, int ruleMinutes);

}  // namespace orvanta::app
