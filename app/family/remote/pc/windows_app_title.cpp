#include "app/family/remote/pc/windows_app_title.h"

#include <algorithm>

#include "app/family/dashboard/kit/program_titles.h"

namespace orvanta::app {

QString windowsAppTitle(const Json& app) {
  const QString name = textMemberOr(app, "name", QStringLiteral("App"));
  const QString display =
      textMemberOr(app, "displayName", textMemberOr(app, "title", QString())).trimmed();
  if (const std::optional<QString> known = knownProgramTitle(name)) return *known;
  return display.isEmpty() ? name : display;
}

std::optional<QString> relayedAppNameRefusal(const QString& name) {
  // The service's requests are TAB- and line-separated: such a character would split the name.
  const bool control = std::any_of(name.begin(), name.end(),
                                   [](QChar c) { return c.category() == QChar::Other_Control; });
  if (control) {
    return QStringLiteral(
        "This app's name holds a control character, so the PC cannot take a rule for it.");
  }
  if (name.toUtf8().size() > kRelayedAppNameBytes) {
    return QStringLiteral(
               "This app's name is longer than the PC accepts (%1 bytes), so the PC "
               "cannot take a rule for it.")
        .arg(kRelayedAppNameBytes);
  }
  return std::nullopt;
}

}  // namespace orvanta::app
