#include "app/family/remote/phone/android_control_screen.h"

#include <QButtonGroup>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "app/family/dashboard/kit/daily_quota_banner.h"
#include "app/family/dashboard/kit/desktop_card.h"
#include "app/family/dashboard/kit/family_theme.h"
#include "app/family/dashboard/kit/glyph.h"
#include "app/family/dashboard/kit/snack_bar.h"
#include "app/family/dashboard/kit/text_styles.h"
#include "app/family/dashboard/kit/wrap_layout.h"
#include "app/family/remote/phone/phone_app_list.h"
#include "app/family/remote/phone/phone_location_tab.h"
#include "app/family/remote/phone/phone_medicine_tab.h"
#include "app/family/remote/phone/phone_screen_actions.h"
#include "app/family/remote/phone/phone_screen_header.h"
#include "app/family/remote/phone/phone_screen_values.h"
#include "app/family/remote/phone/phone_tab_values.h"
#include "app/family/remote/phone/phone_usage_charts.h"
#include "app/family/remote/phone/phone_websites_tab.h"
#include "app/family/remote/phone/windows_android_control_view_state.h"
#include "app/support/app_errors.h"

namespace orvanta::app {
namespace {

const QColor kGreen{0x05, 0x96, 0x69};
const QColor kBlue{0x25, 0x63, 0xEB};
const QColor kViolet{0x7C, 0x3A, 0xED};
const QStringList kTabs{QStringLiteral("Apps & Limits"), QStringLiteral("Location & Safe Zones"),
                        QStringLiteral("Websites"), QStringLiteral("Medicine"),
                        QStringLiteral("Health")};

}  // namespace

AndroidControlScreen::AndroidControlScreen(WindowsAndroidControlViewState& state,
                                           PhoneScreenActions& actions, UnlinkCallback onUnlink,
                                           std::function<QDate()> today, QWidget* parent)
    : QWidget(parent),
      state_(state),
      actions_(actions),
      onUnlink_(std::move(onUnlink)),
      today_(today ? std::move(today) : [] { return QDate::currentDate(); }),
      deviceDialogs_(state, this) {
  setObjectName(QStringLiteral("androidScreen"));
  header_ = new PhoneScreenHeader(
      {[this] { run(state_.ensureConnectedAndSync(true)); },
       [this] { run(state_.requestLocation()); }, [this] { run(actions_.toggleLock()); },
       [this] { run(actions_.togglePause()); },
       [this] { run(state_.setDowntimeSchedule(deviceDialogs_)); },
       [this] { unlinkAndReport(this, onUnlink_); },
       [this] { run(state_.changeAndroidParentPin(deviceDialogs_)); },
       [this](const ProtectionChip& chip, bool value) {
         run(state_.setAppProtection(chip.key, chip.reportKey, value));
       }},
      this);
  locationTab_ = new PhoneLocationTab(state_, this);
  websitesTab_ = new PhoneWebsitesTab(state_, this);
  medicineTab_ = new PhoneMedicineTab(state_, this);
  for (QWidget* tab : std::initializer_list<QWidget*>{locationTab_, websitesTab_, medicineTab_})
    tab->hide();
  appsSection_ = new QWidget(this);
  appsSection_->hide();
  appsSection_->setObjectName(QStringLiteral("appsTab"));
  auto* appsColumn = new QVBoxLayout(appsSection_);
  appsColumn->setContentsMargins(0, 0, 0, 0);
  appsColumn->setSpacing(16);
  appList_ = new PhoneAppList(
      {[this](const QString& text) {
         state_.updateFields([&](PhoneViewFields& f) {
           f.appSearch = text;
           f.visibleAppCount = PhoneAppList::kPage;
         });
       },
       [this] {
         state_.updateFields([](PhoneViewFields& f) { f.visibleAppCount += PhoneAppList::kPage; });
       },
       [this](const QString& package, bool allowed) {
         run(actions_.setAppAllowed(package, allowed));
       },
       [this](const QString& package) { run(actions_.editAppLimit(package)); },
       [this](const QString& package) { run(actions_.editAppHours(package)); },
       [this](const QString& package, const QString& label) {
         run(actions_.editKillSwitch(package, label));
       }});
  appsCard_ = new DesktopCard(QString(), appList_, appsSection_);
  appsCard_->setObjectName(QStringLiteral("androidAppsCard"));
  appsColumn->addWidget(appsCard_);
  tabs_ = new QButtonGroup(this);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(16);
  column->addWidget(header_);
  body_ = new QVBoxLayout;
  body_->setContentsMargins(0, 0, 0, 0);
  column->addLayout(body_);
  column->addStretch(1);
  connect(&state_, &WindowsAndroidControlViewState::changed, this, [this] { present(); });
  connect(&FamilyTheme::instance(), &FamilyTheme::changed, this, [this] { present(); });
  present();
}

namespace {

// The widths at which the drawing changes: the usage charts side by side from 900, the health
// charts from 860.
int layoutStep(int width) {
  return (width >= 900 ? 2 : 0) + (width >= 860 ? 1 : 0);
}

// An operation's failure goes to the snack bar, never out of the event loop.
QCoro::Task<> reportingFailure(QPointer<QWidget> screen, QCoro::Task<> task) {
  try {
    co_await task;
  } catch (const AppError& error) {
    if (screen) SnackBar::showError(screen, error);
  }
}

}  // namespace

void AndroidControlScreen::run(QCoro::Task<> task) {
  QCoro::connect(reportingFailure(this, std::move(task)), this, [] {});
}

void AndroidControlScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (layoutStep(event->size().width()) != drawnWide_) present();
}

