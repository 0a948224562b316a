#include "app/family/dashboard/app_controls/app_rule_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoroTask>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/family/dashboard/kit/dialog_parts.h"
#include "app/family/dashboard/kit/family_icons.h"
#include "app/family/dashboard/kit/family_theme.h"
#include "app/family/dashboard/kit/limit_hours.h"
#include "app/family/dashboard/kit/plain_label.h"
#include "app/family/dashboard/kit/text_styles.h"
#include "app/family/dashboard/kit/time_of_day_picker.h"

namespace orvanta::app {
namespace {

constexpr int kDefaultHoursMinutes = 30;
constexpr int kDefaultStartMinute = 9 * 60;
constexpr int kDefaultEndMinute = 21 * 60;
constexpr int kMinPinLength = 6;
constexpr int kMaxPinLength = 20;
constexpr int kWidth = 460;
constexpr int kMaxContentHeight = 620;
constexpr int kFieldHeight = 40;

QTime timeOfMinute(int minute) {
  return QTime(minute / 60, minute % 60);
}
int minuteOfTime(QTime time) {
  return time.hour() * 60 + time.minute();
}

}  // namespace

QString timeOfDayText(QTime time) {
  return QLocale(QLocale::English, QLocale::UnitedStates).toString(time, QStringLiteral("h:mm AP"));
}

AppRuleDialog::AppRuleDialog(QString title, int ruleMinutes, std::optional<int> startMinute,
                             std::optional<int> endMinute, SaveRule onSave, QWidget* parent)
    : QDialog(parent),
      onSave_(std::move(onSave)),
      mode_(std::clamp(ruleMinutes, -1, 1)),
      scheduleEnabled_(startMinute.has_value() && endMinute.has_value()),
      startTime_(timeOfMinute(startMinute.value_or(kDefaultStartMinute))),
      endTime_(timeOfMinute(endMinute.value_or(kDefaultEndMinute))) {
  setObjectName(QStringLiteral("appRuleDialog"));
  setWindowTitle(title);

  auto* content = new QWidget();
  auto* layout = new QVBoxLayout(content);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(6);

  auto* icon = newPlainLabel(content);
  icon->setAlignment(Qt::AlignCenter);
  layout->addWidget(icon);
  QLabel* heading = dialogHeading(title, content);
  heading->setAlignment(Qt::AlignCenter);
  layout->addWidget(heading);
  QLabel* intro = mutedText(QStringLiteral("Set how this app may be used on this Windows device."),
                            content, TextStyle::Body);
  intro->setAlignment(Qt::AlignCenter);
  layout->addWidget(intro);
  layout->addSpacing(10);

  QLabel* modeLabel = mutedText(QStringLiteral("Access rule"), content);
  layout->addWidget(modeLabel);
  modeBox_ = new QComboBox(content);
  modeBox_->setObjectName(QStringLiteral("accessRuleBox"));
  modeBox_->setAccessibleName(modeLabel->text());
  modeBox_->setMinimumHeight(kFieldHeight);
  modeBox_->addItem(QStringLiteral("Allow"), kAllow);
  modeBox_->addItem(QStringLiteral("Block"), kBlock);
  modeBox_->addItem(QStringLiteral("Daily time limit"), kDailyLimit);
  modeBox_->setCurrentIndex(modeBox_->findData(mode_));
  modeLabel->setBuddy(modeBox_);
  layout->addWidget(modeBox_);
  connect(modeBox_, &QComboBox::activated, this, [this](int index) {
    mode_ = modeBox_->itemData(index).toInt();
    setError(std::nullopt);
    showState();
  });

  hoursRow_ = new QWidget(content);
  auto* hoursLayout = new QVBoxLayout(hoursRow_);
  hoursLayout->setContentsMargins(0, 8, 0, 0);
  hoursLayout->setSpacing(6);
  QLabel* hoursLabel = mutedText(QStringLiteral("Hours per day"), hoursRow_);
  hoursLayout->addWidget(hoursLabel);
  minutes_ = new QLineEdit(
      formatWindowsLimitHours(ruleMinutes >= 1 ? ruleMinutes : kDefaultHoursMinutes), hoursRow_);
  minutes_->setObjectName(QStringLiteral("hoursPerDayEdit"));
  minutes_->setAccessibleName(hoursLabel->text());
  minutes_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  minutes_->setMinimumHeight(kFieldHeight);
  hoursLabel->setBuddy(minutes_);
  hoursLayout->addWidget(minutes_);
  hoursLayout->addWidget(
      mutedText(QStringLiteral("For example, 1.5 hours is 1 hour 30 minutes."), hoursRow_));
  layout->addWidget(hoursRow_);

  layout->addSpacing(8);
  scheduleSwitch_ = themedCheckBox(QStringLiteral("Daily allowed hours"),
                                   QStringLiteral("allowedHoursSwitch"), content);
  scheduleSwitch_->setChecked(scheduleEnabled_);
  layout->addWidget(scheduleSwitch_);
  layout->addWidget(mutedText(QStringLiteral("Block this app outside the time window."), content));
  connect(scheduleSwitch_, &QCheckBox::toggled, this, [this](bool on) {
    scheduleEnabled_ = on;
    setError(std::nullopt);
    showState();
  });

  scheduleRow_ = new QWidget(content);
  auto* scheduleLayout = new QVBoxLayout(scheduleRow_);
  scheduleLayout->setContentsMargins(0, 4, 0, 0);
  scheduleLayout->setSpacing(6);
  auto* timeButtons = new QHBoxLayout();
  startButton_ = actionButton(QString(), "startTimeButton", "outlined", scheduleRow_);
  endButton_ = actionButton(QString(), "endTimeButton", "outlined", scheduleRow_);
  timeButtons->addWidget(startButton_, 1);
  timeButtons->addWidget(endButton_, 1);
  scheduleLayout->addLayout(timeButtons);
  scheduleLayout->addWidget(mutedText(
      QString::fromUtf8("Overnight windows are supported, such as 10 PM–6 AM."), scheduleRow_));
  layout->addWidget(scheduleRow_);
  connect(startButton_, &QPushButton::clicked, this, [this] { pickTime(true); });
  connect(endButton_, &QPushButton::clicked, this, [this] { pickTime(false); });

  layout->addSpacing(8);
  QLabel* pinLabel = mutedText(QStringLiteral("Parent PIN"), content);
  layout->addWidget(pinLabel);
  pin_ = new QLineEdit(content);
  pin_->setObjectName(QStringLiteral("parentPinEdit"));
  pin_->setAccessibleName(pinLabel->text());
  pin_->setEchoMode(QLineEdit::Password);
  pin_->setMaxLength(kMaxPinLength);
  pin_->setMinimumHeight(kFieldHeight);
  pin_->setInputMethodHints(Qt::ImhSensitiveData | Qt::ImhNoPredictiveText |
                            Qt::ImhNoAutoUppercase);
  pinLabel->setBuddy(pin_);
  layout->addWidget(pin_);
  layout->addWidget(mutedText(QStringLiteral("Required to save this change."), content));
  connect(pin_, &QLineEdit::returnPressed, this, &AppRuleDialog::save);

  error_ = newPlainLabel(content);
  error_->setObjectName(QStringLiteral("errorText"));
  error_->setWordWrap(true);
  error_->hide();
  layout->addWidget(error_);
  layout->addStretch();
  onThemeChange(this, [this, icon] {
    const FamilyColors& c = FamilyTheme::instance().colors();
    icon->setPixmap(glyphPixmap(Glyph::Tune, c.primary, 32));
    styleLabel(error_, TextStyle::Body, QFont::Normal, c.error);
    startButton_->setIcon(glyphIcon(Glyph::Sunny, c.primary));
    endButton_->setIcon(glyphIcon(Glyph::Night, c.primary));
  });

  cancel_ = actionButton(QStringLiteral("Cancel"), "cancelButton", "text", this);
  saveButton_ = actionButton(QString(), "saveRuleButton", "", this);
  connect(cancel_, &QPushButton::clicked, this, &AppRuleDialog::reject);
  connect(saveButton_, &QPushButton::clicked, this, &AppRuleDialog::save);
  showState();
  layOutDialog(this, kWidth, content, {cancel_, saveButton_}, kMaxContentHeight);
}

void AppRuleDialog::reject() {
  if (!saving_) QDialog::reject();
}

void AppRuleDialog::save() {
  if (saving_) return;
  int ruleMinutes = mode_;
  if (mode_ == kDailyLimit) {
    const std::optional<int> parsed = parseWindowsLimitHours(minutes_->text());
    if (!parsed || *parsed < 1 || *parsed > 1440) {
      setError(QStringLiteral("Enter a limit from 0.0167 to 24 hours."));
      return;
    }
    ruleMinutes = *parsed;
  }
  if (pin_->text().size() < kMinPinLength) {
    setError(QStringLiteral("Enter the Parent PIN."));
    return;
  }
  if (scheduleEnabled_ && startTime_ == endTime_) {
    setError(QStringLiteral("Choose different start and end times."));
    return;
  }
  saving_ = true;
  setError(std::nullopt);
  showState();
  const std::optional<int> start =
      scheduleEnabled_ ? std::optional(minuteOfTime(startTime_)) : std::nullopt;
  const std::optional<int> end =
      scheduleEnabled_ ? std::optional(minuteOfTime(endTime_)) : std::nullopt;
  // Runs on only while this dialog lives.
  QCoro::connect(onSave_(ruleMinutes, start, end, pin_->text()), this,
                 [this](std::optional<QString> error) { finishSave(error); });
}

void AppRuleDialog::finishSave(const std::optional<QString>& error) {
  pin_->clear();
  saving_ = false;
  if (!error) {
    accept();
    return;
  }
  setError(error);
  showState();
}

void AppRuleDialog::pickTime(bool start) {
  QCoro::connect(pickTimeOfDay(this, start ? startTime_ : endTime_), this,
                 [this, start](std::optional<QTime> picked) {
                   if (!picked) return;
                   (start ? startTime_ : endTime_) = *picked;
                   setError(std::nullopt);
                   showState();
                 });
}

void AppRuleDialog::setError(const std::optional<QString>& text) {
  error_->setText(text.value_or(QString()));
  error_->setVisible(text.has_value());
  fitDialogContent(this, kMaxContentHeight);
}

void AppRuleDialog::showState() {
  hoursRow_->setVisible(mode_ == kDailyLimit);
  scheduleRow_->setVisible(scheduleEnabled_);
  fitDialogContent(this, kMaxContentHeight);
  startButton_->setText(QStringLiteral("From ") + timeOfDayText(startTime_));
  endButton_->setText(QStringLiteral("Until ") + timeOfDayText(endTime_));
  saveButton_->setText(saving_ ? QString::fromUtf8("Saving…") : QStringLiteral("Save rule"));
  for (QWidget* input :
       std::initializer_list<QWidget*>{modeBox_, minutes_, scheduleSwitch_, startButton_,
                                       endButton_, pin_, cancel_, saveButton_}) {
    input->setEnabled(!saving_);
  }
}

}  // namespace orvanta::app
