#include "app/family/dashboard/daily_limit_picker.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

#include "app/family/dashboard/dialogs.h"
#include "app/family/dashboard/limit_hours.h"

namespace orvanta::app {
namespace {

constexpr int kDefaultMinutes = 1440;
constexpr int kChipHours[] = {2, 4, 5, 6, 8, 24};
constexpr int kChipsPerRow = 3;

QString chipLabel(int hours) {
  return hours == 24 ? QStringLiteral("24h (Default)") : QStringLiteral("%1 hours").arg(hours);
}

}  // namespace

DailyLimitPicker::DailyLimitPicker(int currentMinutes, QWidget* parent)
    : QDialog(parent), selection_(currentMinutes < 1 ? kDefaultMinutes : currentMinutes) {
  setObjectName(QStringLiteral("dailyLimitPicker"));
  setWindowTitle(QStringLiteral("Set Daily Screen Time Limit"));
  setFixedWidth(360);

  auto* layout = new QVBoxLayout(this);
  auto* title = new QLabel(windowTitle(), this);
  title->setObjectName(QStringLiteral("dialogTitle"));
  layout->addWidget(title);
  auto* prompt =
      new QLabel(QStringLiteral("Choose a daily allowance or enter hours (24h = default):"), this);
  prompt->setWordWrap(true);
  QFont small = prompt->font();
  small.setPointSize(12);
  prompt->setFont(small);
  layout->addWidget(prompt);

  auto* chipGrid = new QGridLayout();
  for (const int hours : kChipHours) {
    auto* chip = new QPushButton(chipLabel(hours), this);
    chip->setObjectName(QStringLiteral("dailyLimitChip%1").arg(hours));
    chip->setCheckable(true);
    chip->setAccessibleName(chip->text());
    const int index = static_cast<int>(chips_.size());
    chipGrid->addWidget(chip, index / kChipsPerRow, index % kChipsPerRow);
    chips_.append({hours, chip});
    connect(chip, &QPushButton::clicked, this, [this, hours] { chooseChip(hours); });
  }
  layout->addLayout(chipGrid);

  auto* fieldLabel = new QLabel(QStringLiteral("Custom hours"), this);
  layout->addWidget(fieldLabel);
  hours_ = new QLineEdit(formatWindowsLimitHours(selection_), this);
  hours_->setObjectName(QStringLiteral("customHoursEdit"));
  hours_->setAccessibleName(fieldLabel->text());
  hours_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  fieldLabel->setBuddy(hours_);
  layout->addWidget(hours_);
  connect(hours_, &QLineEdit::textChanged, this, &DailyLimitPicker::onTextChanged);

  auto* buttons = new QDialogButtonBox(this);
  auto* cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
  cancel->setObjectName(QStringLiteral("cancelButton"));
  cancel->setProperty("variant", QStringLiteral("text"));
  apply_ = buttons->addButton(QStringLiteral("Apply"), QDialogButtonBox::AcceptRole);
  apply_->setObjectName(QStringLiteral("applyButton"));
  apply_->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);

  onTextChanged(hours_->text());
}

std::optional<int> DailyLimitPicker::minutes() const {
  return parseWindowsLimitHours(hours_->text());
}

void DailyLimitPicker::chooseChip(int hours) {
  selection_ = hours * 60;
  hours_->setText(QString::number(hours));
  showSelection();
}

void DailyLimitPicker::onTextChanged(const QString& text) {
  const std::optional<int> parsed = parseWindowsLimitHours(text);
  if (parsed) selection_ = *parsed;
  apply_->setEnabled(parsed.has_value());
  showSelection();
}

void DailyLimitPicker::showSelection() {
  for (const auto& [hours, chip] : chips_) chip->setChecked(hours * 60 == selection_);
}

QCoro::Task<std::optional<int>> pickDailyLimitDialog(QWidget* parent, int currentMinutes) {
  QPointer<DailyLimitPicker> dialog = new DailyLimitPicker(currentMinutes, parent);
  const int result = co_await Dialogs::run(dialog);
  if (result != QDialog::Accepted || dialog.isNull()) co_return std::nullopt;
  co_return dialog->minutes();
}

}  // namespace orvanta::app
