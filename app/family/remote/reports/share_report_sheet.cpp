/*
 * Runs the dialog in which a parent picks a period and exports the report as CSV or PDF. The sheet
 * keeps one report_ whose range the chips change; choose and applyCustomRange update the range and
 * selectedLabel_ together, and showSelection then redraws the period line and the chips from them.
 * runShare hands a copy of the report to a coroutine, and finishShare either accepts the dialog or
 * unlocks it again. Both coroutines hold the sheet through a QPointer, since it may be destroyed
 * while they wait.
 */
#include "app/family/remote/reports/share_report_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <optional>

#include "app/family/dashboard/kit/dialog_parts.h"
#include "app/family/dashboard/kit/dialogs.h"
#include "app/family/dashboard/kit/family_icons.h"
#include "app/family/dashboard/kit/family_theme.h"
#include "app/family/dashboard/kit/wrap_layout.h"
#include "app/family/remote/reports/date_range_picker.h"
#include "app/family/remote/reports/report_export.h"
#include "app/support/app_errors.h"

namespace orvanta::app {
namespace {

constexpr std::array<ReportPeriod, 4> kPeriods{ReportPeriod::Today, ReportPeriod::SevenDays,
                                               ReportPeriod::ThirtyDays, ReportPeriod::Custom};

// Converts the export's three endings into an Outcome. A saved path gives shared = true, a
// cancelled save gives false with an empty error, and an AppError gives false with its text. Other
// exception types are not caught here.
QCoro::Task<ShareReportSheet::Outcome> shareReport(QPointer<ShareReportSheet> sheet,
                                                   ShareReportSheet::Format format,
                                                   ActivityReport report, QColor themeColor) {
  try {
    auto exporting = format == ShareReportSheet::Format::Pdf
                         ? exportReportPdf(sheet, std::move(report), themeColor)
                         : exportReportCsv(sheet, std::move(report));
    const std::optional<QString> saved = co_await exporting;
    co_return ShareReportSheet::Outcome{saved.has_value(), QString()};
  } catch (const AppError& error) {
    co_return ShareReportSheet::Outcome{false, error.text()};
  }
}

// The picked range; none when the picker was cancelled or the sheet closed meanwhile.
QCoro::Task<std::optional<ReportRange>> pickRange(QPointer<ShareReportSheet> sheet,
                                                  ReportRange current, QDate earliest,
                                                  QDate latest) {
  auto* picker =
      new DateRangePicker(current.start.date(), current.end.date(), earliest, latest, sheet);
  // The picker is a child of the sheet and can be deleted while the coroutine is suspended. The
  // QPointer then becomes null, so it is tested before the picked days are read.
  QPointer<DateRangePicker> guard(picker);
  const int result = co_await Dialogs::run(picker);
  if (result != QDialog::Accepted || !guard || !sheet) co_return std::nullopt;
  co_return dayRange(guard->first(), guard->last());
}

QPushButton* chip(ReportPeriod period, QWidget* parent) {
  const QString label = periodLabel(period);
  auto* button = new QPushButton(label, parent);
  // The object name is the label without its spaces, so "7 Days" becomes "period7Days". Changing a
  // label in periodLabel changes this name too.
  button->setObjectName(QStringLiteral("period") + QString(label).remove(QLatin1Char(' ')));
  button->setAccessibleName(label);
  button->setCheckable(true);
  // Buttons in a QDialog are auto-default unless told otherwise, which would let Enter press a
  // chip.
  button->setAutoDefault(false);
  button->setProperty("compact", true);
  return button;
}

QPushButton* shareButton(const char* text, const char* objectName, QWidget* parent) {
  QPushButton* button = actionButton(QString::fromLatin1(text), objectName, "", parent);
  button->setAccessibleName(button->text());
  return button;
}

}  // namespace

QColor reportThemeColor() {
  // Computed from the fixed seed and not from the current FamilyTheme instance, so a theme change
  // does not alter the colour of the exported report.
  return schemeFromSeed(FamilyTheme::kSeed, false).primary;
}

// Builds the widgets once and leaves everything that varies to showSelection, setBusy and the
// theme callback. The starting range and selectedLabel_ both stand for Today and have to agree.
ShareReportSheet::ShareReportSheet(QList<AppRuleRecord> apps, QStringList blockedSites,
                                   int dailyLimitMinutes, const QString& deviceName,
                                   int todayMinutes, QWidget* parent)
    : QDialog(parent),
      themeColor_(reportThemeColor()),
      today_(startOfDay(reportNow())),
      selectedLabel_(periodLabel(ReportPeriod::Today)) {
  report_.apps = std::move(apps);
  report_.blockedSites = std::move(blockedSites);
  report_.dailyLimitMinutes = dailyLimitMinutes;
  report_.deviceName = deviceName;
  report_.totalMinutesToday = todayMinutes;
  report_.range = periodRange(ReportPeriod::Today, today_);

  setObjectName(QStringLiteral("shareReportSheet"));
  const QString title = QStringLiteral("Share Activity Report - ") + deviceName;
  setWindowTitle(title);
  setFixedWidth(480);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 20, 24, 24);
  column->setSpacing(12);
  column->addWidget(newThemedLabel("sheetTitle", title, TextStyle::TitleMedium, QFont::Bold,
                                   &FamilyColors::onSurface, this));
  period_ = newThemedLabel("periodLine", QString(), TextStyle::Body, QFont::Normal,
                           &FamilyColors::onSurfaceVariant, this);
  column->addWidget(period_);