QWidget* AndroidControlScreen::summaryCards(const PhoneViewFields& f, const PhoneScreenValues& v) {
  const FamilyColors& c = FamilyTheme::instance().colors();
  auto* cards = new QWidget;
  auto* row = new WrapLayout(cards, 12);
  const auto add = [&](Glyph glyph, const QString& label, const QString& value,
                       const QColor& accent, const char* name) {
    auto* card = new DesktopStatCard(glyph, label, value, accent, cards);
    card->setObjectName(QLatin1String(name));
    card->setAccessibleName(label);
    row->addWidget(card);
  };
  add(Glyph::TimeLapse, QStringLiteral("Screen time"), fmtMins(v.minutesToday), c.primary,
      "screenTimeCard");
  add(Glyph::Warning, QStringLiteral("Fall Detection"), v.fallText, f.fallAlert ? c.error : kGreen,
      "fallCard");
  add(Glyph::Location, QStringLiteral("Safe Zones"),
      QString::number(shownSafeZones(f.safeZones).size()), kBlue, "safeZonesCard");
  add(Glyph::Shield, QStringLiteral("Medicines"),
      QString::number(f.medicines.is_array() ? f.medicines.size() : 0), kViolet, "medicinesCard");
  return cards;
}

QWidget* AndroidControlScreen::appsTab(const PhoneViewFields& f, const PhoneScreenValues& v) {
  auto* column = static_cast<QVBoxLayout*>(appsSection_->layout());
  while (column->count() > 1) {
    QWidget* old = column->itemAt(0)->widget();
    column->removeWidget(old);
    old->hide();
    old->deleteLater();
  }
  column->insertWidget(0, phoneUsageCharts(f, v, today_(), width()));
  const QList<Json> used = mostUsedApps(f);
  if (!used.isEmpty()) {
    const FamilyColors& c = FamilyTheme::instance().colors();
    auto* rows = new QWidget;
    auto* list = new QVBoxLayout(rows);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(6);
    for (const Json& app : used) {
      auto* line = new QHBoxLayout;
      auto* name = new QLabel(appLabel(app));
      name->setTextFormat(Qt::PlainText);
      styleLabel(name, TextStyle::Body, QFont::DemiBold, c.onSurface);
      auto* time = new QLabel(fmtMins(wholeMember(app, "usedMinutes")));
      styleLabel(time, TextStyle::Body, QFont::Normal, c.onSurfaceVariant);
      line->addWidget(name, 1);
      line->addWidget(time);
      list->addLayout(line);
    }
    auto* card = new DesktopCard(QStringLiteral("Most used today"), rows);
    card->setObjectName(QStringLiteral("mostUsedCard"));
    column->insertWidget(1, card);
  }
  if (auto* title = appsCard_->findChild<QLabel*>(QStringLiteral("cardTitle")))
    title->setText(QStringLiteral("Android App Usage & Limits (%1)").arg(f.apps.size()));
  appList_->showApps(f, v.visibleApps);
  return appsSection_;
}

