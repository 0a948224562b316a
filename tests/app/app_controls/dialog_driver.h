#pragma once

#include <QApplication>
#include <QString>
#include <QWidget>

namespace orvanta::testing {

// The visible top-level dialog of that objectName, as the dialogs seam opened it.
template <typename T>
T* openDialog(const QString& objectName) {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->objectName() != objectName || !widget->isVisible()) continue;
    if (auto* dialog = dynamic_cast<T*>(widget)) return dialog;
  }
  return nullptr;
}

// A child by objectName; fails the test when it is missing.
template <typename T>
T* part(QWidget* parent, const QString& objectName) {
  T* child = parent ? parent->findChild<T*>(objectName) : nullptr;
  if (!child) ADD_FAILURE() << "no " << objectName.toStdString();
  return child;
}

}  // namespace orvanta::testing
