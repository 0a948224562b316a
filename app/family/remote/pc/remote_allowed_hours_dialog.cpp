/*
 * Lets the user edit a daily time window and returns it as minutes of the day. Stored minutes are
 * first made valid by allowedHoursOf(), then held as QTime values while the dialog is open, and
 * turned back into minutes by hours(). The checkbox and the time picker both lead to showState(),
 * which brings the two rows up to date.
 */
#include "app/family/remote/pc/remote_allowed_hours_dialog.h"

#include <QCheckBox>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/family/dashboard/kit/dialog_parts.h"
#include "app/family/dashboard/kit/dialogs.h"
#include "app/family/dashboard/kit/family_icons.h"
#include "app/family/dashboard/kit/family_theme.h"
#include "app/family/dashboard/kit/time_of_day_picker.h"

namespace orvanta::app {
namespace {

// Expects 0 to 1439, as 1440 would make an invalid QTime; 1320 gives 22:00.
QTime timeOfMinute(int minute) {
  return QTime(minute / 60, minute % 60);
}

}  // namespace

// The switch and the two minutes are decided separately. Start -1 with end 600 gives no
// restriction, but the dialog still holds 540 and 600, ready for when the switch is turned on.
AllowedHours allowedHoursOf(std::optional<std::int64_t> start, std::optional<std::int64_t> end) {
  const auto minuteOr = [](std::optional<std::int64_t> minute, int fallback) {
    return minute && *minute >= 0 && *minute < 1440 ? static_cast<int>(*minute) : fallback;
  };
  const bool restricted = start && end && *start >= 0 && *end >= 0;
  return {restricted, minuteOr(start, 540), minuteOr(end, 1320)};
}

RemoteAllowedHoursDialog::RemoteAllowedHoursDialog(const QString& title, const AllowedHours& hours,
                                                   TimePicker pickTime, QWidget* parent)
    : QDialog(parent),
      pickTime_(std::move(pickTime)),
      start_(timeOfMinute(hours.startMinute)),
      end_(timeOfMinute(hours.endMinute)) {
  setObjectName(QStringLiteral("remoteAllowedHoursDialog"));
  setWindowTitle(QStringLiteral("Allowed Schedule • ") + title);
  auto* content = new QWidget;
  QVBoxLayout* column = newDialogColumn(content, windowTitle());
  restricted_ = themedCheckBox(QStringLiteral("Restrict to daily hours"),
                               QStringLiteral("restrictHoursSwitch"), content);
  // Set before toggled is connected, because showState() uses both rows and they do not exist yet.
  restricted_->setChecked(hours.restricted);
  column->addWidget(restricted_);
  column->addWidget(mutedText(QStringLiteral("Allow access only inside this window"), content));
  // Builds one row button. `time` points to start_ or end_, so a click edits the dialog's own
  // member; the caption is kept as a property because showState() rewrites the whole text.
  const auto row = [&](const char* name, const QString& caption, Glyph glyph, QTime* time) {
    QPushButton* button = actionButton(QString(), name, "outlined", content);
    button->setAccessibleName(caption);
    button->setProperty("caption", caption);
    button->setMinimumHeight(44);
    onThemeChange(button, [button, glyph] {
      button->setIcon(glyphIcon(glyph, FamilyTheme::instance().colors().primary));
    });
    connect(button, &QPushButton::clicked, this, [this, time] { pick(time); });
    column->addWidget(button);
    return button;
  };
  startRow_ = row("startTimeRow", QStringLiteral("Start time"), Glyph::Sunny, &start_);
  endRow_ = row("endTimeRow", QStringLiteral("End time"), Glyph::Night, &end_);
  connect(restricted_, &QCheckBox::toggled, this, [this] {
    showState();
    // Showing or hiding the rows changes the height the content needs.
    fitDialogContent(this);
  });
  showState();

  QPushButton* cancel = actionButton(QStringLiteral("Cancel"), "cancelButton", "text", this);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  QPushButton* save = actionButton(QStringLiteral("Save"), "saveButton", "", this);
  save->setDefault(true);
  connect(save, &QPushButton::clicked, this, &QDialog::accept);
  layOutDialog(this, 400, content, {cancel, save});
}

// The times are returned even when the switch is off, so hiding the rows loses nothing: 22:00
// comes back as 1320.
AllowedHours RemoteAllowedHoursDialog::hours() const {
  return {restricted_->isChecked(), start_.hour() * 60 + start_.minute(),
          end_.hour() * 60 + end_.minute()};
}

// The callback rewrites the row texts from the changed time.
void RemoteAllowedHoursDialog::pick(QTime* time) {
  pickTimeInto(this, pickTime_, time, [this] { showState(); });
}

void RemoteAllowedHoursDialog::showState() {
  // The app speaks English (United States): 10:00 PM.
  const QLocale locale(QLocale::English, QLocale::UnitedStates);
  for (auto [button, time] : {std::pair{startRow_, start_}, std::pair{endRow_, end_}}) {
    button->setText(button->property("caption").toString() + QStringLiteral("   ") +
                    locale.toString(time, QStringLiteral("h:mm AP")));
    button->setVisible(restricted_->isChecked());
  }
}

// The text, hours and picker are taken by value, so they remain valid while the coroutine is
// suspended.
QCoro::Task<std::optional<AllowedHours>> editRemoteAllowedHours(
    QWidget* parent, QString title, AllowedHours hours,
    RemoteAllowedHoursDialog::TimePicker pickTime) {
  // A parent deletes its child dialogs, which can happen during the wait; the QPointer then turns
  // null and the result is none.
  QPointer<RemoteAllowedHoursDialog> dialog =
      new RemoteAllowedHoursDialog(title, hours, std::move(pickTime), parent);
  const int result = co_await Dialogs::run(dialog);
  if (result != QDialog::Accepted || !dialog) co_return std::nullopt;
  co_return dialog->hours();
}

}  // namespace orvanta::app
