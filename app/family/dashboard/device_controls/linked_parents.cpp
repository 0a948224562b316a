#include "app/family/dashboard/device_controls/linked_parents.h"

#include <QDateTime>

#include "app/support/app_errors.h"

namespace orvanta::app {

QList<LinkedParent> linkedParentsOf(const Json& pairing) {
  QList<LinkedParent> parents;
  if (!pairing.is_object()) return parents;
  const auto list = pairing.find("parents");
  if (list == pairing.end() || !list->is_array()) return parents;
  for (const Json& entry : *list) {
    if (!entry.is_object()) continue;
    LinkedParent parent;
    const auto name = entry.find("parentName");
    parent.title = name != entry.end() && name->is_string() ? toQString(name->get<std::string>())
                                                            : QStringLiteral("Parent device");
    parent.subtitle = QStringLiteral("Linked");
    const auto linkedAt = entry.find("linkedAt");
    if (linkedAt != entry.end() && linkedAt->is_number()) {
      const QDateTime at =
          QDateTime::fromMSecsSinceEpoch(truncatedInteger(*linkedAt, "linkedAt"), Qt::LocalTime);
      parent.subtitle += QLatin1Char(' ') + at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    }
    const auto id = entry.find("parentId");
    if (id != entry.end() && id->is_string()) {
      parent.parentId = toQString(id->get<std::string>());
      parent.unlinkable = true;
    }
    parents.append(parent);
  }
  return parents;
}

namespace {

// A failed fetch shows an empty list, as an error reply does.
QCoro::Task<Json> fetchOrEmpty(LinkedParentsFeed::Fetch fetch) {
  try {
    co_return co_await fetch();
  } catch (const AppError&) {
    co_return Json::object();
  }
}

}  // namespace

LinkedParentsFeed::LinkedParentsFeed(Fetch fetch, QObject* parent)
    : QObject(parent), fetch_(std::move(fetch)) {}

void LinkedParentsFeed::request() {
  if (running_) {
    again_ = true;
    return;
  }
  start();
}

void LinkedParentsFeed::clear() {
  ++generation_;  // a fetch still running belongs to the old session
  again_ = false;
  if (parents_.isEmpty()) return;
  parents_.clear();
  emit changed();
}

void LinkedParentsFeed::start() {
  running_ = true;
  again_ = false;
  QCoro::connect(fetchOrEmpty(fetch_), this, [this, generation = generation_](const Json& pairing) {
    running_ = false;
    if (generation == generation_) {
      parents_ = linkedParentsOf(pairing);
      emit changed();
    }
    if (again_) start();
  });
}

}  // namespace orvanta::app
