#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

#include "app/support/json.h"

namespace orvanta::testing {

// What the phone side left in its stores, read back for checks.
// The family event rows as {event_type, title, subtitle}, oldest first.
std::vector<app::Json> familyEvents();
std::vector<app::Json> familyRows(const std::string& sql);
// The stored preference, or null.
app::Json storedPref(const QString& key);
// Stores `parentId` as the one parent this child is linked to.
void storeLinkedParent(const QString& parentId);
// Stores the role (an empty one: forgets it) and, when given, the push token, then loads the
// role as the phone does.
void takeRole(const QString& role, const QString& token = QString());
// The "type" of each frame.
QStringList frameTypes(const QList<app::Json>& frames);

}  // namespace orvanta::testing
