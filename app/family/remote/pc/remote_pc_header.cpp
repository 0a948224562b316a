#include "app/family/remote/pc/remote_pc_header.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/family/dashboard/kit/family_icons.h"
#include "app/family/dashboard/kit/family_theme.h"
#include "app/family/dashboard/kit/text_styles.h"
#include "app/family/dashboard/kit/wrap_layout.h"
#include "app/family/remote/pc/windows_remote_control_view_state.h"

namespace orvanta::app {
namespace {

QPushButton* actionButton(QWidget* parent, const char* name, const QString& text,
                          std::function<void()> onClick) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QLatin1String(name));
  button->setAccessibleName(text);
  button->setProperty("variant", QStringLiteral("outlined"));
  button->setProperty("compact", true);
  QObject::connect(button, &QPushButton::clicked, parent, std::move(onClick));
  return button;
}

}  // namespace

RemotePcHeader::RemotePcHeader(PcHeaderActions actions, QWidget* parent)
    : QWidget(parent),
      name_(new QLabel(this)),
      status_(new QLabel(this)),
      refresh_(
          actionButton(this, "pcRefresh", QStringLiteral("Refresh"), std::move(actions.refresh))),
      locate_(
          actionButton(this, "pcLocation", QStringLiteral("Location"), std::move(actions.locate))),
      lock_(actionButton(this, "pcLock", QStringLiteral("Lock Device"), std::move(actions.lock))),
      downtime_(actionButton(this, "pcDowntime", QStringLiteral("Downtime"),
                             std::move(actions.downtime))),
      unlink_(
          actionButton(this, "unlinkButton", QStringLiteral("Unlink"), std::move(actions.unlink))),
      changePin_(actionButton(this, "pcChangePin", QStringLiteral("Change Parent PIN"),
                              std::move(actions.changePin))) {
  setObjectName(QStringLiteral("pcHeader"));
  name_->setObjectName(QStringLiteral("deviceName"));
  status_->setObjectName(QStringLiteral("pcStatusLine"));
  status_->setWordWrap(true);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  auto* titles = new QVBoxLayout;
  titles->setSpacing(2);
  titles->addWidget(name_);
  titles->addWidget(status_);
  column->addLayout(titles);
  auto* buttonBox = new QWidget(this);
  auto* buttons = new WrapLayout(buttonBox, 8);
  for (QPushButton* button : {refresh_, locate_, lock_, downtime_, unlink_})
    buttons->addWidget(button);
  column->addWidget(buttonBox);
  column->addWidget(changePin_, 0, Qt::AlignLeft);
  onThemeChange(this, [this] { restyle_(); });
}

QString RemotePcHeader::statusLine(const WindowsRemoteControlViewState& state) {
  QString line = QStringLiteral("Connected Device \u2022 ");
  line += state.loading()         ? QStringLiteral("Checking\u2026")
          : state.device().online ? QStringLiteral("Online")
                                  : QStringLiteral("Offline");
  line += state.hourlyAutoSync() ? QStringLiteral(" \u2022 Hourly auto-sync")
                                 : QStringLiteral(" \u2022 On-demand sync");
  const QString synced = textMemberOr(state.snapshot(), "lastSyncedAt", QString());
  if (state.snapshot().is_object() && state.snapshot().contains("lastSyncedAt"))
    line += QStringLiteral(" \u2022 Synced ") + synced;
  return line;
}

void RemotePcHeader::showState(const WindowsRemoteControlViewState& state) {
  name_->setText(state.device().name);
  status_->setText(statusLine(state));
  online_ = state.device().online;
  loading_ = state.loading();
  locked_ = state.snapshot().is_object() && isTrueMember(state.snapshot(), "locked");
  lock_->setText(locked_ ? QStringLiteral("Locked") : QStringLiteral("Lock Device"));
  lock_->setAccessibleName(lock_->text());
  refresh_->setEnabled(!state.loading());
  for (QPushButton* button : {locate_, lock_, downtime_, changePin_})
    button->setEnabled(!state.busy());
  restyle_();
}

void RemotePcHeader::restyle_() {
  const FamilyColors& c = FamilyTheme::instance().colors();
  styleLabel(name_, TextStyle::TitleLarge, QFont::Bold, c.onSurface);
  const QColor statusColor = online_ ? FamilyTheme::kOnlineGreen : loading_ ? c.primary : c.error;
  styleLabel(status_, TextStyle::Body, QFont::Medium, statusColor);
  const auto icon = [&c](const QPushButton* b, Glyph glyph, const QColor& colour) {
    return glyphIcon(glyph, b->isEnabled() ? colour : c.outline, 18);
  };
  refresh_->setIcon(icon(refresh_, Glyph::Refresh, c.primary));
  locate_->setIcon(icon(locate_, Glyph::Location, c.primary));
  lock_->setIcon(icon(lock_, locked_ ? Glyph::Lock : Glyph::LockOpen, c.primary));
  downtime_->setIcon(icon(downtime_, Glyph::Night, c.primary));
  unlink_->setIcon(icon(unlink_, Glyph::Close, c.error));
  unlink_->setStyleSheet(
      QStringLiteral("QPushButton{color:%1;border-color:%1;}").arg(styleColor(c.error)));
  changePin_->setIcon(icon(changePin_, Glyph::LockPerson, c.primary));
}

}  // namespace orvanta::app
