#include "app/family/remote/phone/phone_app_dialogs.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/family/dashboard/kit/app_kill_switch_dialog.h"
#include "app/family/dashboard/kit/dialog_parts.h"
#include "app/family/dashboard/kit/dialogs.h"
#include "app/family/dashboard/kit/rule_kill_switch_dialog.h"
#include "app/family/dashboard/kit/rule_kill_switch_picks.h"
#include "app/family/dashboard/kit/time_of_day_picker.h"

namespace orvanta::app {
namespace {

constexpr int kDialogWidth = 420;

QTime timeOf(int minuteOfDay) {
  return QTime(minuteOfDay / 60, minuteOfDay % 60);
}

QString shortTime(QTime time) {
  return QLocale(QLocale::English, QLocale::UnitedStates).toString(time, QLocale::ShortFormat);
}

}  // namespace

AppLimitDialog::AppLimitDialog(const QString& label, const QString& initial, QWidget* parent)
    : QDialog(parent) {
  const QString title = QStringLiteral("Time Limit • ") + label;
  setObjectName(QStringLiteral("appLimitDialog"));
  setWindowTitle(title);
  auto* content = new QWidget(this);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(dialogHeading(title, content));
  field_ = new QLineEdit(initial, content);
  field_->setObjectName(QStringLiteral("limitField"));
  field_->setAccessibleName(QStringLiteral("Daily limit (minutes, 0 = no limit)"));
  field_->setInputMethodHints(Qt::ImhDigitsOnly);
  addLabelledField(column, field_, QStringLiteral("Daily limit (minutes, 0 = no limit)"));
  auto* cancel = actionButton(QStringLiteral("Cancel"), "cancelButton", "text", this);
  auto* save = actionButton(QStringLiteral("Save"), "saveButton", "", this);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(save, &QPushButton::clicked, this, &QDialog::accept);
  layOutDialog(this, kDialogWidth, content, {cancel, save});
}

QString AppLimitDialog::text() const {
  return field_->text();
}

AppHoursDialog::AppHoursDialog(const QString& label, AppHoursChoice initial, QWidget* parent)
    : QDialog(parent), start_(timeOf(initial.startMinute)), end_(timeOf(initial.endMinute)) {
  const QString title = QStringLiteral("Allowed Schedule • ") + label;
  setObjectName(QStringLiteral("appHoursDialog"));
  setWindowTitle(title);
  auto* content = new QWidget(this);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(dialogHeading(title, content));
  restrict_ = themedCheckBox(QStringLiteral("Restrict to daily hours"),
                             QStringLiteral("restrictHours"), content);
  restrict_->setChecked(initial.enabled);
  column->addWidget(restrict_);
  column->addWidget(mutedText(QStringLiteral("Allow access only inside this window"), content));
  times_ = new QWidget(content);
  auto* grid = new QGridLayout(times_);
  grid->setContentsMargins(0, 8, 0, 0);
  startButton_ = actionButton(QString(), "startTimeButton", "outlined", times_);
  startButton_->setAccessibleName(QStringLiteral("Start time"));
  endButton_ = actionButton(QString(), "endTimeButton", "outlined", times_);
  endButton_->setAccessibleName(QStringLiteral("End time"));
  grid->addWidget(bodyText(QStringLiteral("Start time"), times_), 0, 0);
  grid->addWidget(startButton_, 0, 1);
  grid->addWidget(bodyText(QStringLiteral("End time"), times_), 1, 0);
  grid->addWidget(endButton_, 1, 1);
  column->addWidget(times_);
  auto* cancel = actionButton(QStringLiteral("Cancel"), "cancelButton", "text", this);
  auto* save = actionButton(QStringLiteral("Save"), "saveButton", "", this);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(save, &QPushButton::clicked, this, &QDialog::accept);
  connect(restrict_, &QCheckBox::toggled, this, [this] { showState(); });
  connect(startButton_, &QPushButton::clicked, this, [this] { pick(true); });
  connect(endButton_, &QPushButton::clicked, this, [this] { pick(false); });
  layOutDialog(this, kDialogWidth, content, {cancel, save});
  showState();
}

AppHoursChoice AppHoursDialog::choice() const {
  return {restrict_->isChecked(), start_.hour() * 60 + start_.minute(),
          end_.hour() * 60 + end_.minute()};
}

void AppHoursDialog::pick(bool start) {
  QPointer<AppHoursDialog> self(this);
  QCoro::connect(pickTimeOfDay(this, start ? start_ : end_), this,
                 [self, start](const std::optional<QTime>& picked) {
                   if (!self || !picked) return;
                   (start ? self->start_ : self->end_) = *picked;
                   self->showState();
                 });
}

void AppHoursDialog::showState() {
  times_->setVisible(restrict_->isChecked());
  startButton_->setText(shortTime(start_));
  endButton_->setText(shortTime(end_));
  fitDialogContent(this);
}

QCoro::Task<std::optional<QString>> WidgetPhoneScreenDialogs::askAppLimit(QString label,
                                                                          QString initial) {
  QPointer<AppLimitDialog> dialog = new AppLimitDialog(label, initial, parent_);
  const int result = co_await Dialogs::run(dialog);
  if (result != QDialog::Accepted || dialog.isNull()) co_return std::nullopt;
  co_return dialog->text();
}

QCoro::Task<std::optional<AppHoursChoice>> WidgetPhoneScreenDialogs::askAppHours(
    QString label, AppHoursChoice initial) {
  QPointer<AppHoursDialog> dialog = new AppHoursDialog(label, initial, parent_);
  const int result = co_await Dialogs::run(dialog);
  if (result != QDialog::Accepted || dialog.isNull()) co_return std::nullopt;
  co_return dialog->choice();
}

QCoro::Task<std::optional<RuleKillSwitchChoice>> WidgetPhoneScreenDialogs::pickRuleKillSwitch(
    KillSwitchAppList apps, QString phoneName, int events) {
  return app::pickRuleKillSwitch(parent_, std::move(apps), std::move(phoneName), events,
                                 kAndroidKillSwitchAppsBytes);
}

QCoro::Task<std::optional<AppKillSwitchChoice>> WidgetPhoneScreenDialogs::editKillSwitch(
    QString label, QString phoneName, std::int64_t lockedUntil, int triggers) {
  return showAppKillSwitchDialog(parent_, std::move(label), std::move(phoneName), lockedUntil,
                                 triggers);
}

}  // namespace orvanta::app
