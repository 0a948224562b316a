#include "app/family/remote/phone/phone_tab_values.h"

#include <QDateTime>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace orvanta::app {
namespace {

constexpr qsizetype kRecentShown = 50;

std::optional<double> numberMember(const Json& entry, const char* key) {
  if (!entry.is_object() || !entry.contains(key) || !entry[key].is_number()) return std::nullopt;
  return entry[key].get<double>();
}

// The first of `keys` that is a number.
double firstNumber(const Json& entry, std::initializer_list<const char*> keys) {
  for (const char* key : keys)
    if (const auto value = numberMember(entry, key)) return *value;
  return 0;
}

// A number without a needless ".0": 1 gives "1", 1.5 gives "1.5".
QString plainNumber(const Json& value) {
  if (value.is_number()) return QString::number(value.get<double>(), 'g', 15);
  return textForm(value);
}

}  // namespace

QString fmtSiteTime(const QString& text) {
  if (text.isEmpty()) return QString();
  bool isInteger = false;
  const qint64 ms = text.toLongLong(&isInteger);
  QDateTime time = isInteger ? QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC)
                             : QDateTime::fromString(text, Qt::ISODateWithMs);
  if (!time.isValid()) return text;
  time = time.toLocalTime();
  const int hour = time.time().hour();
  const int clockHour = hour % 12 == 0 ? 12 : hour % 12;
  return QStringLiteral("%1:%2 %3")
      .arg(clockHour)
      .arg(time.time().minute(), 2, 10, QLatin1Char('0'))
      .arg(hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

QList<WebsiteEntry> websiteEntries(const PhoneViewFields& fields) {
  QStringList blocked = fields.blockedWebsites;
  std::sort(blocked.begin(), blocked.end());
  QList<WebsiteEntry> entries;
  for (const QString& domain : blocked) entries.append({domain, QString(), true});
  const QSet<QString> blockedSet(blocked.begin(), blocked.end());
  qsizetype seen = 0;
  for (const Json& visit : fields.recentWebsites) {
    if (seen++ >= kRecentShown) break;
    const QString domain = textMemberOr(visit, "domain", QString());
    if (blockedSet.contains(domain)) continue;
    entries.append({domain, textMemberOr(visit, "timestamp", QString()), false});
  }
  return entries;
}

MedicineCard medicineCard(const Json& medicine) {
  MedicineCard card;
  card.name = textMemberOr(medicine, "name", QString());
  card.left =
      firstNumber(medicine, {"totalQty", "remainingQty", "stock", "remaining", "inventory"});
  card.taken = firstNumber(medicine, {"takenQty", "taken"});
  const double total = card.left + card.taken;
  card.fractionLeft = std::clamp(card.left / (total > 0 ? total : 1), 0.0, 1.0);
  card.lowStock = card.left <= 2;
  const QString unit = textMemberOr(medicine, "unit", QStringLiteral("pill"));
  const Json dose = medicine.is_object() && medicine.contains("dosePerIntake") &&
                            !medicine["dosePerIntake"].is_null()
                        ? medicine["dosePerIntake"]
                        : Json(1);
  const bool hasTimes = medicine.is_object() && medicine.contains("times") &&
                        !medicine["times"].is_null() && !textForm(medicine["times"]).isEmpty();
  const QString doseText =
      hasTimes ? QStringLiteral("Times: ") + textForm(medicine["times"])
               : QStringLiteral("Dose: ") + plainNumber(dose) + QLatin1Char(' ') + unit;
  card.line = doseText + QStringLiteral(" • Left: ") +
              QString::number(static_cast<qint64>(std::trunc(card.left))) +
              QStringLiteral(" • Taken: ") +
              QString::number(static_cast<qint64>(std::trunc(card.taken))) + QLatin1Char(' ') +
              unit + QStringLiteral("(s)");
  card.percentText = QString::number(static_cast<qint64>(std::round(card.fractionLeft * 100))) +
                     QStringLiteral("% left");
  return card;
}

QList<SafeZone> shownSafeZones(const Json& zones) {
  QList<SafeZone> shown;
  if (!zones.is_array()) return shown;
  for (const Json& zone : zones) {
    if (!zone.is_object()) continue;
    if (zone.contains("enabled") && zone["enabled"].is_boolean() && !zone["enabled"].get<bool>())
      continue;
    const auto lat = numberMember(zone, "lat");
    const auto lng = numberMember(zone, "lng");
    if (!lat || !lng) continue;
    SafeZone entry{*lat, *lng, numberMember(zone, "radiusM").value_or(150), QString()};
    const QString radius = zone.contains("radiusM") && !zone["radiusM"].is_null()
                               ? plainNumber(zone["radiusM"])
                               : QStringLiteral("150");
    entry.tooltip = textMemberOr(zone, "name", QStringLiteral("Safe Zone")) + QStringLiteral(" (") +
                    radius + QStringLiteral("m)");
    shown.append(entry);
  }
  return shown;
}

}  // namespace orvanta::app
