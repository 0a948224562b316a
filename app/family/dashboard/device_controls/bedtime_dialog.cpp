#include "app/family/dashboard/device_controls/bedtime_dialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/family/dashboard/kit/dialog_parts.h"
#include "app/family/dashboard/kit/family_theme.h"

namespace orvanta::app {
namespace {

QTime timeOfMinute(int minute) {
  return QTime(minute / 60, minute % 60);
}
int minuteOfTime(QTime time) {
  return time.hour() * 60 + time.minute();
}

}  // namespace

BedtimeDialog::BedtimeDialog(const BedtimeValues& values, TimePicker pickTime, QWidget* parent,
                             const QString& title)
    : QDialog(parent),
      pickTime_(std::move(pickTime)),
      start_(timeOfMinute(values.startMinute)),
      end_(timeOfMinute(values.endMinute)) {
  setObjectName("bedtimeDialog");
  setWindowTitle(title);
  auto* content = new QWidget;
  QVBoxLayout* column = newDialogColumn(content, windowTitle());
  enabled_ = themedCheckBox("Enable daily downtime", "downtimeEnabledSwitch", content);
  enabled_->setChecked(values.enabled);
  column->addWidget(enabled_);
  // Each row shows its time and opens the time picker when pressed.
  const auto row = [&](const char* name, const char* title, QTime* time) {
    QPushButton* button = actionButton(QString(), name, "outlined", content);
    button->setAccessibleName(title);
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
    connect(button, &QPushButton::clicked, this, [this, time] { pick(time); });
    column->addWidget(button);
    return button;
  };
  startRow_ = row("startTimeRow", "Start time", &start_);
  endRow_ = row("endTimeRow", "End time", &end_);
  showTimes();

  QPushButton* cancel = actionButton("Cancel", "cancelButton", "text", this);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  QPushButton* save = actionButton("Save", "saveButton", "", this);
  save->setDefault(true);
  connect(save, &QPushButton::clicked, this, &QDialog::accept);
  layOutDialog(this, 420, content, {cancel, save});
}

BedtimeValues BedtimeDialog::values() const {
  return {enabled_->isChecked(), minuteOfTime(start_), minuteOfTime(end_)};
}

void BedtimeDialog::pick(QTime* time) {
  pickTimeInto(this, pickTime_, time, [this] { showTimes(); });
}

void BedtimeDialog::showTimes() {
  // The app speaks English (United States): 10:00 PM.
  const QLocale locale(QLocale::English, QLocale::UnitedStates);
  startRow_->findChild<QLabel*>("timeValue")->setText(locale.toString(start_, "h:mm AP"));
  endRow_->findChild<QLabel*>("timeValue")->setText(locale.toString(end_, "h:mm AP"));
}

}  // namespace orvanta::app
