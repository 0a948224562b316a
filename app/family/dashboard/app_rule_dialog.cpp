#include "app/family/dashboard/app_rule_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoroTask>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/family/dashboard/family_icons.h"
#include "app/family/dashboard/family_theme.h"
#include "app/family/dashboard/limit_hours.h"
#include "app/family/dashboard/text_styles.h"
#include "app/family/dashboard/time_of_day_picker.h"

namespace orvanta::app {
namespace {

constexpr int kDefaultHoursMinutes = 30;
constexpr int kDefaultStartMinute = 9 * 60;
constexpr int kDefaultEndMinute = 21 * 60;
constexpr int kMinPinLength = 6;
constexpr int kMaxPinLength = 20;

QTime timeOfMinute(int minute) {
  return QTime(minute / 60, minute % 60);
}
int minuteOfTime(QTime time) {
  return time.hour() * 60 + time.minute();
}

// A muted line of help under a control, in body or small print.
QLabel* hintLabel(const QString& text, QWidget* parent, TextStyle style = TextStyle::Small) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  onThemeChange(label, [label, style] {
    styleLabel(label, style, QFont::Normal, FamilyTheme::instance().colors().onSurfaceVariant);
  });
  return label;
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

  auto* icon = new QLabel(content);
  icon->setAlignment(Qt::AlignCenter);
  layout->addWidget(icon);
  auto* heading = new QLabel(title, content);
  heading->setObjectName(QStringLiteral("dialogTitle"));
  heading->setAlignment(Qt::AlignCenter);
  heading->setWordWrap(true);
  layout->addWidget(heading);
  layout->addWidget(
      hintLabel(QStringLiteral("Set how this app may be used on this Windows device."), content,
                TextStyle::Body));

  auto* modeLabel = new QLabel(QStringLiteral("Access rule"), content);
  layout->addWidget(modeLabel);
  modeBox_ = new QComboBox(content);
  modeBox_->setObjectName(QStringLiteral("accessRuleBox"));
  modeBox_->setAccessibleName(modeLabel->text());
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
  hoursLayout->setContentsMargins(0, 0, 0, 0);
  auto* hoursLabel = new QLabel(QStringLiteral("Hours per day"), hoursRow_);
  hoursLayout->addWidget(hoursLabel);
  minutes_ = new QLineEdit(
      formatWindowsLimitHours(ruleMinutes >= 1 ? ruleMinutes : kDefaultHoursMinutes), hoursRow_);
  minutes_->setObjectName(QStringLiteral("hoursPerDayEdit"));
  minutes_->setAccessibleName(hoursLabel->text());
  minutes_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  hoursLabel->setBuddy(minutes_);
  hoursLayout->addWidget(minutes_);
  hoursLayout->addWidget(
      hintLabel(QStringLiteral("For example, 1.5 hours is 1 hour 30 minutes."), hoursRow_));
  layout->addWidget(hoursRow_);

  scheduleSwitch_ = new QCheckBox(QStringLiteral("Daily allowed hours"), content);
  scheduleSwitch_->setObjectName(QStringLiteral("allowedHoursSwitch"));
  scheduleSwitch_->setChecked(scheduleEnabled_);
  layout->addWidget(scheduleSwitch_);
  layout->addWidget(hintLabel(QStringLiteral("Block this app outside the time window."), content));
  connect(scheduleSwitch_, &QCheckBox::toggled, this, [this](bool on) {
    scheduleEnabled_ = on;
    setError(std::nullopt);
    showState();
  });

  scheduleRow_ = new QWidget(content);
  auto* scheduleLayout = new QVBoxLayout(scheduleRow_);
  scheduleLayout->setContentsMargins(0, 0, 0, 0);
  auto* timeButtons = new QHBoxLayout();
  startButton_ = new QPushButton(scheduleRow_);
  startButton_->setObjectName(QStringLiteral("startTimeButton"));
  startButton_->setProperty("variant", QStringLiteral("outlined"));
  endButton_ = new QPushButton(scheduleRow_);
  endButton_->setObjectName(QStringLiteral("endTimeButton"));
  endButton_->setProperty("variant", QStringLiteral("outlined"));
  timeButtons->addWidget(startButton_, 1);
  timeButtons->addWidget(endButton_, 1);
  scheduleLayout->addLayout(timeButtons);
  scheduleLayout->addWidget(hintLabel(
      QString::fromUtf8("Overnight windows are supported, such as 10 PM–6 AM."), scheduleRow_));
  layout->addWidget(scheduleRow_);
  connect(startButton_, &QPushButton::clicked, this, [this] { pickTime(true); });
  connect(endButton_, &QPushButton::clicked, this, [this] { pickTime(false); });

  auto* pinLabel = new QLabel(QStringLiteral("Parent PIN"), content);
  layout->addWidget(pinLabel);
  pin_ = new QLineEdit(content);
  pin_->setObjectName(QStringLiteral("parentPinEdit"));
  pin_->setAccessibleName(pinLabel->text());
  pin_->setEchoMode(QLineEdit::Password);
  pin_->setMaxLength(kMaxPinLength);
  pin_->setInputMethodHints(Qt::ImhSensitiveData | Qt::ImhNoPredictiveText |
                            Qt::ImhNoAutoUppercase);
  pinLabel->setBuddy(pin_);
  layout->addWidget(pin_);
  layout->addWidget(hintLabel(QStringLiteral("Required to save this change."), content));
  connect(pin_, &QLineEdit::returnPressed, this, &AppRuleDialog::save);

  error_ = new QLabel(content);
  error_->setObjectName(QStringLiteral("errorText"));
  error_->setWordWrap(true);
  error_->hide();
  layout->addWidget(error_);
  onThemeChange(this, [this, icon, heading] {
    const FamilyColors& c = FamilyTheme::instance().colors();
    icon->setPixmap(glyphPixmap(Glyph::Tune, c.primary, 32));
    styleLabel(heading, TextStyle::TitleLarge, QFont::Normal, c.onSurface);
    styleLabel(error_, TextStyle::Body, QFont::Normal, c.error);
    startButton_->setIcon(glyphIcon(Glyph::Sunny, c.primary));
    endButton_->setIcon(glyphIcon(Glyph::Night, c.primary));
  });
  layout->addStretch();

  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(content);

  auto* buttons = new QDialogButtonBox(this);
  cancel_ = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
  cancel_->setObjectName(QStringLiteral("cancelButton"));
  cancel_->setProperty("variant", QStringLiteral("text"));
  saveButton_ = new QPushButton(this);
  saveButton_->setObjectName(QStringLiteral("saveRuleButton"));
  saveButton_->setAutoDefault(false);
  buttons->addButton(saveButton_, QDialogButtonBox::ActionRole);
  connect(cancel_, &QPushButton::clicked, this, &AppRuleDialog::reject);
  connect(saveButton_, &QPushButton::clicked, this, &AppRuleDialog::save);

  auto* outer = new QVBoxLayout(this);
  outer->addWidget(scroll);
  outer->addWidget(buttons);
  showState();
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
}

void AppRuleDialog::showState() {
  hoursRow_->setVisible(mode_ == kDailyLimit);
  scheduleRow_->setVisible(scheduleEnabled_);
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
