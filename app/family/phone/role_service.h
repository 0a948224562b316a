#pragma once

#include <QCoroTask>
#include <QObject>

#include "app/family/phone/app_role.h"

namespace orvanta::app {

// Holds the device's role; notifies on every load.
class RoleService : public QObject {
  Q_OBJECT

 public:
  // Written by the phone app's role screens; read here.
  static constexpr const char* kRoleKey = "brindle_family_app_role";

  static RoleService& instance();

  AppRole role() const { return role_; }
  bool isChild() const { return role_ == AppRole::child; }
  bool isParent() const { return role_ == AppRole::parent; }
  bool isSelf() const { return role_ == AppRole::self; }

  // Reads the stored role, makes it current and notifies, also when it did not change.
  QCoro::Task<AppRole> loadRole();

 signals:
  void changed();

 private:
  RoleService() = default;
  AppRole role_ = AppRole::unassigned;
};

}  // namespace orvanta::app
