#include "app/backend/app_config.h"
#include "app/family/family_db.h"

namespace orvanta::app {

bool FamilyDb::isProtectedDomain(const QString& domain) {
  const QString protectedDomain = AppConfig::current().protectedDomain.trimmed().toLower();
  // An unset domain protects nothing; an empty needle would match every text.
  if (protectedDomain.isEmpty()) return false;
  // Containment covers the domain itself and every subdomain.
  return domain.trimmed().toLower().contains(protectedDomain);
}

}  // namespace orvanta::app
