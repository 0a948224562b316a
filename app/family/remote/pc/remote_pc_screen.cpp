#include "app/family/remote/pc/remote_pc_screen.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include "app/family/dashboard/kit/desktop_card.h"
#include "app/family/dashboard/kit/family_icons.h"
#include "app/family/dashboard/kit/family_theme.h"
#include "app/family/dashboard/kit/outlined_box.h"
#include "app/family/dashboard/kit/snack_bar.h"
#include "app/family/dashboard/kit/text_styles.h"
#include "app/family/remote/map/map_view.h"
#include "app/family/remote/pc/remote_pc_app_list.h"
#include "app/family/remote/pc/remote_pc_figures.h"
#include "app/family/remote/pc/remote_pc_format.h"
#include "app/family/remote/pc/remote_pc_header.h"
#include "app/family/remote/pc/remote_pc_summary.h"
#include "app/family/remote/pc/windows_app_title.h"
#include "app/family/remote/pc/windows_remote_control_view_state.h"

namespace orvanta::app {
namespace {

constexpr int kMapHeight = 240;
constexpr double kMapZoom = 15;
constexpr int kPinSize = 40;
constexpr int kMostUsed = 5;

QWidget* mostUsedRow(const Json& app, const FamilyColors& c) {
  auto* row = new QWidget;
  row->setObjectName(QStringLiteral("pcMostUsedRow"));
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 2, 0, 2);
  auto* icon = new QLabel;
  icon->setPixmap(glyphPixmap(Glyph::Apps, c.primary, 20));
  auto* title = new QLabel(windowsAppTitle(app));
  title->setObjectName(QStringLiteral("appTitle"));
  auto* time = new QLabel(fmtDuration(PcAppRow::of(app).seconds));
  styleLabel(title, TextStyle::Body, QFont::DemiBold, c.onSurface);
  styleLabel(time, TextStyle::Body, QFont::Normal, c.onSurfaceVariant);
  line->addWidget(icon);
  line->addWidget(title, 1);
  line->addWidget(time);
  return row;
}

}  // namespace

RemotePcScreen::RemotePcScreen(WindowsRemoteControlViewState& state, UnlinkCallback onUnlink,
                               QWidget* parent)
    : QWidget(parent), state_(state), onUnlink_(std::move(onUnlink)) {
  setObjectName(QStringLiteral("pcScreen"));
  header_ = new RemotePcHeader(
      {[this] { run_(state_.loadStatus()); }, [this] { run_(state_.requestLocation()); },
       [this] { run_(state_.sendAction(QStringLiteral("lock"))); },
       [this] { run_(state_.setRemoteWindowsDowntime()); },
       [this] { unlinkAndReport(this, onUnlink_); },
       [this] { run_(state_.changeRemoteParentPin()); }},
      this);

  errorCard_ = new OutlinedBox(this, 12);
  errorCard_->setObjectName(QStringLiteral("pcErrorCard"));
  errorText_ = new QLabel(errorCard_);
  errorText_->setObjectName(QStringLiteral("pcErrorText"));
  errorText_->setTextFormat(Qt::PlainText);
  errorText_->setWordWrap(true);
  auto* errorLine = new QHBoxLayout(errorCard_);
  errorLine->setContentsMargins(16, 12, 16, 12);
  errorLine->addWidget(errorText_);

  progress_ = new QProgressBar(this);
  progress_->setObjectName(QStringLiteral("pcLoading"));
  progress_->setRange(0, 0);
  progress_->setTextVisible(false);
  progress_->setFixedHeight(4);

  body_ = new QWidget(this);
  body_->setObjectName(QStringLiteral("pcBody"));
  auto* bodyColumn = new QVBoxLayout(body_);
  bodyColumn->setContentsMargins(0, 0, 0, 0);
  bodyColumn->setSpacing(16);
  summary_ = new RemotePcSummary(
      {[this] { run_(state_.setDailyLimit()); }, [this] { run_(state_.add15MinRemote()); }}, body_);
  map_ = new MapView;
  map_->setObjectName(QStringLiteral("pcMap"));
  map_->setFixedHeight(kMapHeight);
  locationCard_ = new DesktopCard(QString(), map_, body_);
  locationCard_->setObjectName(QStringLiteral("pcLocationCard"));
  appList_ =
      new RemotePcAppList({[this](const QString& text) { state_.setSearchText(text); },
                           [this](int count) { state_.setVisibleApps(count); },
                           [this](const Json& app) { run_(state_.editWindowsKillSwitch(app)); },
                           [this](const Json& app) { run_(state_.editAppSchedule(app)); },
                           [this](const Json& app) { run_(state_.editAppRule(app)); }});
  appCard_ = new DesktopCard(QString(), appList_, body_);
  appCard_->setObjectName(QStringLiteral("pcAppsCard"));
  bodyColumn->addWidget(summary_);
  bodyColumn->addWidget(locationCard_);
  bodyColumn->addWidget(appCard_);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(16);
  column->addWidget(header_);
  column->addWidget(errorCard_);
  column->addWidget(progress_);
  column->addWidget(body_);

  connect(&state_, &WindowsRemoteControlViewState::changed, this, [this] { present(); });
  onThemeChange(this, [this] {
    const FamilyColors& c = FamilyTheme::instance().colors();
    errorCard_->setColors(c.errorContainer, c.errorContainer);
    styleLabel(errorText_, TextStyle::Body, QFont::Medium, c.onErrorContainer);
    mostUsedShown_.clear();
    mapPosition_.reset();
    present();
  });
}

