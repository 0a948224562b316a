#include "app/family/dashboard/kit/time_of_day_picker.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPointer>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "app/family/dashboard/kit/dialogs.h"

namespace orvanta::app {

QCoro::Task<std::optional<QTime>> pickTimeOfDay(QWidget* parent, QTime initial) {
  auto* dialog = new QDialog(parent);
  dialog->setObjectName(QStringLiteral("timeOfDayPicker"));
  dialog->setWindowTitle(QStringLiteral("Select time"));
  auto* layout = new QVBoxLayout(dialog);
  auto* edit = new QTimeEdit(initial, dialog);
  edit->setObjectName(QStringLiteral("timeEdit"));
  edit->setDisplayFormat(QStringLiteral("h:mm AP"));
  layout->addWidget(edit);
  auto* buttons = new QDialogButtonBox(dialog);
  buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole)
      ->setObjectName(QStringLiteral("cancelButton"));
  buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)
      ->setObjectName(QStringLiteral("okButton"));
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  layout->addWidget(buttons);

  const QPointer<QTimeEdit> picked = edit;
  const int result = co_await Dialogs::run(dialog);
  // The dialog is deleted later, so its editor is still there when it was accepted.
  if (result != QDialog::Accepted || picked.isNull()) co_return std::nullopt;
  co_return picked->time();
}

void pickTimeInto(QWidget* dialog, const TimeOfDayPicker& picker, QTime* time,
                  std::function<void()> onPicked) {
  QCoro::connect(picker(dialog, *time), dialog,
                 [time, onPicked = std::move(onPicked)](const std::optional<QTime>& picked) {
                   if (!picked) return;
                   *time = QTime(picked->hour(), picked->minute());
                   onPicked();
                 });
}

}  // namespace orvanta::app
