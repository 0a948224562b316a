#include "app/family/dashboard/device_controls/device_controls_section.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/family/dashboard/kit/dialog_parts.h"
#include "app/family/dashboard/kit/family_icons.h"
#include "app/family/dashboard/kit/family_theme.h"
#include "app/family/dashboard/kit/plain_label.h"
#include "app/family/dashboard/kit/text_styles.h"
#include "app/family/dashboard/kit/wrap_layout.h"

namespace orvanta::app {
namespace {

struct ButtonLook {
  DeviceControlsItems::Button button;
  const char* name;
  const char* text;
  Glyph icon;
};

using B = DeviceControlsItems::Button;
const ButtonLook kButtons[] = {
    {B::LockDevice, "lockDeviceButton", "Lock device", Glyph::LockPerson},
    {B::Downtime, "downtimeButton", "Downtime", Glyph::Schedule},
    {B::KillSwitch, "killSwitchButton", "Kill switch", Glyph::LockClock},
    {B::CheckLocation, "checkLocationButton", "Check location", Glyph::Location},
    {B::LinkAndroidParent, "linkAndroidParentButton", "Link Android parent", Glyph::Devices},
    {B::GetDeviceCode, "getDeviceCodeButton", "Get device code", Glyph::Copy},
    {B::SetChildLoginPin, "setChildLoginPinButton", "Set Child Login PIN", Glyph::Person},
    {B::EncryptedBackup, "encryptedBackupButton", "Encrypted backup", Glyph::Download},
};

QLabel* mutedLabel(const QString& text, QWidget* parent) {
  auto* label = newPlainLabel(text, parent);
  label->setWordWrap(true);
  onThemeChange(label, [label] {
    styleLabel(label, TextStyle::Small, QFont::Normal,
               FamilyTheme::instance().colors().onSurfaceVariant);
  });
  return label;
}

QLabel* titleLabel(const QString& text, QWidget* parent, TextStyle style = TextStyle::Body) {
  auto* label = newPlainLabel(text, parent);
  label->setWordWrap(true);
  onThemeChange(label, [label, style] {
    styleLabel(label, style, QFont::DemiBold, FamilyTheme::instance().colors().onSurface);
  });
  return label;
}

}  // namespace

DeviceControlsSection::DeviceControlsSection(QWidget* parent) : QWidget(parent) {
  setObjectName("deviceControlsSection");
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);

  accountTile_ = addTile("accountTile", QString(), QString(), &accountTitle_, nullptr);
  accountSubtitle_ = accountTile_->findChild<QLabel*>("accountTileSubtitle");
  remoteLocationTile_ = addTile("remoteLocation", "Allow remote location",
                                "Share a one-time Windows location when your linked parent asks.",
                                nullptr, &remoteLocationSwitch_);
  connect(remoteLocationSwitch_, &QCheckBox::clicked, this, [this](bool checked) {
    emit remoteLocationToggled(checked);
    // The switch follows the state, which a change may or may not alter.
    remoteLocationSwitch_->setChecked(isTrueMember(view_.status, "remoteLocationEnabled"));
  });
  unavailableTile_ = addTile("locationUnavailableTile", "Location is unavailable",
                             "Enable Windows Location services and desktop app access. This "
                             "control will appear when location is available.",
                             nullptr, nullptr);
  hourlyTile_ = addTile("hourlyAutoSync", "Hourly auto-sync for connected devices",
                        "Automatically sync connected Windows devices every hour; when off, sync "
                        "only on demand.",
                        nullptr, &hourlySwitch_);
  connect(hourlySwitch_, &QCheckBox::clicked, this, [this](bool checked) {
    emit hourlyAutoSyncToggled(checked);
    hourlySwitch_->setChecked(view_.hourlyAutoSync);
  });

  parentsBox_ = new QWidget(this);
  parentsBox_->setObjectName("linkedParents");
  parentsLayout_ = new QVBoxLayout(parentsBox_);
  parentsLayout_->setContentsMargins(0, 0, 0, 0);
  layout_->addWidget(parentsBox_);

  auto* buttonsRow = new QWidget(this);
  auto* wrap = new WrapLayout(buttonsRow);
  for (const ButtonLook& look : kButtons) {
    auto* button = new QPushButton(look.text, buttonsRow);
    button->setObjectName(look.name);
    button->setProperty("variant", "outlined");
    onThemeChange(button, [button, icon = look.icon] {
      button->setIcon(glyphIcon(icon, FamilyTheme::instance().colors().primary));
    });
    button->setAccessibleName(look.text);
    connect(button, &QPushButton::clicked, this,
            [this, which = look.button] { emit buttonPressed(which); });
    wrap->addWidget(button);
    buttons_.insert(look.button, button);
  }
  layout_->addWidget(buttonsRow);

  lockTestMessage_ = newPlainLabel(this);
  lockTestMessage_->setObjectName("lockTestMessage");
  lockTestMessage_->setWordWrap(true);
  layout_->addWidget(lockTestMessage_);
  locationMessage_ = newPlainLabel(this);
  locationMessage_->setObjectName("locationMessage");
  locationMessage_->setWordWrap(true);
  locationMessage_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout_->addWidget(locationMessage_);
  layout_->addStretch();
  show(view_);
}