  auto* chipRow = new QWidget(this);
  // The chosen chip keeps the outlined chips' border width, so all four stay one height.
  chipRow->setStyleSheet(
      QStringLiteral("QPushButton[variant=\"tonal\"] { border: 1px solid transparent; }"));
  auto* chipLayout = new WrapLayout(chipRow);
  for (std::size_t i = 0; i < kPeriods.size(); ++i) {
    chips_[i] = chip(kPeriods[i], chipRow);
    chipLayout->addWidget(chips_[i]);
    // Captured by value, because the slot runs long after this loop iteration has ended.
    const ReportPeriod period = kPeriods[i];
    // Custom goes to the picker first, since its range is unknown until confirmed; the other chips
    // take effect at once.
    connect(chips_[i], &QPushButton::clicked, this, [this, period] {
      if (period == ReportPeriod::Custom) {
        pickCustomRange();
      } else {
        choose(period);
      }
    });
  }
  column->addWidget(chipRow);

  busyRow_ = new QWidget(this);
  auto* busyLayout = new QVBoxLayout(busyRow_);
  busyLayout->setContentsMargins(0, 4, 0, 4);
  busyLayout->setSpacing(6);
  busyBar_ = new QProgressBar(busyRow_);
  busyBar_->setObjectName(QStringLiteral("busyBar"));
  busyBar_->setAccessibleName(QStringLiteral("Processing report..."));
  // An equal minimum and maximum makes the bar show endless activity, as the export reports no
  // percentage.
  busyBar_->setRange(0, 0);
  busyBar_->setTextVisible(false);
  busyBar_->setFixedHeight(4);
  busyLayout->addWidget(busyBar_);
  busyLayout->addWidget(newThemedLabel("busyText", QStringLiteral("Processing report..."),
                                       TextStyle::Small, QFont::Normal,
                                       &FamilyColors::onSurfaceVariant, busyRow_));
  busyRow_->hide();
  column->addWidget(busyRow_);

  error_ = newErrorLine("exportError", this);
  column->addWidget(error_);

  auto* actions = new QHBoxLayout;
  actions->setSpacing(12);
  shareCsv_ = shareButton("Share CSV", "shareCsv", this);
  sharePdf_ = shareButton("Share PDF", "sharePdf", this);
  actions->addWidget(shareCsv_, 1);
  actions->addWidget(sharePdf_, 1);
  column->addSpacing(4);
  column->addLayout(actions);
  connect(shareCsv_, &QPushButton::clicked, this, [this] { runShare(Format::Csv); });
  connect(sharePdf_, &QPushButton::clicked, this, [this] { runShare(Format::Pdf); });

