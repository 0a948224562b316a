#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "app/support/json.h"

namespace orvanta::app {

// What the app controls section shows and offers for one app row of the dashboard status.

// The row's `name` when it is a text, else "".
QString rowName(const Json& row);
// A number of the row cut to a whole number; `fallback` when it is missing or not a number.
std::int64_t rowNumberOr(const Json& row, const char* key, std::int64_t fallback);

// The one-line rule summary: "Essential app", "Locked until midnight", "Temporarily allowed",
// "Blocked" or "<duration> daily limit"; none for an app without a rule.
std::optional<QString> appRuleText(const Json& row);

// It may get a kill switch: its rule may change (canRestrictWindowsApp) and it is not the
// phone-link host.
bool offersKillSwitch(const Json& row);

// The rows whose title or program name holds the search text (trimmed, any letter case).
QList<Json> filterAppRows(const QList<Json>& rows, const QString& searchText);

}  // namespace orvanta::app
