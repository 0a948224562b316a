#pragma once

#include <QList>
#include <QWidget>

#include "app/support/json.h"

class QAction;
class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace orvanta::app {

class DashboardController;
class WindowsFamilyHomeState;

// "App rules and usage": every app the service reports for this PC with today's usage and its
// rule, a search field, and per app the rule dialog and the kill-switch dialog. The rows come
// from the dashboard state's status; the search text is kept in the state too.
class AppControlsSection : public QWidget {
  Q_OBJECT

 public:
  explicit AppControlsSection(DashboardController& controller, QWidget* parent = nullptr);

  // Shows the apps of the state's status.
  void showState(const WindowsFamilyHomeState& state);

 private:
  void onSearchEdited(const QString& text);
  void showRows();

  DashboardController& controller_;
  QList<Json> rows_;
  QLabel* emptyText_;
  QLineEdit* search_;
  QAction* searchIcon_;
  QAction* clear_;
  QLabel* noMatches_;
  QWidget* list_;
  QVBoxLayout* listLayout_;
};

}  // namespace orvanta::app
