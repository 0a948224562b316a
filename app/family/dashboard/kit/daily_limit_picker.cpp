#include "app/family/dashboard/kit/daily_limit_picker.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStyle>
#include <QVBoxLayout>

#include "app/family/dashboard/kit/dialog_parts.h"
#include "app/family/dashboard/kit/dialogs.h"
#include "app/family/dashboard/kit/limit_hours.h"

namespace orvanta::app {
namespace {

constexpr int kDefaultMinutes = 1440;
constexpr int kChipHours[] = {2, 4, 5, 6, 8, 24};
constexpr int kChipsPerRow = 3;
constexpr int kWidth = 360;

QString chipLabel(int hours) {
  return hours == 24 ? QStringLiteral("24h (Default)") : QStringLiteral("%1 hours").arg(hours);
}

}  // namespace

DailyLimitPicker::DailyLimitPicker(int currentMinutes, QWidget* parent)
    : QDialog(parent), selection_(currentMinutes < 1 ? kDefaultMinutes : currentMinutes) {
  setObjectName(QStringLiteral("dailyLimitPicker"));
  setWindowTitle(QStringLiteral("Set Daily Screen Time Limit"));

  auto* content = new QWidget();
  auto* layout = new QVBoxLayout(content);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(12);
  layout->addWidget(dialogHeading(windowTitle(), content));
  layout->addWidget(mutedText(
      QStringLiteral("Choose a daily allowance or enter hours (24h = default):"), content));

  // Rows of chips at their own widths, left-aligned, as a wrapping row lays them out.
  QHBoxLayout* chipRow = nullptr;
  for (const int hours : kChipHours) {
    auto* chip = new QPushButton(chipLabel(hours), content);
    chip->setObjectName(QStringLiteral("dailyLimitChip%1").arg(hours));
    chip->setCheckable(true);
    chip->setProperty("compact", true);
    chip->setStyleSheet(QStringLiteral("QPushButton { padding: 0 10px; }"));  // three to a row
    chip->setAccessibleName(chip->text());
    if (chips_.size() % kChipsPerRow == 0) {
      if (chipRow) chipRow->addStretch();
      chipRow = new QHBoxLayout();
      chipRow->setSpacing(8);
      layout->addLayout(chipRow);
    }
    chipRow->addWidget(chip);
    chips_.append({hours, chip});
    connect(chip, &QPushButton::clicked, this, [this, hours] { chooseChip(hours); });
  }
  chipRow->addStretch();

  auto* fieldLabel = mutedText(QStringLiteral("Custom hours"), content);
  layout->addWidget(fieldLabel);
  hours_ = new QLineEdit(formatWindowsLimitHours(selection_), content);
  hours_->setObjectName(QStringLiteral("customHoursEdit"));
  hours_->setAccessibleName(fieldLabel->text());
  hours_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  hours_->setMinimumHeight(40);
  fieldLabel->setBuddy(hours_);
  layout->addWidget(hours_);
  connect(hours_, &QLineEdit::textChanged, this, &DailyLimitPicker::onTextChanged);

  auto* cancel = actionButton(QStringLiteral("Cancel"), "cancelButton", "text", this);
  apply_ = actionButton(QStringLiteral("Apply"), "applyButton", "", this);
  apply_->setDefault(true);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(apply_, &QPushButton::clicked, this, &QDialog::accept);
  layOutDialog(this, kWidth, content, {cancel, apply_});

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
  for (const auto& [hours, chip] : chips_) {
    const bool selected = hours * 60 == selection_;
    chip->setChecked(selected);
    // A selected chip is tonal, the others outlined; the style sheet reads the property.
    chip->setProperty("variant", selected ? QStringLiteral("tonal") : QStringLiteral("outlined"));
    chip->style()->unpolish(chip);
    chip->style()->polish(chip);
  }
}

QCoro::Task<std::optional<int>> pickDailyLimitDialog(QWidget* parent, int currentMinutes) {
  QPointer<DailyLimitPicker> dialog = new DailyLimitPicker(currentMinutes, parent);
  const int result = co_await Dialogs::run(dialog);
  if (result != QDialog::Accepted || dialog.isNull()) co_return std::nullopt;
  co_return dialog->minutes();
}

}  // namespace orvanta::app
