#include "app/family/dashboard/shell/run_windows_family_app.h"

#include <QRegularExpression>
#include <QVBoxLayout>

#include "app/family/dashboard/kit/family_theme.h"
#include "app/family/dashboard/location/location_request_app.h"
#include "app/family/dashboard/shell/windows_family_app.h"

namespace orvanta::app {

std::optional<QString> locationRequestId(const QStringList& arguments) {
  // Anchored at the very end: "$" would also let a final line feed through.
  static const QRegularExpression kRequestId(
      QRegularExpression::anchoredPattern(QStringLiteral("[0-9a-f]{32}")));
  if (arguments.size() == 2 && arguments[0] == QStringLiteral("--family-location") &&
      kRequestId.match(arguments[1]).hasMatch()) {
    return arguments[1];
  }
  return std::nullopt;
}

QWidget* runWindowsFamilyApp(QWidget* root, const QStringList& arguments, const AppPorts& ports) {
  auto* layout = new QVBoxLayout(root);
  layout->setContentsMargins(0, 0, 0, 0);
  QWidget* app = nullptr;
  if (const std::optional<QString> requestId = locationRequestId(arguments)) {
    FamilyTheme::instance().setMode(ThemeMode::System);
    app = new LocationRequestApp(ports, *requestId, root);
  } else {
    app = new WindowsFamilyApp(ports, root);
  }
  layout->addWidget(app);
  return app;
}

}  // namespace orvanta::app
