/*
 * Asks for an app's daily rule and returns it as one number: 0 for no limit, -1 for blocked,
 * otherwise 1 to 1440 minutes. All three buttons end in finish(), which stores the choice and
 * accepts the dialog. Closing it any other way yields no value, so a caller can tell "no change"
 * from "no limit".
 */
#include "app/family/remote/pc/remote_app_rule_dialog.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <algorithm>

#include "app/family/dashboard/kit/dialog_parts.h"
#include "app/family/dashboard/kit/dialogs.h"
#include "app/family/dashboard/kit/family_theme.h"

namespace orvanta::app {
namespace {

constexpr int kDefaultLimit = 30;
constexpr int kMaxLimit = 1440;

}  // namespace

RemoteAppRuleDialog::RemoteAppRuleDialog(const QString& title, int ruleMinutes, QWidget* parent)
    : QDialog(parent), minutes_(new QLineEdit) {
  setObjectName(QStringLiteral("remoteAppRuleDialog"));
  setWindowTitle(QStringLiteral("Rule • ") + title);
  auto* content = new QWidget;
  QVBoxLayout* column = newDialogColumn(content, windowTitle());
  // The field is created before the content widget exists and gets its parent here.
  minutes_->setParent(content);
  minutes_->setObjectName(QStringLiteral("ruleMinutesField"));
  minutes_->setAccessibleName(QStringLiteral("Daily limit (minutes)"));
  // Only a hint for on-screen keyboards; other text can still be entered, so limitOfText() has to
  // cope with it.
  minutes_->setInputMethodHints(Qt::ImhDigitsOnly);
  // A rule of 0 or -1 is no number of minutes, so the field offers 30 instead.
  minutes_->setText(QString::number(ruleMinutes < 1 ? kDefaultLimit : ruleMinutes));
  addLabelledField(column, minutes_, QStringLiteral("Daily limit (minutes)"));

  QPushButton* allow =
      actionButton(QStringLiteral("Allow (No limit)"), "allowButton", "text", this);
  connect(allow, &QPushButton::clicked, this, [this] { finish(0); });
  QPushButton* block = actionButton(QStringLiteral("Block App"), "blockButton", "text", this);
  connect(block, &QPushButton::clicked, this, [this] { finish(-1); });
  onThemeChange(block, [block] {
    block->setStyleSheet(QStringLiteral("QPushButton { color: %1; }")
                             .arg(styleColor(FamilyTheme::instance().colors().error)));
  });
  QPushButton* save = actionButton(QStringLiteral("Save Limit"), "saveLimitButton", "", this);
  save->setDefault(true);
  connect(save, &QPushButton::clicked, this, [this] { finish(limitOfText(minutes_->text())); });
  layOutDialog(this, 380, content, {allow, block, save});
}

// Turns any text into a limit from 1 to 1440: " 45 " gives 45, "0" and "-5" give 1, "2000" gives
// 1440, and empty text or "abc" gives 30. It cannot return 0 or -1, so typed text does not turn
// into the allow or block rule.
int RemoteAppRuleDialog::limitOfText(const QString& text) {
  const QString trimmed = text.trimmed();
  static const QRegularExpression wholeNumber(QStringLiteral("^[+-]?[0-9]+$"));
  if (!wholeNumber.match(trimmed).hasMatch()) return kDefaultLimit;
  bool ok = false;
  const qlonglong value = trimmed.toLongLong(&ok);
  // Digits beyond the 64-bit range still say which end they clamp to.
  if (!ok) return trimmed.startsWith(QLatin1Char('-')) ? 1 : kMaxLimit;
  return static_cast<int>(std::clamp<qlonglong>(value, 1, kMaxLimit));
}

void RemoteAppRuleDialog::finish(int rule) {
  // Stored before accept(), which ends the wait in editRemoteAppRule(), where the rule is read.
  rule_ = rule;
  accept();
}

QCoro::Task<std::optional<int>> editRemoteAppRule(QWidget* parent, QString title, int ruleMinutes) {
  // Turns null if the dialog is destroyed during the wait, for instance along with its parent.
  QPointer<RemoteAppRuleDialog> dialog = new RemoteAppRuleDialog(title, ruleMinutes, parent);
  const int result = co_await Dialogs::run(dialog);
  // The dialog is deleted later, so its choice is still there when it was accepted.
  if (result != QDialog::Accepted || !dialog) co_return std::nullopt;
  co_return dialog->rule();
}

}  // namespace orvanta::app
