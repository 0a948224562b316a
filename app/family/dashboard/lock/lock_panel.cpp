#include "app/family/dashboard/lock/lock_panel.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/family/dashboard/kit/dashboard_panel.h"
#include "app/family/dashboard/kit/family_icons.h"
#include "app/family/dashboard/kit/family_theme.h"
#include "app/family/dashboard/kit/plain_label.h"
#include "app/family/dashboard/kit/secret_field.h"
#include "app/family/dashboard/kit/text_styles.h"
#include "app/family/dashboard/lock/lock_screen_rules.h"
#include "app/family/dashboard/state/windows_family_home_state.h"

namespace orvanta::app {
namespace {

constexpr int kPanelWidth = 460;

QLabel* wrappedLabel(const char* name, QWidget* parent) {
  auto* label = newPlainLabel(parent);
  label->setObjectName(QLatin1String(name));
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignHCenter);
  return label;
}

QPushButton* button(const char* name, const QString& text, QWidget* parent) {
  auto* pushButton = new QPushButton(text, parent);
  pushButton->setObjectName(QLatin1String(name));
  pushButton->setAccessibleName(text);
  return pushButton;
}

}  // namespace

LockPanel::LockPanel(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("lockPanel"));
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);

  icon_ = newPlainLabel(content);
  icon_->setAlignment(Qt::AlignHCenter);
  heading_ = wrappedLabel("lockHeading", content);
  message_ = wrappedLabel("lockMessage", content);
  column->addWidget(icon_);
  column->addWidget(heading_);
  column->addWidget(message_);
  column->addSpacing(8);

  setupButton_ = button("setParentPinButton", QStringLiteral("Set Parent PIN"), content);
  setupError_ = wrappedLabel("setupError", content);
  column->addWidget(setupButton_);
  column->addWidget(setupError_);

  pinEntry_ = new QWidget(content);
  auto* entry = new QVBoxLayout(pinEntry_);
  entry->setContentsMargins(0, 0, 0, 0);
  entry->setSpacing(6);
  pinLabel_ = newPlainLabel(QStringLiteral("Parent PIN"), pinEntry_);
  pinField_ = newPinField("parentPinField", QStringLiteral("Parent PIN"), pinEntry_);
  pinLabel_->setBuddy(pinField_);
  pinError_ = newPlainLabel(pinEntry_);
  pinError_->setObjectName(QStringLiteral("parentPinError"));
  pinError_->setWordWrap(true);
  unlockButton_ = button("unlockButton", QStringLiteral("Unlock dashboard"), pinEntry_);
  childViewButton_ = button("childViewButton", QStringLiteral("Child View (Login PIN)"), pinEntry_);
  childViewButton_->setProperty("variant", QStringLiteral("outlined"));
  entry->addWidget(pinLabel_);
  entry->addWidget(pinField_);
  entry->addWidget(pinError_);
  entry->addSpacing(6);
  entry->addWidget(unlockButton_);
  entry->addWidget(childViewButton_);
  column->addWidget(pinEntry_);

  auto* panel = new DashboardPanel(std::nullopt, std::nullopt, content);
  panel->setFixedWidth(kPanelWidth);
  auto* page = new QWidget;
  auto* centred = new QVBoxLayout(page);
  centred->setContentsMargins(24, 24, 24, 24);
  // Aligned, the panel keeps the height its content needs; the page centres it.
  centred->addWidget(panel, 0, Qt::AlignCenter);
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(page);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(scroll);

  connect(setupButton_, &QPushButton::clicked, this, &LockPanel::setupRequested);
  connect(unlockButton_, &QPushButton::clicked, this, &LockPanel::unlockRequested);
  connect(pinField_, &QLineEdit::returnPressed, this, &LockPanel::unlockRequested);
  connect(childViewButton_, &QPushButton::clicked, this, &LockPanel::childViewRequested);
  onThemeChange(this, [this] { restyle(); });
}

void LockPanel::restyle() {
  const FamilyColors& c = FamilyTheme::instance().colors();
  icon_->setPixmap(glyphPixmap(Glyph::LockPerson, c.primary, 48));
  styleLabel(heading_, TextStyle::TitleLarge, QFont::Bold, c.onSurface);
  styleLabel(message_, TextStyle::Body, QFont::Normal, c.onSurfaceVariant);
  styleLabel(setupError_, TextStyle::Small, QFont::Normal, c.error);
  styleLabel(pinLabel_, TextStyle::Small, QFont::Medium, c.onSurfaceVariant);
  styleLabel(pinError_, TextStyle::Small, QFont::Normal, c.error);
  setupButton_->setIcon(glyphIcon(Glyph::AdminPerson, c.onPrimary));
  unlockButton_->setIcon(glyphIcon(Glyph::LockOpen, c.onPrimary));
  childViewButton_->setIcon(glyphIcon(Glyph::Person, c.primary));
}

void LockPanel::showState(const WindowsFamilyHomeState& state) {
  const LockScreenContent content = lockScreenContent(state.status(), state.loading());
  heading_->setText(content.heading);
  message_->setText(content.message);
  const QString error = state.lockError().value_or(QString());

  const bool setup = content.controls == LockControls::kSetup;
  setupButton_->setVisible(setup);
  setupButton_->setEnabled(!state.settingUpPin());
  setupButton_->setText(state.settingUpPin() ? QStringLiteral("Opening setup…")
                                             : QStringLiteral("Set Parent PIN"));
  setupError_->setText(error);
  setupError_->setVisible(setup && !error.isEmpty());

  const bool entryWasReady = pinEntry_->isVisibleTo(this) && pinField_->isEnabled();
  pinEntry_->setVisible(content.controls == LockControls::kPinEntry);
  pinField_->setEnabled(!state.unlocking());
  pinError_->setText(error);
  pinError_->setVisible(!error.isEmpty());
  unlockButton_->setEnabled(!state.unlocking());
  unlockButton_->setText(state.unlocking() ? QStringLiteral("Unlocking…")
                                           : QStringLiteral("Unlock dashboard"));
  // The field shows, or is usable again after an attempt: ready for the PIN and Enter.
  if (!entryWasReady) focusPinField();
}

QString LockPanel::pinText() const {
  return pinField_->text();
}

void LockPanel::clearPin() {
  pinField_->clear();
}

void LockPanel::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  focusPinField();
}

void LockPanel::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Moving into a window under the app's style sheet drops the labels' own fonts and colours.
  if (event->type() == QEvent::ParentChange) restyle();
}

void LockPanel::focusPinField() {
  if (pinEntry_->isVisibleTo(this) && pinField_->isEnabled())
    pinField_->setFocus(Qt::OtherFocusReason);
}

}  // namespace orvanta::app
