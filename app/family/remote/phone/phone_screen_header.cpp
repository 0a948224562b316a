#include "app/family/remote/phone/phone_screen_header.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyle>
#include <QVBoxLayout>

#include "app/family/dashboard/kit/dialog_parts.h"
#include "app/family/dashboard/kit/family_theme.h"
#include "app/family/dashboard/kit/text_styles.h"
#include "app/family/dashboard/kit/wrap_layout.h"
#include "app/family/remote/phone/phone_screen_values.h"

namespace orvanta::app {
namespace {

const QColor kOnlineGreen{0x05, 0x96, 0x69};

QPushButton* headerButton(const QString& text, const char* name, const char* variant,
                          QWidget* parent) {
  QPushButton* button = actionButton(text, name, variant, parent);
  button->setAccessibleName(text);
  return button;
}

void setLabel(QPushButton* button, const QString& text) {
  button->setText(text);
  button->setAccessibleName(text);
}

}  // namespace

PhoneScreenHeader::PhoneScreenHeader(Actions actions, QWidget* parent)
    : QWidget(parent), actions_(std::move(actions)) {
  setObjectName(QStringLiteral("phoneHeader"));
  name_ = new QLabel(this);
  name_->setObjectName(QStringLiteral("phoneName"));
  name_->setTextFormat(Qt::PlainText);
  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("phoneStatusLine"));
  sync_ = new QLabel(this);
  sync_->setObjectName(QStringLiteral("phoneSyncLine"));
  sync_->setTextFormat(Qt::PlainText);
  lines_ = new QWidget(this);
  auto* lines = new QVBoxLayout(lines_);
  lines->setContentsMargins(0, 0, 0, 0);
  lines->setSpacing(2);
  lines->addWidget(name_);
  lines->addWidget(status_);
  lines->addWidget(sync_);

  buttons_ = new QWidget(this);
  // Below the lines when the row does not fit beside them (see resizeEvent).
  buttons_->setMinimumWidth(1);
  syncButton_ = headerButton(QStringLiteral("Sync Now"), "syncNowButton", "", buttons_);
  locationButton_ = headerButton(QStringLiteral("Location"), "locationButton", "tonal", buttons_);
  lockButton_ = headerButton(QStringLiteral("Lock Device"), "lockButton", "tonal", buttons_);
  pauseButton_ = headerButton(QStringLiteral("Pause Apps"), "pauseButton", "tonal", buttons_);
  auto* downtime = headerButton(QStringLiteral("Downtime"), "downtimeButton", "tonal", buttons_);
  unlinkButton_ = headerButton(QStringLiteral("Unlink"), "unlinkButton", "outlined", buttons_);
  auto* buttonRow = new QHBoxLayout(buttons_);
  buttonRow->setContentsMargins(0, 0, 0, 0);
  buttonRow->setSpacing(8);
  for (QPushButton* button :
       {syncButton_, locationButton_, lockButton_, pauseButton_, downtime, unlinkButton_})
    buttonRow->addWidget(button, 0, Qt::AlignTop);
  top_ = new QBoxLayout(QBoxLayout::LeftToRight);
  top_->setSpacing(12);
  top_->addWidget(lines_, 1);
  top_->addWidget(buttons_, 0, Qt::AlignTop);

  auto* protection = new QWidget(this);
  auto* protectionRow = new WrapLayout(protection, 8);
  pinButton_ =
      headerButton(QStringLiteral("Change Parent PIN"), "changePinButton", "outlined", protection);
  protectionRow->addWidget(pinButton_);
  static const char* const kChipNames[] = {"installApprovalChip", "fileManagersChip",
                                           "uninstallLockChip"};
  for (int i = 0; i < 3; ++i) {
    auto* chip = headerButton(QString(), kChipNames[i], "outlined", protection);
    chip->setCheckable(true);
    protectionRow->addWidget(chip);
    chips_.append(chip);
    connect(chip, &QPushButton::clicked, this, [this, i, chip](bool checked) {
      if (i >= shownChips_.size()) return;
      const ProtectionChip shown = shownChips_[i];
      // The chip shows what the state says until the state changes.
      chip->setChecked(shown.selected);
      if (actions_.protection) actions_.protection(shown, checked);
    });
  }
  protectionLine_ = new QLabel(this);
  protectionLine_->setObjectName(QStringLiteral("protectionLine"));

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  column->addLayout(top_);
  column->addWidget(protection);
  column->addWidget(protectionLine_);

