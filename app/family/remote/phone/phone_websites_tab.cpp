#include "app/family/remote/phone/phone_websites_tab.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

#include "app/family/dashboard/kit/desktop_card.h"
#include "app/family/dashboard/kit/elided_label.h"
#include "app/family/dashboard/kit/family_icons.h"
#include "app/family/dashboard/kit/family_theme.h"
#include "app/family/dashboard/kit/text_styles.h"
#include "app/family/remote/phone/phone_tab_values.h"
#include "app/family/remote/phone/windows_android_control_view_state.h"

namespace orvanta::app {
namespace {

constexpr int kPage = 10;
constexpr int kNearEnd = 60;

void name(QWidget* widget, const QString& objectName, const QString& accessible) {
  widget->setObjectName(objectName);
  widget->setAccessibleName(accessible);
}

QWidget* websiteRow(const WebsiteEntry& entry, WindowsAndroidControlViewState& state,
                    QWidget* parent) {
  const FamilyColors& c = FamilyTheme::instance().colors();
  auto* row = new QWidget(parent);
  row->setObjectName(QStringLiteral("websiteRow"));
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(4, 6, 4, 6);
  line->setSpacing(12);
  auto* icon = new QLabel(row);
  icon->setPixmap(entry.blocked ? glyphPixmap(Glyph::GlobeOff, c.error, 22)
                                : glyphPixmap(Glyph::Globe, c.primary, 22));
  line->addWidget(icon);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  auto* top = new QHBoxLayout;
  top->setSpacing(8);
  auto* domain = new ElidedLabel(entry.domain, row);
  domain->setTextFormat(Qt::PlainText);
  name(domain, QStringLiteral("websiteDomain"), entry.domain);
  styleLabel(domain, TextStyle::Body, QFont::Medium, c.onSurface);
  top->addWidget(domain, 1);
  if (entry.blocked) {
    auto* chip = new QLabel(QStringLiteral("Blocked"), row);
    chip->setObjectName(QStringLiteral("blockedChip"));
    chip->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border-radius: 8px; "
                                       "padding: 1px 8px; }")
                            .arg(styleColor(c.errorContainer), styleColor(c.onErrorContainer)));
    chip->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    top->addWidget(chip, 0, Qt::AlignVCenter);
  }
  texts->addLayout(top);
  const QString time = fmtSiteTime(entry.timestamp);
  if (!time.isEmpty()) {
    auto* when = new QLabel(time, row);
    when->setTextFormat(Qt::PlainText);
    when->setObjectName(QStringLiteral("websiteTime"));
    styleLabel(when, TextStyle::Small, QFont::Normal, c.onSurfaceVariant);
    texts->addWidget(when);
  }
  line->addLayout(texts, 1);
  auto* button =
      new QPushButton(entry.blocked ? QStringLiteral("Unblock") : QStringLiteral("Block"), row);
  name(button, QStringLiteral("websiteToggle"), button->text() + QLatin1Char(' ') + entry.domain);
  button->setProperty("variant", QStringLiteral("tonal"));
  const QString domainText = entry.domain;
  QObject::connect(button, &QPushButton::clicked, button,
                   [&state, domainText] { state.toggleWebsite(domainText); });
  line->addWidget(button);
  return row;
}

}  // namespace

PhoneWebsitesTab::PhoneWebsitesTab(WindowsAndroidControlViewState& state, QWidget* parent)
    : QWidget(parent), state_(state) {
  auto* content = new QWidget(this);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  auto* entry = new QHBoxLayout;
  domain_ = new QLineEdit(content);
  name(domain_, QStringLiteral("domainField"), QStringLiteral("Domain to block"));
  domain_->setPlaceholderText(QStringLiteral("Enter domain to block (e.g. example.com)"));
  auto* block = new QPushButton(QStringLiteral("Block"), content);
  name(block, QStringLiteral("blockDomainButton"), QStringLiteral("Block"));
  entry->addWidget(domain_, 1);
  entry->addWidget(block);
  column->addLayout(entry);
  auto* empty = new QLabel(QStringLiteral("No blocked or recent websites synced yet."), content);
  empty->setObjectName(QStringLiteral("websitesEmpty"));
  empty_ = empty;
  column->addWidget(empty_);
  scroll_ = new QScrollArea(content);
  scroll_->setObjectName(QStringLiteral("websiteList"));
  scroll_->setFixedHeight(kListHeight);
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  column->addWidget(scroll_);

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(new DesktopCard(QStringLiteral("Website Blocking & History"), content, this));
  outer->addStretch();

  connect(block, &QPushButton::clicked, this, &PhoneWebsitesTab::blockTyped);
  connect(domain_, &QLineEdit::returnPressed, this, &PhoneWebsitesTab::blockTyped);
  connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
    const QScrollBar* bar = scroll_->verticalScrollBar();
    if (bar->maximum() > 0 && bar->maximum() - value <= kNearEnd) loadMore();
  });
  connect(&state_, &WindowsAndroidControlViewState::changed, this, &PhoneWebsitesTab::showState);
  onThemeChange(this, [this, empty] {
    styleLabel(empty, TextStyle::Body, QFont::Normal,
               FamilyTheme::instance().colors().onSurfaceVariant);
    showState();
  });
}

void PhoneWebsitesTab::blockTyped() {
  if (state_.blockTypedWebsite(domain_->text())) domain_->clear();
}

void PhoneWebsitesTab::loadMore() {
  const auto total = websiteEntries(state_.fields()).size();
  const int shown = std::clamp<qsizetype>(state_.fields().visibleSiteCount, 0, total);
  if (shown >= total) return;
  state_.updateFields([total](PhoneViewFields& f) {
    f.visibleSiteCount =
        static_cast<int>(std::clamp<qsizetype>(f.visibleSiteCount + kPage, 0, total));
  });
}

void PhoneWebsitesTab::showState() {
  const PhoneViewFields& f = state_.fields();
  const bool none = f.blockedWebsites.isEmpty() && f.recentWebsites.empty();
  empty_->setVisible(none);
  scroll_->setVisible(!none);
  const QList<WebsiteEntry> entries = websiteEntries(f);
  const qsizetype shown = std::clamp<qsizetype>(f.visibleSiteCount, 0, entries.size());
  const int keptScroll = scroll_->verticalScrollBar()->value();
  list_ = new QWidget;
  auto* rows = new QVBoxLayout(list_);
  rows->setContentsMargins(0, 0, 8, 0);
  rows->setSpacing(0);
  for (qsizetype i = 0; i < shown; ++i) rows->addWidget(websiteRow(entries[i], state_, list_));
  if (shown < entries.size()) {
    auto* more = new QPushButton(
        QStringLiteral("Showing %1 of %2 • Load 10 more").arg(shown).arg(entries.size()), list_);
    name(more, QStringLiteral("loadMoreSites"), more->text());
    more->setProperty("variant", QStringLiteral("text"));
    connect(more, &QPushButton::clicked, this, &PhoneWebsitesTab::loadMore);
    rows->addWidget(more);
  }
  rows->addStretch();
  // The old list may hold the button whose click brought us here: it goes once that returns.
  if (QWidget* old = scroll_->takeWidget()) old->deleteLater();
  scroll_->setWidget(list_);
  const QSignalBlocker quiet(scroll_->verticalScrollBar());
  scroll_->verticalScrollBar()->setValue(keptScroll);
}

}  // namespace orvanta::app