QWidget* DeviceControlsSection::addTile(const char* name, const QString& title,
                                        const QString& subtitle, QLabel** titleOut,
                                        QCheckBox** toggle) {
  auto* tile = new QWidget(this);
  tile->setObjectName(name);
  auto* row = new QHBoxLayout(tile);
  auto* column = new QVBoxLayout;
  QLabel* heading = titleLabel(title, tile);
  heading->setObjectName(QString(name) + "Title");
  column->addWidget(heading);
  QLabel* below = mutedLabel(subtitle, tile);
  below->setObjectName(QString(name) + "Subtitle");
  column->addWidget(below);
  row->addLayout(column, 1);
  if (toggle) {
    *toggle = themedCheckBox(QString(), QString(name) + "Switch", tile);
    (*toggle)->setAccessibleName(title);
    row->addWidget(*toggle);
  }
  if (titleOut) *titleOut = heading;
  layout_->addWidget(tile);
  return tile;
}

void DeviceControlsSection::show(const DeviceControlsView& view) {
  view_ = view;
  const std::optional<bool> administrator = administratorAccountOf(view.status);
  const DeviceControlsItems items =
      deviceControlsItems(view.session, view.locationAvailable, administrator);

  accountTile_->setVisible(items.accountTile != DeviceControlsItems::AccountTile::None);
  const bool isAdministrator = items.accountTile == DeviceControlsItems::AccountTile::Administrator;
  accountTitle_->setText(isAdministrator ? "Windows administrator account"
                                         : "Windows standard account");
  accountSubtitle_->setText("Use a standard child account for Windows install restrictions.");
  accountSubtitle_->setVisible(isAdministrator);

  remoteLocationTile_->setVisible(items.remoteLocationSwitch);
  remoteLocationSwitch_->setChecked(isTrueMember(view.status, "remoteLocationEnabled"));
  remoteLocationSwitch_->setEnabled(!view.remoteLocationBusy);
  unavailableTile_->setVisible(items.locationUnavailableTile);
  hourlyTile_->setVisible(items.hourlyAutoSyncSwitch);
  hourlySwitch_->setChecked(view.hourlyAutoSync);
  parentsBox_->setVisible(items.linkedParents);
  if (items.linkedParents) showParents(view.parents);

  for (auto it = buttons_.begin(); it != buttons_.end(); ++it) {
    it.value()->setVisible(items.buttons.contains(it.key()));
  }
  buttons_[Button::LockDevice]->setEnabled(!view.lockTestBusy);
  QPushButton* check = buttons_[Button::CheckLocation];
  check->setEnabled(!view.locationTestBusy);
  check->setText(view.locationTestBusy ? "Getting location…" : "Check location");

  lockTestMessage_->setVisible(view.lockTestMessage.has_value());
  lockTestMessage_->setText(view.lockTestMessage.value_or(QString()));
  locationMessage_->setVisible(view.locationMessage.has_value());
  locationMessage_->setText(view.locationMessage.value_or(QString()));
}

void DeviceControlsSection::showParents(const QList<LinkedParent>& parents) {
  if (shownParents_ == parents) return;
  shownParents_ = parents;
  while (QLayoutItem* item = parentsLayout_->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  auto* header =
      newPlainLabel(QStringLiteral("Linked parent devices (%1)").arg(parents.size()), parentsBox_);
  header->setObjectName("linkedParentsHeader");
  QFont font = header->font();
  font.setWeight(QFont::DemiBold);
  header->setFont(font);
  parentsLayout_->addWidget(header);
  if (parents.isEmpty()) {
    QLabel* none = mutedLabel("No parent devices linked", parentsBox_);
    none->setObjectName("noLinkedParents");
    parentsLayout_->addWidget(none);
    return;
  }
  for (int index = 0; index < parents.size(); ++index) {
    const LinkedParent& parent = parents[index];
    auto* tile = new QWidget(parentsBox_);
    tile->setObjectName(QStringLiteral("linkedParent%1").arg(index));
    auto* row = new QHBoxLayout(tile);
    auto* column = new QVBoxLayout;
    QLabel* title = titleLabel(parent.title, tile);
    title->setObjectName("linkedParentTitle");
    column->addWidget(title);
    QLabel* subtitle = mutedLabel(parent.subtitle, tile);
    subtitle->setObjectName("linkedParentSubtitle");
    column->addWidget(subtitle);
    row->addLayout(column, 1);
    auto* unlink = new QPushButton("Unlink", tile);
    unlink->setObjectName("unlinkButton");
    unlink->setProperty("variant", "outlined");
    onThemeChange(unlink, [unlink] {
      unlink->setIcon(glyphIcon(Glyph::LinkOff, FamilyTheme::instance().colors().primary));
    });
    unlink->setAccessibleName("Unlink " + parent.title);
    unlink->setEnabled(view_.session && parent.unlinkable);
    connect(unlink, &QPushButton::clicked, this,
            [this, id = parent.parentId] { emit unlinkRequested(id); });
    row->addWidget(unlink);
    parentsLayout_->addWidget(tile);
  }
}

}  // namespace orvanta::app
