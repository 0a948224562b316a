/*
 * Stacks a caller's widget under an optional title and subtitle inside an outlined box. The
 * constructor builds the labels and layout. Colours, fonts and the icon's pixmap are set in the
 * onThemeChange callbacks, which read the current FamilyTheme colours when they run. Metric reuses
 * the panel without headings and passes it a row built by metricRow.
 */
#include "app/family/dashboard/kit/dashboard_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/family/dashboard/kit/family_icons.h"
#include "app/family/dashboard/kit/family_theme.h"
#include "app/family/dashboard/kit/plain_label.h"
#include "app/family/dashboard/kit/text_styles.h"

namespace orvanta::app {
namespace {

constexpr int kPadding = 20;
constexpr int kTitleGap = 16;

// The row starts without a parent because Metric builds it before its base class exists; the
// panel's column adopts it in addWidget.
QWidget* metricRow(Glyph icon, const QString& label, const QString& value) {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(14);
  auto* iconLabel = newPlainLabel(row);
  layout->addWidget(iconLabel, 0, Qt::AlignVCenter);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  auto* labelText = newPlainLabel(label, row);
  labelText->setObjectName(QStringLiteral("metricLabel"));
  auto* valueText = newPlainLabel(value, row);
  valueText->setObjectName(QStringLiteral("metricValue"));
  texts->addWidget(labelText);
  texts->addWidget(valueText);
  layout->addLayout(texts, 1);
  onThemeChange(row, [icon, iconLabel, labelText, valueText] {
    const FamilyColors& c = FamilyTheme::instance().colors();
    iconLabel->setPixmap(glyphPixmap(icon, c.primary, 28));
    styleLabel(labelText, TextStyle::Body, QFont::Normal, c.onSurfaceVariant);
    styleLabel(valueText, TextStyle::TitleLarge, QFont::Bold, c.onSurface);
  });
  return row;
}

}  // namespace

DashboardPanel::DashboardPanel(std::optional<QString> title, std::optional<QString> subtitle,
                               QWidget* child, QWidget* parent)
    : OutlinedBox(parent) {
  setObjectName(QStringLiteral("dashboardPanel"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
  column->setSpacing(4);
  // The callback below captures these by value, so a null pointer marks a heading that was not
  // asked for. A title that is present but empty still makes a label.
  QLabel* titleLabel = nullptr;
  QLabel* subtitleLabel = nullptr;
  if (title) {
    titleLabel = newPlainLabel(*title, this);
    titleLabel->setObjectName(QStringLiteral("panelTitle"));
    column->addWidget(titleLabel);
  }
  if (subtitle) {
    subtitleLabel = newPlainLabel(*subtitle, this);
    subtitleLabel->setObjectName(QStringLiteral("panelSubtitle"));
    subtitleLabel->setWordWrap(true);
    column->addWidget(subtitleLabel);
  }
  // The layout adds its own 4 px between widgets, so 16 - 4 = 12 px here makes a gap of 16 above
  // the child. Without a title the plain 4 px stays.
  if (title) column->addSpacing(kTitleGap - column->spacing());
  column->addWidget(child);
  onThemeChange(this, [this, titleLabel, subtitleLabel] {
    const FamilyColors& c = FamilyTheme::instance().colors();
    setColors(c.surfaceContainerLow, c.outlineVariant);
    if (titleLabel) styleLabel(titleLabel, TextStyle::TitleLarge, QFont::Bold, c.onSurface);
    if (subtitleLabel)
      styleLabel(subtitleLabel, TextStyle::Body, QFont::Normal, c.onSurfaceVariant);
  });
}

Metric::Metric(Glyph icon, const QString& label, const QString& value, QWidget* parent)
    : DashboardPanel(std::nullopt, std::nullopt, metricRow(icon, label, value), parent) {
  // Replaces the name "dashboardPanel" set by the base constructor, so a lookup or style rule for
  // that name does not match a metric.
  setObjectName(QStringLiteral("metric"));
}

}  // namespace orvanta::app
