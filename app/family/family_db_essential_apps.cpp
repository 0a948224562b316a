#include <QSet>

#include "app/family/family_db.h"

namespace orvanta::app {

bool isEssentialCommunicationAppPackage(const QString& packageId) {
  static const QSet<QString> essential = {
      // system settings
      "com.android.settings", "com.google.android.settings", "com.samsung.android.settings",
      "com.coloros.settings", "com.oplus.settings",
      // files
      "com.google.android.apps.nbu.files", "com.sec.android.app.myfiles",
      "com.mi.android.globalfileexplorer", "com.mi.android.fileexplorer", "com.coloros.filemanager",
      "com.oplus.filemanager", "com.oneplus.filemanager", "com.android.documentsui",
      "com.google.android.documentsui", "com.android.filemanager", "com.android.fileexplorer",
      "com.vivo.filemanager", "com.huawei.hidisk", "com.asus.filemanager",
      // calls
      "com.android.dialer", "com.google.android.dialer", "com.samsung.android.dialer",
      "com.samsung.android.incallui", "com.android.incallui", "com.android.server.telecom",
      "com.android.phone",
      // messages and contacts
      "com.google.android.apps.messaging", "com.android.mms", "com.samsung.android.messaging",
      "com.android.contacts", "com.google.android.contacts", "com.samsung.android.app.contacts",
      // messengers
      "com.whatsapp", "com.whatsapp.w4b"};
  static const char* const suffixes[] = {".dialer", ".incallui", ".contacts", ".mms", ".messaging"};
  const QString id = packageId.trimmed().toLower();
  if (essential.contains(id)) return true;
  for (const char* suffix : suffixes) {
    if (id.endsWith(QLatin1String(suffix))) return true;
  }
  return false;
}

}  // namespace orvanta::app
