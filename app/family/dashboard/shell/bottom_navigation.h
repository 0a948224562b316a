// The narrow layout's bottom bar: the three sections, icon over title, the selected one marked.
#pragma once

#include <QWidget>

namespace orvanta::app {

class BottomNavigation : public QWidget {
  Q_OBJECT

 public:
  explicit BottomNavigation(QWidget* parent = nullptr);
  void present(int section);
  int selected() const { return selected_; }

 signals:
  void sectionChosen(int section);

 private:
  void restyle();

  int selected_ = -1;
  QList<QWidget*> items_;
};

}  // namespace orvanta::app
