/*
 * Shows the searchable app list of a remote PC and rebuilds its rows whenever it is given new
 * data. It holds no apps itself: typing, clearing, scrolling and the button only report through
 * the `PcAppListActions` callbacks, and the owner answers by calling `showApps` with the new text
 * or count. Between rebuilds it keeps just the shown and filtered counts, from which the button
 * and the scroll handler work out the next count to ask for.
 */
#include "app/family/remote/pc/remote_pc_app_list.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "app/family/dashboard/kit/family_icons.h"
#include "app/family/dashboard/kit/family_theme.h"
#include "app/family/dashboard/kit/text_styles.h"
#include "app/family/remote/pc/remote_pc_app_row.h"
#include "app/family/remote/pc/remote_pc_figures.h"

namespace orvanta::app {
namespace {

// Scrolled to within this of the end, the list shows ten more.
constexpr int kLoadMoreReach = 60;

}  // namespace

RemotePcAppList::RemotePcAppList(PcAppListActions actions, QWidget* parent)
    : QWidget(parent),
      actions_(std::move(actions)),
      search_(new QLineEdit(this)),
      empty_(new QLabel(QStringLiteral("No apps recorded yet."), this)),
      scroll_(new QScrollArea(this)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  search_->setObjectName(QStringLiteral("pcAppSearch"));
  search_->setPlaceholderText(QStringLiteral("Search device apps..."));
  search_->setAccessibleName(search_->placeholderText());
  auto* searchIcon = search_->addAction(QIcon(), QLineEdit::LeadingPosition);
  clear_ = search_->addAction(QIcon(), QLineEdit::TrailingPosition);
  clear_->setObjectName(QStringLiteral("pcAppSearchClear"));
  clear_->setToolTip(QStringLiteral("Clear search"));
  clear_->setVisible(false);
  // `textEdited` fires for the user's typing but not for `setText`, so `showApps` can update the
  // field without starting another search.
  connect(search_, &QLineEdit::textEdited, this,
          [this](const QString& text) { actions_.search(text); });
  connect(clear_, &QAction::triggered, this, [this] {
    // Clearing from code does not emit `textEdited`, so the empty search has to be reported by
    // hand.
    search_->clear();
    actions_.search(QString());
  });
  column->addWidget(search_);
  empty_->setObjectName(QStringLiteral("pcNoApps"));
  column->addWidget(empty_);
  scroll_->setObjectName(QStringLiteral("pcAppScroll"));
  scroll_->setFixedHeight(kListHeight);
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this,
          [this] { loadMoreNearTheEnd_(); });
  column->addWidget(scroll_);
  onThemeChange(this, [this, searchIcon] {
    const FamilyColors& c = FamilyTheme::instance().colors();
    searchIcon->setIcon(glyphIcon(Glyph::Search, c.onSurfaceVariant, 18));
    clear_->setIcon(glyphIcon(Glyph::Close, c.onSurfaceVariant, 18));
    styleLabel(empty_, TextStyle::Body, QFont::Normal, c.onSurfaceVariant);
    scroll_->setStyleSheet(QStringLiteral("background: transparent"));
  });
}

// Replaces all the rows; the search field and the scroll area stay. The counts are stored before
// the rows are built, as the button text and later requests depend on them.
void RemotePcAppList::showApps(const QList<Json>& apps, const QString& searchText, int visibleApps,
                               bool busy) {
  // Set only when different, because `setText` moves the cursor to the end and would disturb
  // someone typing in the middle.
  if (search_->text() != searchText) search_->setText(searchText);
  clear_->setVisible(!searchText.isEmpty());
  const QList<Json> filtered = filteredPcApps(apps, searchText);
  filtered_ = static_cast<int>(filtered.size());
  // With 10 asked for and 7 matching, 7 are shown and no button to load more is added.
  shown_ = std::min(visibleApps, filtered_);
  empty_->setVisible(filtered.isEmpty());
  scroll_->setVisible(!filtered.isEmpty());

  // Read before the old rows are taken out, so that the position can be put back after the
  // rebuild.
  const int scrolled = scroll_->verticalScrollBar()->value();
  // Later, not now: the press that led here may come from a row of the old list.
  if (QWidget* old = scroll_->takeWidget()) old->deleteLater();
  // Created without a parent; `setWidget` below hands it to the scroll area, which then owns it.
  auto* rows = new QWidget;
  rows->setObjectName(QStringLiteral("pcAppRows"));
  auto* list = new QVBoxLayout(rows);
  list->setContentsMargins(0, 0, 4, 0);
  list->setSpacing(8);
  for (const Json& app : filtered.mid(0, shown_)) {
    // Each action captures its own copy of the app, since `filtered` is gone by the time a button
    // is pressed.
    PcAppRowActions rowActions{[this, app] { actions_.editKillSwitch(app); },
                               [this, app] { actions_.editHours(app); },
                               [this, app] { actions_.editRule(app); }};
    list->addWidget(new RemotePcAppRow(PcAppRow::of(app), busy, std::move(rowActions), rows));
  }
  // With 20 of 25 shown, the button reads "Showing 20 of 25" and a click asks for min(30, 25) =
  // 25.
  if (shown_ < filtered_) {
    auto* more = new QPushButton(
        QStringLiteral("Showing %1 of %2 \u2022 Load 10 more").arg(shown_).arg(filtered_), rows);
    more->setObjectName(QStringLiteral("pcLoadMoreApps"));
    more->setFlat(true);
    connect(more, &QPushButton::clicked, this,
            [this] { actions_.showApps(std::min(shown_ + kMore, filtered_)); });
    list->addWidget(more);
  }
  // The rows widget is stretched to the height of the scroll area, so the stretch takes the spare
  // space and keeps a few rows at the top.
  list->addStretch(1);
  scroll_->setWidget(rows);
  // The bar clamps the old position if the new content is shorter.
  scroll_->verticalScrollBar()->setValue(scrolled);
}

// Asks for more once the end is near: with a maximum of 400, position 340 leaves 60 and loads,
// while 339 leaves 61 and does not. A maximum of 0 means there is nothing to scroll, and then only
// the button loads more.
void RemotePcAppList::loadMoreNearTheEnd_() {
  const QScrollBar* bar = scroll_->verticalScrollBar();
  if (shown_ < filtered_ && bar->maximum() > 0 && bar->maximum() - bar->value() <= kLoadMoreReach)
    actions_.showApps(std::min(shown_ + kMore, filtered_));
}

}  // namespace orvanta::app