void AndroidControlScreen::present() {
  const PhoneViewFields& f = state_.fields();
  const PhoneScreenValues v = PhoneScreenValues::of(f, QDateTime::currentDateTime());
  drawnWide_ = layoutStep(width());
  header_->showState(state_.device().name, f, v);
  // The apps section keeps its search field (and its focus) across the redraws.
  for (QWidget* kept :
       std::initializer_list<QWidget*>{appsSection_, locationTab_, websitesTab_, medicineTab_}) {
    kept->hide();
    kept->setParent(this);
  }
  if (drawn_) {
    body_->removeWidget(drawn_);
    drawn_->hide();
    drawn_->deleteLater();
  }
  drawn_ = new QWidget(this);
  drawn_->setObjectName(QStringLiteral("androidBody"));
  auto* column = new QVBoxLayout(drawn_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(16);
  column->addWidget(summaryCards(f, v));
  const bool custom = f.hasCustomDailyLimit;
  column->addWidget(new DailyQuotaBanner(
      v.minutesToday, f.dailyAllowedMinutes, !custom,
      [this] { run(state_.setAndroidDailyLimit(deviceDialogs_)); },
      custom ? std::function<void()>([this] { run(actions_.addFifteenMinutes()); })
             : std::function<void()>()));

  auto* tabRow = new QWidget;
  tabRow->setObjectName(QStringLiteral("phoneTabs"));
  auto* tabLine = new WrapLayout(tabRow, 6);
  for (QAbstractButton* old : tabs_->buttons()) tabs_->removeButton(old);
  for (int i = 0; i < kTabs.size(); ++i) {
    // "&" would mark a shortcut letter on a button.
    auto* tab =
        new QPushButton(QString(kTabs[i]).replace(QLatin1Char('&'), QStringLiteral("&&")), tabRow);
    tab->setObjectName(QStringLiteral("phoneTab%1").arg(i));
    tab->setAccessibleName(kTabs[i]);
    tab->setCheckable(true);
    tab->setChecked(i == f.selectedTab);
    tab->setProperty("variant",
                     i == f.selectedTab ? QStringLiteral("tonal") : QStringLiteral("outlined"));
    tabs_->addButton(tab, i);
    tabLine->addWidget(tab);
    connect(tab, &QPushButton::clicked, this, [this, i] {
      state_.updateFields([i](PhoneViewFields& fields) { fields.selectedTab = i; });
    });
  }
  column->addWidget(tabRow);
  switch (f.selectedTab) {
    case 0:
      column->addWidget(appsTab(f, v));
      appsSection_->show();
      break;
    case 4:
      column->addWidget(phoneHealthTab(f, today_(), width()));
      break;
    default: {
      QWidget* tab = f.selectedTab == 1   ? static_cast<QWidget*>(locationTab_)
                     : f.selectedTab == 2 ? static_cast<QWidget*>(websitesTab_)
                                          : static_cast<QWidget*>(medicineTab_);
      column->addWidget(tab);
      tab->show();
    }
  }
  body_->addWidget(drawn_);
}

}  // namespace orvanta::app
