// What the Websites, Medicine and Location tabs show, worked out from the view's fields.
#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "app/family/remote/phone/phone_view_fields.h"
#include "app/support/json.h"

namespace orvanta::app {

// A visit's time on a 12-hour clock in local time ("3:07 PM"): the text is Unix milliseconds or
// an ISO-8601 date and time; "" for "", any other text unchanged.
QString fmtSiteTime(const QString& text);

struct WebsiteEntry {
  QString domain;
  QString timestamp;  // "" for a blocked domain
  bool blocked = false;
  bool operator==(const WebsiteEntry&) const = default;
};
// The blocked domains in code-unit order, then the first 50 recent visits of other domains.
QList<WebsiteEntry> websiteEntries(const PhoneViewFields& fields);

struct MedicineCard {
  QString name;
  double left = 0;
  double taken = 0;
  double fractionLeft = 0;  // 0..1
  bool lowStock = false;    // 2 or less left
  QString line;             // "Dose: 1 pill • Left: 2 • Taken: 8 pill(s)"
  QString percentText;      // "20% left"
};
MedicineCard medicineCard(const Json& medicine);

struct SafeZone {
  double lat = 0;
  double lng = 0;
  double radiusM = 150;
  QString tooltip;  // "Home (200m)"
};
// The zones drawn and counted: "enabled" not false, "lat" and "lng" numbers, in list order.
QList<SafeZone> shownSafeZones(const Json& zones);

}  // namespace orvanta::app
