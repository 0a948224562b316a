#pragma once

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>

#include "app/support/json.h"

namespace orvanta::app {

// One tile of the "Linked parent devices" list.
struct LinkedParent {
  QString title;
  QString subtitle;
  QString parentId;  // "" when the entry has no text id
  bool unlinkable = false;

  bool operator==(const LinkedParent&) const = default;
};

// The entries of a pairing state's `parents` that are maps, in order; none when it has no such
// list (the error replies included).
QList<LinkedParent> linkedParentsOf(const Json& pairing);

// The latest pairing state for the list. It is fetched when asked (once per status refresh and
// after an unlink or a pairing change), never by a rebuild; a request while a fetch runs is
// served by one more fetch after it.
class LinkedParentsFeed : public QObject {
  Q_OBJECT

 public:
  using Fetch = std::function<QCoro::Task<Json>()>;
  explicit LinkedParentsFeed(Fetch fetch, QObject* parent = nullptr);

  const QList<LinkedParent>& parents() const { return parents_; }
  void request();
  // Forgets the list (the session ended).
  void clear();

 signals:
  void changed();

 private:
  void start();

  Fetch fetch_;
  QList<LinkedParent> parents_;
  bool running_ = false;
  bool again_ = false;
  int generation_ = 0;
};

}  // namespace orvanta::app