  // The icons and the bar's style sheet contain concrete colour values, so they have to be rebuilt
  // whenever the theme changes.
  onThemeChange(this, [this] {
    const FamilyColors& c = FamilyTheme::instance().colors();
    shareCsv_->setIcon(glyphIcon(Glyph::Share, c.onPrimary));
    sharePdf_->setIcon(glyphIcon(Glyph::Pdf, c.onPrimary));
    busyBar_->setStyleSheet(
        QStringLiteral("QProgressBar { border: none; background: %1; border-radius: 2px; }"
                       "QProgressBar::chunk { background: %2; border-radius: 2px; }")
            .arg(styleColor(c.secondaryContainer), styleColor(c.primary)));
  });
  // Comes last because it writes to period_ and to every entry of chips_, which must exist by
  // then.
  showSelection();
}

void ShareReportSheet::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  fitHeight();
}

void ShareReportSheet::fitHeight() {
  // Wrapped labels ask for more height than they take at the sheet's width.
  const int height = layout()->heightForWidth(width());
  if (height > 0) resize(width(), height);
}

void ShareReportSheet::runShare(Format format) {
  // Stops a second export from starting while one is running, even if runShare is reached other
  // than through the disabled buttons.
  if (busy_) return;
  setBusy(true);
  showErrorLine(error_, QString());
  // report_ is copied into the coroutine, so the export works on the selection as it was at the
  // click. With the sheet as context, QCoro does not call finishShare once the sheet has been
  // destroyed.
  QCoro::connect(shareReport(this, format, report_, themeColor_), this,
                 [this](const Outcome& outcome) { finishShare(outcome); });
}

// Success closes the sheet, which therefore stays busy until it is gone. After a cancelled save
// the error is empty, so the sheet simply becomes usable again with its selection unchanged.
void ShareReportSheet::finishShare(const Outcome& outcome) {
  if (outcome.shared) {
    accept();
    return;
  }
  setBusy(false);
  showErrorLine(error_, outcome.error);
  // setBusy has already fitted the height, but before the error text was set; a message that takes
  // up room needs a second fit.
  fitHeight();
}

void ShareReportSheet::choose(ReportPeriod period) {
  selectedLabel_ = periodLabel(period);
  report_.range = periodRange(period, today_);
  showSelection();
}

void ShareReportSheet::pickCustomRange() {
  // The chip shows the selection, not the click, until a range is confirmed.
  showSelection();
  // The picker opens on the current range and is limited to days from firstPickableDay to today. A
  // cancelled picker returns no value, which leaves the range, the label and the chips as they
  // were.
  QCoro::connect(pickRange(this, report_.range, firstPickableDay(today_), today_.date()), this,
                 [this](const std::optional<ReportRange>& picked) {
                   if (picked) applyCustomRange(*picked);
                 });
}

void ShareReportSheet::applyCustomRange(const ReportRange& range) {
  // The label is Custom even if the picked days equal a fixed period, so the Custom chip is the
  // one marked.
  selectedLabel_ = periodLabel(ReportPeriod::Custom);
  report_.range = range;
  showSelection();
}

void ShareReportSheet::setBusy(bool busy) {
  busy_ = busy;
  busyRow_->setVisible(busy);
  for (QPushButton* button : chips_) button->setEnabled(!busy);
  shareCsv_->setEnabled(!busy);
  sharePdf_->setEnabled(!busy);
  // Showing or hiding the busy row changes the height the layout needs.
  fitHeight();
}

void ShareReportSheet::showSelection() {
  period_->setText(QStringLiteral("Period: ") + fmtDay(report_.range.start.date()) +
                   QStringLiteral(" - ") + fmtDay(report_.range.end.date()));
  for (QPushButton* button : chips_) {
    // Chips are matched by their visible text, so selectedLabel_ must come from periodLabel and
    // the labels must stay distinct. Otherwise no chip, or more than one, would be marked.
    const bool selected = button->text() == selectedLabel_;
    button->setChecked(selected);
    button->setProperty("variant", selected ? QStringLiteral("tonal") : QStringLiteral("outlined"));
    // Qt does not re-evaluate style sheet selectors when a dynamic property changes. Without
    // unpolish and polish the chip would keep the look of its previous variant.
    button->style()->unpolish(button);
    button->style()->polish(button);
  }
}

}  // namespace orvanta::app
