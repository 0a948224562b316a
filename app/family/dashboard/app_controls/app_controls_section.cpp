#include "app/family/dashboard/app_controls/app_controls_section.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

#include "app/family/dashboard/app_controls/app_row_card.h"
#include "app/family/dashboard/app_controls/app_rule_actions.h"
#include "app/family/dashboard/app_controls/app_rule_rows.h"
#include "app/family/dashboard/kit/dashboard_panel.h"
#include "app/family/dashboard/kit/family_icons.h"
#include "app/family/dashboard/kit/family_theme.h"
#include "app/family/dashboard/kit/plain_label.h"
#include "app/family/dashboard/kit/text_styles.h"
#include "app/family/dashboard/state/dashboard_controller.h"

namespace orvanta::app {

AppControlsSection::AppControlsSection(DashboardController& controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
  setObjectName(QStringLiteral("appControlsSection"));
  auto* content = new QWidget();
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 8, 0, 0);
  column->setSpacing(12);

  emptyText_ =
      newPlainLabel(QStringLiteral("Apps appear here after Windows records their usage."), content);
  emptyText_->setObjectName(QStringLiteral("noAppsText"));
  emptyText_->setWordWrap(true);
  column->addWidget(emptyText_);

  search_ = new QLineEdit(content);
  search_->setObjectName(QStringLiteral("appSearchEdit"));
  search_->setPlaceholderText(QStringLiteral("Search apps..."));
  search_->setAccessibleName(QStringLiteral("Search apps"));
  search_->setMinimumHeight(40);
  searchIcon_ = search_->addAction(QIcon(), QLineEdit::LeadingPosition);
  clear_ = search_->addAction(QIcon(), QLineEdit::TrailingPosition);
  clear_->setObjectName(QStringLiteral("clearSearchAction"));
  clear_->setToolTip(QStringLiteral("Clear search"));
  clear_->setVisible(false);
  connect(clear_, &QAction::triggered, search_, &QLineEdit::clear);
  connect(search_, &QLineEdit::textChanged, this, &AppControlsSection::onSearchEdited);
  column->addWidget(search_);

  noMatches_ = newPlainLabel(QStringLiteral("No matching apps."), content);
  noMatches_->setObjectName(QStringLiteral("noMatchingAppsText"));
  column->addWidget(noMatches_);

  list_ = new QWidget(content);
  listLayout_ = new QVBoxLayout(list_);
  listLayout_->setContentsMargins(0, 0, 0, 0);
  listLayout_->setSpacing(8);
  column->addWidget(list_);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(
      new DashboardPanel(QStringLiteral("App rules and usage"), std::nullopt, content, this));

  onThemeChange(this, [this] {
    const FamilyColors& c = FamilyTheme::instance().colors();
    searchIcon_->setIcon(glyphIcon(Glyph::Search, c.onSurfaceVariant));
    clear_->setIcon(glyphIcon(Glyph::Close, c.onSurfaceVariant));
    styleLabel(emptyText_, TextStyle::Body, QFont::Normal, c.onSurfaceVariant);
    styleLabel(noMatches_, TextStyle::Body, QFont::Normal, c.onSurfaceVariant);
  });
  showState(controller_.state());
}

void AppControlsSection::showState(const WindowsFamilyHomeState& state) {
  rows_ = state.rows("apps");
  if (search_->text() != state.appSearchText()) {
    const QSignalBlocker quiet(search_);
    search_->setText(state.appSearchText());
  }
  showRows();
}

void AppControlsSection::onSearchEdited(const QString& text) {
  controller_.state().setAppSearchText(text);
  showRows();
}

void AppControlsSection::showRows() {
  const bool any = !rows_.isEmpty();
  emptyText_->setVisible(!any);
  search_->setVisible(any);
  clear_->setVisible(!search_->text().isEmpty());

  while (QLayoutItem* item = listLayout_->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  const QList<Json> shown = any ? filterAppRows(rows_, search_->text()) : QList<Json>();
  noMatches_->setVisible(any && shown.isEmpty());
  list_->setVisible(!shown.isEmpty());
  for (const Json& row : shown) {
    std::function<void()> killSwitch;
    if (offersKillSwitch(row)) {
      killSwitch = [this, row] { editLocalKillSwitch(this, controller_, row); };
    }
    listLayout_->addWidget(new AppRowCard(
        row, [this, row] { editAppRule(this, controller_, row); }, killSwitch, list_));
  }
}

}  // namespace orvanta::app
