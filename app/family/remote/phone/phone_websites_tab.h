// The phone view's Websites tab: a field to block a domain, then the blocked domains and the
// recent visits, ten more per page.
#pragma once

#include <QWidget>

class QLineEdit;
class QScrollArea;
class QVBoxLayout;

namespace orvanta::app {

class WindowsAndroidControlViewState;

class PhoneWebsitesTab : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kListHeight = 480;
  // `state` outlives the tab.
  explicit PhoneWebsitesTab(WindowsAndroidControlViewState& state, QWidget* parent = nullptr);

 private:
  void showState();
  void blockTyped();
  void loadMore();

  WindowsAndroidControlViewState& state_;
  QLineEdit* domain_;
  QScrollArea* scroll_;
  QWidget* empty_;
  QWidget* list_ = nullptr;
};

}  // namespace orvanta::app
