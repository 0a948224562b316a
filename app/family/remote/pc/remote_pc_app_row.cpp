/*
 * Builds the row for one app from a ready-made `PcAppRow`: the constructor lays out the widgets
 * and wires the buttons, and a theme callback supplies the colours and icons. The row has no way
 * to update its data, so a changed app or busy state needs a new row. Presses leave through the
 * `PcAppRowActions` it was given.
 */
#include "app/family/remote/pc/remote_pc_app_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/family/dashboard/kit/desktop_kill_switch_button.h"
#include "app/family/dashboard/kit/elided_label.h"
#include "app/family/dashboard/kit/family_icons.h"
#include "app/family/dashboard/kit/family_theme.h"
#include "app/family/dashboard/kit/text_styles.h"
#include "app/family/remote/pc/remote_pc_format.h"

namespace orvanta::app {
namespace {

constexpr int kTileSize = 36;
// The bar counts in thousandths, so a progress of 0.375 becomes 375.
constexpr int kBarRange = 1000;

// Makes a flat button without an icon; the theme callback sets that, as its colour depends on the
// theme. With no text on the button, the tooltip also serves as the accessible name.
QToolButton* iconButton(QWidget* parent, const char* name, const QString& tip, bool enabled,
                        std::function<void()> onClick) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QLatin1String(name));
  button->setToolTip(tip);
  button->setAccessibleName(tip);
  button->setAutoRaise(true);
  button->setIconSize(QSize(20, 20));
  button->setEnabled(enabled);
  // `parent` is the context object, so the connection ends with the row.
  QObject::connect(button, &QToolButton::clicked, parent, std::move(onClick));
  return button;
}

}  // namespace

RemotePcAppRow::RemotePcAppRow(const PcAppRow& row, bool busy, PcAppRowActions actions,
                               QWidget* parent)
    : OutlinedBox(parent, 12) {
  // The app's name is part of the object name, which tells the rows of one list apart.
  setObjectName(QStringLiteral("pcAppRow:") + row.name);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(12, 10, 8, 10);
  layout->setSpacing(12);

  auto* tile = new QLabel(this);
  tile->setObjectName(QStringLiteral("appTile"));
  tile->setFixedSize(kTileSize, kTileSize);
  tile->setAlignment(Qt::AlignCenter);
  layout->addWidget(tile, 0, Qt::AlignTop);

  auto* texts = new QVBoxLayout;
  texts->setSpacing(4);
  auto* title = new ElidedLabel(row.title, this);
  title->setObjectName(QStringLiteral("appTitle"));
  auto* subtitle = new ElidedLabel(row.subtitle, this);
  subtitle->setObjectName(QStringLiteral("appSubtitle"));
  auto* bar = new QProgressBar(this);
  bar->setObjectName(QStringLiteral("appUsageBar"));
  bar->setRange(0, kBarRange);
  // The fraction is cut off, not rounded: 0.4567 gives 456. `QProgressBar` ignores values outside
  // its range, so the progress has to lie within 0 to 1.
  bar->setValue(static_cast<int>(row.progress * kBarRange));
  bar->setTextVisible(false);
  bar->setFixedHeight(6);
  texts->addWidget(title);
  texts->addWidget(subtitle);
  texts->addWidget(bar);
  if (row.offersKillSwitch) {
    // While busy the button is given an empty function instead of the editor, so it has no action
    // to start, but the row keeps the button and its locked state.
    auto* killSwitch = new DesktopKillSwitchButton(
        row.killSwitchLocked, busy ? std::function<void()>() : std::move(actions.editKillSwitch),
        this);
    texts->addWidget(killSwitch, 0, Qt::AlignLeft);
  }
  layout->addLayout(texts, 1);

  auto* usage = new QLabel(fmtDuration(row.seconds), this);
  usage->setObjectName(QStringLiteral("appUsage"));
  layout->addWidget(usage, 0, Qt::AlignVCenter);
  // Both buttons stay visible when the app cannot be restricted or a command is under way; they
  // are only disabled, so the layout does not shift.
  const bool editable = row.restrictable && !busy;
  auto* hours = iconButton(this, "appHoursButton",
                           QStringLiteral("Set allowed hours (e.g. 9 AM \u2013 10 PM)"), editable,
                           std::move(actions.editHours));
  auto* rule = iconButton(this, "appRuleButton", QStringLiteral("Set limit or block"), editable,
                          std::move(actions.editRule));
  layout->addWidget(hours, 0, Qt::AlignVCenter);
  layout->addWidget(rule, 0, Qt::AlignVCenter);

  // Copied out because `row` is a reference that may not outlive the constructor: the list passes
  // a temporary. The theme callback runs later and must not capture it.
  const bool blocked = row.blocked;
  const bool overLimit = row.overLimit;
  // Reads the colours afresh on each run, so everything that depends on the theme belongs in here
  // rather than in the layout code above.
  onThemeChange(this, [this, tile, title, subtitle, bar, usage, hours, rule, blocked, overLimit] {
    const FamilyColors& c = FamilyTheme::instance().colors();
    setColors(c.surfaceContainerLow, c.outlineVariant);
    // A blocked app changes both the tile colour and its glyph, so the state does not rest on
    // colour alone.
    tile->setStyleSheet(QStringLiteral("background:%1;border-radius:10px;")
                            .arg(styleColor(blocked ? c.errorContainer : c.secondaryContainer)));
    tile->setPixmap(blocked ? glyphPixmap(Glyph::Block, c.onErrorContainer, 20)
                            : glyphPixmap(Glyph::Apps, c.onSecondaryContainer, 20));
    styleLabel(title, TextStyle::TitleMedium, QFont::Medium, c.onSurface);
    styleLabel(subtitle, TextStyle::Small, QFont::Normal, c.onSurfaceVariant);
    styleLabel(usage, TextStyle::Body, QFont::DemiBold, c.onSurface);
    // The filled part turns to the error colour once the app is over its limit.
    bar->setStyleSheet(
        QStringLiteral("QProgressBar{background:%1;border:none;border-radius:3px;}"
                       "QProgressBar::chunk{background:%2;border-radius:3px;}")
            .arg(styleColor(c.surfaceContainerHigh), styleColor(overLimit ? c.error : c.primary)));
    // The glyphs are drawn in a fixed colour, so the disabled look is picked here by hand. It
    // relies on `iconButton` having already set the enabled state.
    const auto iconColor = [&c](const QToolButton* b) {
      return b->isEnabled() ? c.onSurfaceVariant : c.outline;
    };
    hours->setIcon(glyphIcon(Glyph::Schedule, iconColor(hours), 20));
    rule->setIcon(glyphIcon(blocked ? Glyph::Block : Glyph::Tune, iconColor(rule), 20));
  });
}

}  // namespace orvanta::app
