#include "app/family/remote/phone/phone_app_list.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "app/family/dashboard/kit/desktop_kill_switch_button.h"
#include "app/family/dashboard/kit/dialog_parts.h"
#include "app/family/dashboard/kit/elided_label.h"
#include "app/family/dashboard/kit/family_icons.h"
#include "app/family/dashboard/kit/family_theme.h"
#include "app/family/dashboard/kit/outlined_box.h"
#include "app/family/dashboard/kit/text_styles.h"
#include "app/family/remote/phone/phone_screen_values.h"

namespace orvanta::app {
namespace {

constexpr int kNearEnd = 60;

QPushButton* iconButton(Glyph glyph, const char* name, const QString& tooltip, bool enabled,
                        const QColor& colour) {
  auto* button = new QPushButton;
  button->setObjectName(QLatin1String(name));
  button->setIcon(glyphIcon(glyph, colour, 20));
  button->setProperty("variant", QStringLiteral("text"));
  button->setToolTip(enabled ? tooltip : QStringLiteral("Essential app"));
  button->setAccessibleName(tooltip);
  button->setEnabled(enabled);
  return button;
}

}  // namespace

PhoneAppList::PhoneAppList(Actions actions, QWidget* parent)
    : QWidget(parent), actions_(std::move(actions)) {
  setObjectName(QStringLiteral("phoneAppList"));
  search_ = new QLineEdit(this);
  search_->setObjectName(QStringLiteral("appSearch"));
  search_->setAccessibleName(QStringLiteral("Search device apps"));
  search_->setPlaceholderText(QStringLiteral("Search device apps..."));
  clear_ = new QPushButton(this);
  clear_->setObjectName(QStringLiteral("clearSearch"));
  clear_->setAccessibleName(QStringLiteral("Clear search"));
  clear_->setProperty("variant", QStringLiteral("text"));
  clear_->hide();
  auto* searchRow = new QHBoxLayout;
  searchRow->addWidget(search_, 1);
  searchRow->addWidget(clear_);
  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("appScroll"));
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setFixedHeight(kListHeight);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  column->addLayout(searchRow);
  column->addWidget(scroll_);
  connect(search_, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (actions_.search) actions_.search(text);
  });
  connect(clear_, &QPushButton::clicked, this, [this] {
    search_->clear();
    if (actions_.search) actions_.search(QString());
  });
  connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this,
          [this](int value) { nearEnd(value); });
  onThemeChange(this, [this] {
    clear_->setIcon(glyphIcon(Glyph::Close, FamilyTheme::instance().colors().onSurfaceVariant, 18));
  });
}

void PhoneAppList::nearEnd(int value) {
  const QScrollBar* bar = scroll_->verticalScrollBar();
  if (more_ && bar->maximum() > 0 && bar->maximum() - value <= kNearEnd && actions_.loadMore) {
    more_ = false;  // one page per approach to the end
    actions_.loadMore();
  }
}

