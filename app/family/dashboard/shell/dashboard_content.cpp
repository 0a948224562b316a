/*
 * Decides what fills the scrolling area and keeps the widgets for it. present asks the navigation
 * what is selected, creates or updates that widget, drops device views that no longer apply, and
 * lets showOnly hide the rest. Section pages are built once and kept while hidden, whereas device
 * views are deleted when left. At the end it passes the current device views to the navigation,
 * which uses them to open reports.
 */
#include "app/family/dashboard/shell/dashboard_content.h"

#include <QLabel>
#include <QVBoxLayout>

#include "app/family/dashboard/kit/family_theme.h"
#include "app/family/dashboard/kit/plain_label.h"
#include "app/family/dashboard/kit/text_styles.h"
#include "app/family/dashboard/shell/dashboard_navigation.h"
#include "app/family/dashboard/shell/dashboard_sections.h"
#include "app/family/dashboard/state/windows_family_home_state.h"
#include "app/family/remote/pc/windows_remote_control_view.h"
#include "app/family/remote/phone/windows_android_control_view.h"

namespace orvanta::app {
namespace {

// Later, not now: the view may be the one whose Unlink button is still being handled.
template <typename View>
void dropView(QPointer<View>& view) {
  if (!view) return;
  // Hidden at once because deletion waits for the event loop. The pointer is cleared so that
  // present and showOnly already treat the view as gone.
  view->hide();
  view->deleteLater();
  view = nullptr;
}

}  // namespace

DashboardContent::DashboardContent(WindowsFamilyHomeState& state, DashboardNavigation& navigation,
                                   RelayPort& relay, SectionFactory sections, QWidget* parent)
    : QScrollArea(parent),
      state_(state),
      navigation_(navigation),
      relay_(relay),
      sections_(std::move(sections)),
      list_(new QWidget),
      heading_(newPlainLabel(list_)) {
  setObjectName(QStringLiteral("dashboardContent"));
  setWidgetResizable(true);
  setFrameShape(QFrame::NoFrame);
  list_->setObjectName(QStringLiteral("contentList"));
  heading_->setObjectName(QStringLiteral("sectionHeading"));
  auto* column = new QVBoxLayout(list_);
  column->setContentsMargins(24, 20, 24, 24);
  column->setSpacing(16);
  column->addWidget(heading_);
  // This stretch stays last: present inserts at count() - 1, just before it, so the content is
  // kept at the top.
  column->addStretch(1);
  // The scroll area takes ownership of list_, which was made without a parent.
  setWidget(list_);
  onThemeChange(heading_, [this] {
    styleLabel(heading_, TextStyle::Headline, QFont::Bold,
               FamilyTheme::instance().colors().onSurface);
  });
}

void DashboardContent::present() {
  auto* column = static_cast<QVBoxLayout*>(list_->layout());
  if (const auto pc = navigation_.shownPc()) {
    dropView(androidView_);
    if (remoteView_) {
      remoteView_->setDevice(*pc, state_.hourlyAutoSync());
    } else {
      // The callbacks hold the navigation's address, so the navigation has to outlive the view.
      remoteView_ = new WindowsRemoteControlView(
          relay_, *pc, state_.hourlyAutoSync(),
          [nav = &navigation_](LinkedRemoteDevice device) { nav->onRemoteDeviceChanged(device); },
          [nav = &navigation_] { return nav->onRemoteUnlink(); }, list_);
      column->insertWidget(column->count() - 1, remoteView_);
    }
    showOnly(remoteView_);
  } else if (const auto phone = navigation_.shownPhone()) {
    dropView(remoteView_);
    if (androidView_) {
      androidView_->setDevice(*phone);
    } else {
      androidView_ = new WindowsAndroidControlView(
          *phone,
          [nav = &navigation_](LinkedAndroidDevice device) { nav->onAndroidDeviceChanged(device); },
          [nav = &navigation_] { return nav->onAndroidUnlink(); }, list_);
      column->insertWidget(column->count() - 1, androidView_);
    }
    showOnly(androidView_);
  } else {
    dropView(remoteView_);
    dropView(androidView_);
    const int section = shownSection(state_.section());
    heading_->setText(kDashboardSections[section].title);
    // pages_ has three slots, so shownSection has to give 0, 1 or 2. A page built earlier is
    // reused.
    if (!pages_[section]) {
      pages_[section] = sections_(section);
      column->insertWidget(column->count() - 1, pages_[section]);
    }
    showOnly(pages_[section]);
  }
  // Reached on each path, so the navigation gets null for a view just dropped instead of a stale
  // pointer.
  navigation_.setDeviceViews(remoteView_, androidView_);
}

QWidget* DashboardContent::sectionPage() const {
  if (remoteView_ || androidView_) return nullptr;
  return pages_[shownSection(state_.section())];
}

void DashboardContent::showOnly(QWidget* shown) {
  // A null view does not equal a real page, so the heading shows for sections and hides for
  // devices.
  heading_->setVisible(shown != remoteView_ && shown != androidView_);
  for (QWidget* page : pages_) {
    if (page) page->setVisible(page == shown);
  }
  if (remoteView_) remoteView_->setVisible(remoteView_ == shown);
  if (androidView_) androidView_->setVisible(androidView_ == shown);
}

}  // namespace orvanta::app