void RemotePcScreen::run_(QCoro::Task<> task) {
  QCoro::connect(std::move(task), this, [] {});
}

void RemotePcScreen::present() {
  header_->showState(state_);
  const Json& snapshot = state_.snapshot();
  errorCard_->setVisible(state_.error().has_value());
  errorText_->setText(state_.error().value_or(QString()));
  const bool empty = !snapshot.is_object() || snapshot.empty();
  const bool waiting = state_.loading() && empty;
  progress_->setVisible(waiting);
  body_->setVisible(!waiting);
  if (waiting) return;

  const RemotePcFigures figures =
      RemotePcFigures::of(snapshot, state_.device().screenSeconds, QDate::currentDate());
  summary_->showFigures(figures, snapshot, state_.device().online);
  showPosition_(figures.position);
  showMostUsed_(figures.usedApps);
  appCard_->setTitle(QStringLiteral("App rules and usage (%1)").arg(figures.apps.size()));
  appList_->showApps(figures.apps, state_.searchText(), state_.visibleApps(), state_.busy());
}

void RemotePcScreen::showPosition_(const std::optional<GeoPoint>& position) {
  locationCard_->setVisible(position.has_value());
  if (!position) return;
  if (mapPosition_ && mapPosition_->lat == position->lat && mapPosition_->lng == position->lng)
    return;
  mapPosition_ = position;
  locationCard_->setTitle(QStringLiteral("Device Location (%1, %2)")
                              .arg(position->lat, 0, 'f', 4)
                              .arg(position->lng, 0, 'f', 4));
  map_->moveTo(*position, kMapZoom);
  const QColor pin = FamilyTheme::instance().colors().error;
  map_->setMarkers({{*position, glyphIcon(Glyph::Location, pin, kPinSize),
                     QSize(kPinSize, kPinSize), MapMarker::Anchor::kBottom, QString()}});
}

void RemotePcScreen::showMostUsed_(const QList<Json>& usedApps) {
  QString key;
  for (const Json& app : usedApps.mid(0, kMostUsed)) key += toQString(dumpJson(app));
  if (key == mostUsedShown_ && (mostUsed_ != nullptr) == !usedApps.isEmpty()) return;
  mostUsedShown_ = key;
  if (mostUsed_) mostUsed_->deleteLater();
  mostUsed_ = nullptr;
  if (usedApps.isEmpty()) return;
  const FamilyColors& c = FamilyTheme::instance().colors();
  auto* rows = new QWidget;
  auto* column = new QVBoxLayout(rows);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  for (const Json& app : usedApps.mid(0, kMostUsed)) column->addWidget(mostUsedRow(app, c));
  mostUsed_ = new DesktopCard(QStringLiteral("Most used today"), rows, body_);
  mostUsed_->setObjectName(QStringLiteral("pcMostUsedCard"));
  auto* bodyColumn = static_cast<QVBoxLayout*>(body_->layout());
  bodyColumn->insertWidget(bodyColumn->indexOf(appCard_), mostUsed_);
}

}  // namespace orvanta::app
