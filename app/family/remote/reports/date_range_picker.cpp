/*
 * Lets the user pick a first and a last day and keeps them in order while they are edited. The two
 * date fields are the only state: the first day serves as the lower bound of the second field, and
 * first() and last() read the fields directly. They return the edited days after a cancel too, so
 * a caller has to look at the dialog's result first.
 */
#include "app/family/remote/reports/date_range_picker.h"

#include <QDateEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/family/dashboard/kit/dialog_parts.h"

namespace orvanta::app {
namespace {

QDateEdit* dayField(const char* objectName, const QString& caption, QDate earliest, QDate latest,
                    QWidget* parent) {
  auto* field = new QDateEdit(parent);
  field->setObjectName(QLatin1String(objectName));
  field->setAccessibleName(caption);
  field->setCalendarPopup(true);
  field->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  // QDateEdit pulls a date outside this range to the nearest bound, so no further check of the
  // chosen days is needed.
  field->setDateRange(earliest, latest);
  field->setMinimumHeight(40);
  return field;
}

}  // namespace

DateRangePicker::DateRangePicker(QDate first, QDate last, QDate earliest, QDate latest,
                                 QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("dateRangePicker"));
  setWindowTitle(QStringLiteral("Select range"));
  auto* content = new QWidget(this);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  column->addWidget(dialogHeading(QStringLiteral("Select range"), content));
  first_ = dayField("rangeFirstDay", QStringLiteral("Start date"), earliest, latest, content);
  last_ = dayField("rangeLastDay", QStringLiteral("End date"), earliest, latest, content);
  column->addWidget(mutedText(QStringLiteral("Start date"), content));
  column->addWidget(first_);
  column->addWidget(mutedText(QStringLiteral("End date"), content));
  column->addWidget(last_);
  // The order matters. The first day is set and bounded, the day that results becomes the minimum
  // of the last field, and only then is the last day set. Given 10 June and 5 June, the last day
  // becomes 10 June.
  first_->setDate(first);
  last_->setMinimumDate(first_->date());
  last_->setDate(last);
  // Raising the minimum above the field's date moves that date along: with 10 to 15 June chosen, a
  // first day of 20 June makes the last day 20 June as well. An earlier first day only widens the
  // choice.
  connect(first_, &QDateEdit::dateChanged, last_,
          [this](QDate day) { last_->setMinimumDate(day); });

  auto* cancel = actionButton(QStringLiteral("Cancel"), "rangeCancel", "text", this);
  auto* save = actionButton(QStringLiteral("OK"), "rangeSave", "", this);
  cancel->setAccessibleName(cancel->text());
  save->setAccessibleName(save->text());
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(save, &QPushButton::clicked, this, &QDialog::accept);
  layOutDialog(this, 360, content, {cancel, save});
}

QDate DateRangePicker::first() const {
  return first_->date();
}

QDate DateRangePicker::last() const {
  return last_->date();
}

}  // namespace orvanta::app
