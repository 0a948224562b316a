#include "app/family/phone/role_service.h"

#include "app/support/legacy_preferences.h"

namespace orvanta::app {

RoleService& RoleService::instance() {
  static RoleService* service = new RoleService;  // lives as long as the process
  return *service;
}

QCoro::Task<AppRole> RoleService::loadRole() {
  role_ = roleFromText(LegacyPreferences::getString(QLatin1String(kRoleKey)));
  emit changed();
  co_return role_;
}

}  // namespace orvanta::app
