#include "app/family/family_db.h"
#include "app/family/remote/phone/windows_android_control_view_state.h"
#include "app/support/app_errors.h"

namespace orvanta::app {
namespace {

void setBlocked(QStringList& blocked, const QString& domain, bool block) {
  if (block) {
    if (!blocked.contains(domain)) blocked.append(domain);
  } else {
    blocked.removeAll(domain);
  }
}

}  // namespace

bool WindowsAndroidControlViewState::blockTypedWebsite(const QString& typed) {
  const QString domain = typed.trimmed().toLower();
  if (domain.isEmpty()) return false;
  if (FamilyDb::isProtectedDomain(domain)) {
    emit snackRequested(QStringLiteral("System domain cannot be blocked or displayed."));
    return false;
  }
  sendWebsiteBlock(domain, true);
  return true;
}

QCoro::Task<> WindowsAndroidControlViewState::toggleWebsite(QString domain) {
  auto sending = sendWebsiteBlock(domain, !fields_.blockedWebsites.contains(domain));
  co_await sending;
}

QCoro::Task<> WindowsAndroidControlViewState::sendWebsiteBlock(QString domain, bool block) {
  QPointer<WindowsAndroidControlViewState> self(this);
  const LinkedAndroidDevice phone = device_;
  const bool wasBlocked = fields_.blockedWebsites.contains(domain);
  setBlocked(fields_.blockedWebsites, domain, block);
  emit changed();
  Json command = Json::object();
  command["type"] = "block_website";
  command["domain"] = toUtf8(domain);
  command["block"] = block;
  CommandDelivery delivery = CommandDelivery::kNotDelivered;
  try {
    auto sending = sendCommand(std::move(command));
    delivery = co_await sending;
  } catch (const AppError&) {
    // No relay to reach: handled as not delivered.
  }
  if (!self || !self->shows(phone.token)) co_return;
  if (delivery == CommandDelivery::kNotDelivered) {
    // Kept, the list would show a block the phone never got.
    setBlocked(self->fields_.blockedWebsites, domain, wasBlocked);
    emit self->changed();
    emit self->snackRequested(notDeliveredText(phone.name));
    co_return;
  }
  auto caching = self->saveLocalCache();
  co_await caching;
}

}  // namespace orvanta::app