void PhoneAppList::showApps(const PhoneViewFields& fields, const QList<Json>& visible) {
  if (search_->text() != fields.appSearch) search_->setText(fields.appSearch);
  clear_->setVisible(!fields.appSearch.isEmpty());
  const int scrolled = scroll_->verticalScrollBar()->value();
  const FamilyColors& c = FamilyTheme::instance().colors();
  rows_ = new QWidget;
  rows_->setObjectName(QStringLiteral("appRows"));
  auto* column = new QVBoxLayout(rows_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  const int total = static_cast<int>(visible.size());
  const int shown = std::clamp(fields.visibleAppCount, 0, total);
  more_ = shown < total;
  if (visible.isEmpty()) {
    auto* empty = new QLabel(QStringLiteral("No app data synced yet. Click Sync Now above."));
    empty->setObjectName(QStringLiteral("noAppData"));
    empty->setAlignment(Qt::AlignCenter);
    styleLabel(empty, TextStyle::Body, QFont::Normal, c.onSurfaceVariant);
    column->addWidget(empty);
    scroll_->setFixedHeight(80);
  } else {
    scroll_->setFixedHeight(kListHeight);
    for (int i = 0; i < shown; ++i) column->addWidget(row(fields, visible[i]));
    if (more_) {
      auto* more =
          new QPushButton(QStringLiteral("Showing %1 of %2 • Load 10 more").arg(shown).arg(total));
      more->setObjectName(QStringLiteral("loadMoreApps"));
      more->setAccessibleName(more->text());
      more->setProperty("variant", QStringLiteral("text"));
      connect(more, &QPushButton::clicked, this, [this] {
        if (actions_.loadMore) actions_.loadMore();
      });
      column->addWidget(more);
    }
  }
  column->addStretch(1);
  scroll_->setWidget(rows_);  // deletes the rows shown before
  scroll_->verticalScrollBar()->setValue(scrolled);
}

QWidget* PhoneAppList::row(const PhoneViewFields& fields, const Json& app) {
  const FamilyColors& c = FamilyTheme::instance().colors();
  const PhoneAppRow values = PhoneAppRow::of(fields, app);
  auto* box = new OutlinedBox(nullptr, 12);
  box->setObjectName(QStringLiteral("appRow"));
  box->setAccessibleName(values.label);
  box->setColors(c.surfaceContainerLow, c.outlineVariant);
  auto* line = new QHBoxLayout(box);
  line->setContentsMargins(12, 10, 12, 10);
  line->setSpacing(10);

  auto* texts = new QVBoxLayout;
  texts->setSpacing(4);
  auto* titleRow = new QHBoxLayout;
  auto* title = new ElidedLabel(values.label);
  title->setObjectName(QStringLiteral("appTitle"));
  title->setTextFormat(Qt::PlainText);
  styleLabel(title, TextStyle::Body, QFont::DemiBold, c.onSurface);
  titleRow->addWidget(title, 1);
  if (values.essential) {
    auto* chip = new QLabel(QStringLiteral("Essential"));
    chip->setObjectName(QStringLiteral("essentialChip"));
    chip->setStyleSheet(
        QStringLiteral("QLabel { background: %1; color: %2; border-radius: 8px; "
                       "padding: 1px 8px; font-size: 11px; }")
            .arg(styleColor(c.secondaryContainer), styleColor(c.onSecondaryContainer)));
    titleRow->addWidget(chip);
  }
  auto* status = new QLabel(values.statusLine);
  status->setObjectName(QStringLiteral("appStatus"));
  status->setTextFormat(Qt::PlainText);
  styleLabel(status, TextStyle::Small, QFont::Normal, c.onSurfaceVariant);
  auto* bar = new QProgressBar;
  bar->setObjectName(QStringLiteral("appProgress"));
  bar->setRange(0, 1000);
  bar->setValue(static_cast<int>(values.progress * 1000));
  bar->setTextVisible(false);
  bar->setFixedHeight(6);
  bar->setStyleSheet(QStringLiteral("QProgressBar { background: %1; border: none; border-radius: "
                                    "3px; } QProgressBar::chunk { background: %2; border-radius: "
                                    "3px; }")
                         .arg(styleColor(c.surfaceContainerHigh),
                              styleColor(values.overLimit ? c.error : c.primary)));
  bar->setProperty("overLimit", values.overLimit);
  texts->addLayout(titleRow);
  texts->addWidget(status);
  texts->addWidget(bar);
  line->addLayout(texts, 1);

  const QString package = values.packageName;
  if (values.killSwitchEligible && !values.essential) {
    auto* kill = new DesktopKillSwitchButton(values.locked, [this, package, label = values.label] {
      if (actions_.killSwitch) actions_.killSwitch(package, label);
    });
    line->addWidget(kill);
  }
  auto* hours = iconButton(Glyph::Schedule, "hoursButton",
                           QStringLiteral("Set allowed hours (e.g. 9 AM – 10 PM)"),
                           !values.essential, c.primary);
  auto* limit = iconButton(Glyph::Timer, "limitButton", QStringLiteral("Set time limit"),
                           !values.essential, c.primary);
  auto* allowed = themedCheckBox(QString(), QStringLiteral("allowedSwitch"), nullptr);
  allowed->setAccessibleName(QStringLiteral("Allowed"));
  allowed->setChecked(values.allowed);
  allowed->setEnabled(!values.essential && !values.locked);
  connect(hours, &QPushButton::clicked, this, [this, package] {
    if (actions_.hours) actions_.hours(package);
  });
  connect(limit, &QPushButton::clicked, this, [this, package] {
    if (actions_.limit) actions_.limit(package);
  });
  connect(allowed, &QCheckBox::clicked, this, [this, package](bool checked) {
    if (actions_.allow) actions_.allow(package, checked);
  });
  line->addWidget(hours);
  line->addWidget(limit);
  line->addWidget(allowed);
  return box;
}

}  // namespace orvanta::app
