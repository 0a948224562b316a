/*
 * A text button that opens the configured download page in the browser. Its icon is redrawn in the
 * theme callback, because the colour is part of the pixmap.
 */
#include "app/family/dashboard/kit/download_button.h"

#include <QDesktopServices>

#include "app/backend/app_config.h"
#include "app/family/dashboard/kit/family_icons.h"
#include "app/family/dashboard/kit/family_theme.h"

namespace orvanta::app {

OrvantaNestDownloadButton::OrvantaNestDownloadButton(const QString& platform, QWidget* parent)
    : QPushButton(QStringLiteral("Download Orvanta Nest for ") + platform, parent) {
  setObjectName(QStringLiteral("downloadButton"));
  setAccessibleName(text());
  setProperty("variant", QStringLiteral("text"));
  // The launch's outcome is neither awaited nor reported.
  connect(this, &QPushButton::clicked, this, [] { QDesktopServices::openUrl(downloadUri()); });
  onThemeChange(this, [this] {
    setIcon(glyphIcon(Glyph::Download, FamilyTheme::instance().colors().primary));
  });
}

const QUrl& OrvantaNestDownloadButton::downloadUri() {
  // Built on the first click, not with the button, so the settings must be in place by then; later
  // changes to them have no effect.
  static const QUrl uri(AppConfig::current().downloadPage);
  return uri;
}

}  // namespace orvanta::app
