#include "app/family/dashboard/bedtime_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "app/family/dashboard/dialog_actions.h"
#include "app/family/dashboard/family_theme.h"
#include "app/family/dashboard/text_styles.h"

namespace orvanta::app {
namespace {

QTime timeOfMinute(int minute) {
  return QTime(minute / 60, minute % 60);
}
int minuteOfTime(QTime time) {
  return time.hour() * 60 + time.minute();
}

}  // namespace

BedtimeDialog::BedtimeDialog(const BedtimeValues& values, TimePicker pickTime, QWidget* parent)
    : QDialog(parent),
      pickTime_(std::move(pickTime)),
      start_(timeOfMinute(values.startMinute)),
      end_(timeOfMinute(values.endMinute)) {
  setObjectName("bedtimeDialog");
  setWindowTitle("Scheduled Downtime • This PC");
  auto* layout = new QVBoxLayout(this);
  enabled_ = new QCheckBox("Enable daily downtime", this);
  enabled_->setObjectName("downtimeEnabledSwitch");
  enabled_->setChecked(values.enabled);
  layout->addWidget(enabled_);
  // Each row shows its time and opens the time picker when pressed.
  const auto row = [&](const char* name, const char* title, QTime& time) {
    auto* button = new QPushButton(this);
    button->setObjectName(name);
    button->setAccessibleName(title);
    button->setProperty("variant", "outlined");
    button->setMinimumHeight(48);
    auto* inside = new QHBoxLayout(button);
    inside->setContentsMargins(16, 0, 16, 0);
    auto* heading = new QLabel(title, button);
    inside->addWidget(heading, 1);
    auto* value = new QLabel(button);
    value->setObjectName("timeValue");
    inside->addWidget(value);
    onThemeChange(button, [heading, value] {
      const FamilyColors& c = FamilyTheme::instance().colors();
      styleLabel(heading, TextStyle::Body, QFont::Normal, c.onSurface);
      styleLabel(value, TextStyle::Body, QFont::DemiBold, c.primary);
    });
    connect(button, &QPushButton::clicked, this, [this, button, &time] { pick(button, time); });
    layout->addWidget(button);
    return button;
  };
  startRow_ = row("startTimeRow", "Start time", start_);
  endRow_ = row("endTimeRow", "End time", end_);
  showTimes();

  QPushButton* save = addDialogActions(this, layout, "Save", "saveButton");
  connect(save, &QPushButton::clicked, this, &QDialog::accept);
}

BedtimeValues BedtimeDialog::values() const {
  return {enabled_->isChecked(), minuteOfTime(start_), minuteOfTime(end_)};
}

void BedtimeDialog::pick(QPushButton* row, QTime& time) {
  if (const std::optional<QTime> picked = pickTime_(this, time)) {
    time = QTime(picked->hour(), picked->minute());
    showTimes();
  }
  row->setFocus();
}

void BedtimeDialog::showTimes() {
  // The app speaks English (United States): 10:00 PM.
  const QLocale locale(QLocale::English, QLocale::UnitedStates);
  startRow_->findChild<QLabel*>("timeValue")->setText(locale.toString(start_, "h:mm AP"));
  endRow_->findChild<QLabel*>("timeValue")->setText(locale.toString(end_, "h:mm AP"));
}

std::optional<QTime> pickTimeOfDay(QWidget* parent, QTime preset) {
  QDialog dialog(parent);
  dialog.setObjectName("timePicker");
  dialog.setWindowTitle("Select time");
  auto* layout = new QVBoxLayout(&dialog);
  auto* field = new QTimeEdit(preset, &dialog);
  field->setObjectName("timeField");
  field->setDisplayFormat("hh:mm AP");
  layout->addWidget(field);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(buttons);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return field->time();
}

}  // namespace orvanta::app
