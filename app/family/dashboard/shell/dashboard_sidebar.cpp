#include "app/family/dashboard/shell/dashboard_sidebar.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/family/dashboard/kit/family_theme.h"
#include "app/family/dashboard/kit/text_styles.h"
#include "app/family/dashboard/shell/dashboard_sections.h"
#include "app/family/dashboard/shell/sidebar_entries.h"
#include "app/family/dashboard/state/device_directory.h"
#include "app/family/dashboard/state/windows_family_home_state.h"

namespace orvanta::app {

DashboardSidebar::DashboardSidebar(QWidget* parent) : QScrollArea(parent) {
  setObjectName(QStringLiteral("dashboardSidebar"));
  setFixedWidth(kWidth);
  setWidgetResizable(true);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void DashboardSidebar::present(const WindowsFamilyHomeState& state,
                               const DeviceDirectory& directory, bool unlocked) {
  auto* list = new QWidget;
  list->setObjectName(QStringLiteral("sidebarList"));
  auto* column = new QVBoxLayout(list);
  column->setContentsMargins(12, 16, 12, 16);
  column->setSpacing(4);
  column->addWidget(smallLabel(QStringLiteral("THIS PC"), "thisPcLabel"));

  const bool deviceSelected = state.selectedRemoteId() || state.selectedAndroidToken();
  for (int index = 0; index < 3; ++index) {
    const auto& section = kDashboardSections[index];
    auto* entry = new SectionEntry(section.icon, section.title,
                                   !deviceSelected && state.section() == index, list);
    entry->setObjectName(QStringLiteral("sectionEntry%1").arg(index));
    connect(entry, &SectionEntry::tapped, this, [this, index] { emit sectionChosen(index); });
    column->addWidget(entry);
  }

  if (unlocked) {
    column->addWidget(divider());
    column->addWidget(groupHeader(QStringLiteral("CONNECTED DEVICES"), "linkRemoteButton",
                                  QStringLiteral("Link Connected Device"),
                                  &DashboardSidebar::linkRemoteRequested));
    if (directory.remoteDevices().isEmpty()) {
      column->addWidget(smallLabel(QStringLiteral("Tap + to link device"), "remoteHint"));
    }
    for (const auto& pc : directory.remoteDevices()) {
      auto* entry = new DeviceEntry(DeviceEntry::Kind::Pc, pc.name, pc.online,
                                    WindowsFamilyHomeState::duration(Json(pc.screenSeconds)),
                                    state.selectedRemoteId() == pc.deviceId, list);
      entry->setObjectName(QStringLiteral("remoteEntry:") + pc.deviceId);
      connect(entry, &DeviceEntry::tapped, this,
              [this, id = pc.deviceId] { emit remoteChosen(id); });
      column->addWidget(entry);
    }

    column->addWidget(divider());
    column->addWidget(groupHeader(QStringLiteral("ANDROID DEVICES"), "linkAndroidButton",
                                  QStringLiteral("Link Android by Token"),
                                  &DashboardSidebar::linkAndroidRequested));
    if (directory.androidDevices().isEmpty()) {
      column->addWidget(smallLabel(QStringLiteral("Tap + to link Android token"), "androidHint"));
    }
    for (const auto& phone : directory.androidDevices()) {
      auto* entry = new DeviceEntry(DeviceEntry::Kind::Phone, phone.name, phone.online,
                                    phoneUsageText(phone.screenMinutes),
                                    state.selectedAndroidToken() == phone.token, list);
      entry->setObjectName(QStringLiteral("androidEntry:") + phone.token);
      connect(entry, &DeviceEntry::tapped, this,
              [this, token = phone.token] { emit androidChosen(token); });
      column->addWidget(entry);
    }
  }
  column->addStretch(1);
  // The old list goes with setWidget; the place in the list stays.
  const int scrolled = verticalScrollBar()->value();
  setWidget(list);
  verticalScrollBar()->setValue(scrolled);
}

QWidget* DashboardSidebar::groupHeader(const QString& label, const char* addName,
                                       const QString& addTooltip,
                                       void (DashboardSidebar::*request)()) {
  auto* header = new QWidget;
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(smallLabel(label, "groupLabel"), 1);
  auto* add = new QToolButton(header);
  add->setObjectName(QString::fromLatin1(addName));
  add->setToolTip(addTooltip);
  add->setAccessibleName(addTooltip);
  add->setAutoRaise(true);
  add->setIconSize(QSize(20, 20));
  row->addWidget(add);
  connect(add, &QToolButton::clicked, this, request);
  onThemeChange(add, [add] {
    add->setIcon(glyphIcon(Glyph::Add, FamilyTheme::instance().colors().primary, 20));
  });
  return header;
}

QWidget* DashboardSidebar::smallLabel(const QString& text, const char* name) {
  auto* label = new QLabel(text);
  label->setObjectName(QString::fromLatin1(name));
  label->setContentsMargins(6, 6, 6, 4);
  label->setWordWrap(true);
  onThemeChange(label, [label] {
    styleLabel(label, TextStyle::Small, QFont::DemiBold,
               FamilyTheme::instance().colors().onSurfaceVariant);
  });
  return label;
}

QWidget* DashboardSidebar::divider() {
  auto* line = new QFrame;
  line->setFixedHeight(1);
  onThemeChange(line, [line] {
    line->setStyleSheet(QStringLiteral("background: %1")
                            .arg(styleColor(FamilyTheme::instance().colors().outlineVariant)));
  });
  return line;
}

}  // namespace orvanta::app