  const auto call = [this](std::function<void()> Actions::*action) {
    return [this, action] {
      if (actions_.*action) (actions_.*action)();
    };
  };
  connect(syncButton_, &QPushButton::clicked, this, call(&Actions::sync));
  connect(locationButton_, &QPushButton::clicked, this, call(&Actions::location));
  connect(lockButton_, &QPushButton::clicked, this, call(&Actions::lock));
  connect(pauseButton_, &QPushButton::clicked, this, call(&Actions::pause));
  connect(downtime, &QPushButton::clicked, this, call(&Actions::downtime));
  connect(unlinkButton_, &QPushButton::clicked, this, call(&Actions::unlink));
  connect(pinButton_, &QPushButton::clicked, this, call(&Actions::changePin));
  onThemeChange(this, [this] { restyle(); });
}

void PhoneScreenHeader::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int beside = lines_->sizeHint().width() + top_->spacing() + buttons_->sizeHint().width();
  const auto direction =
      event->size().width() >= beside ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
  if (top_->direction() == direction) return;
  top_->setDirection(direction);
  top_->setAlignment(buttons_, direction == QBoxLayout::LeftToRight ? Qt::AlignTop | Qt::AlignRight
                                                                    : Qt::AlignLeft);
}

void PhoneScreenHeader::restyle() {
  const FamilyColors& c = FamilyTheme::instance().colors();
  styleLabel(name_, TextStyle::TitleLarge, QFont::Bold, c.onSurface);
  const QColor status = statusKind_ == 0 ? kOnlineGreen : statusKind_ == 1 ? c.primary : c.error;
  styleLabel(status_, TextStyle::Body, QFont::DemiBold, status);
  styleLabel(sync_, TextStyle::Small, QFont::Normal, c.onSurfaceVariant);
  styleLabel(protectionLine_, TextStyle::Small, QFont::Normal, c.onSurfaceVariant);
  unlinkButton_->setStyleSheet(
      QStringLiteral("QPushButton { color: %1; border-color: %1; }").arg(styleColor(c.error)));
}

void PhoneScreenHeader::showState(const QString& name, const PhoneViewFields& f,
                                  const PhoneScreenValues& v) {
  name_->setText(name);
  status_->setText(v.statusLine);
  sync_->setText(v.syncLine);
  const int kind = v.status == PhoneStatus::kOnline     ? 0
                   : v.status == PhoneStatus::kChecking ? 1
                                                        : 2;
  if (kind != statusKind_) {
    statusKind_ = kind;
    restyle();
  }
  syncButton_->setEnabled(!f.loadingCache);
  setLabel(locationButton_, f.locating ? QStringLiteral("Locating…") : QStringLiteral("Location"));
  locationButton_->setEnabled(!f.locating);
  setLabel(lockButton_, f.locked ? QStringLiteral("Unlock") : QStringLiteral("Lock Device"));
  setLabel(pauseButton_, f.paused ? QStringLiteral("Resume") : QStringLiteral("Pause Apps"));
  pinButton_->setEnabled(!f.pinPushInProgress && f.relayConnected && f.online);
  shownChips_ = protectionChips(f);
  for (int i = 0; i < chips_.size(); ++i) {
    QPushButton* chip = chips_[i];
    const ProtectionChip& shown = shownChips_[i];
    const QString text = (shown.selected ? QStringLiteral("✓ ") : QString()) + shown.label;
    setLabel(chip, text);
    chip->setAccessibleName(shown.label);
    chip->setChecked(shown.selected);
    chip->setToolTip(shown.tooltip);
    chip->setEnabled(v.protectionEditable);
    chip->setProperty("variant",
                      shown.selected ? QStringLiteral("tonal") : QStringLiteral("outlined"));
    chip->style()->unpolish(chip);
    chip->style()->polish(chip);
  }
  protectionLine_->setText(v.protectionLine);
  protectionLine_->setVisible(!v.protectionLine.isEmpty());
}

}  // namespace orvanta::app
