#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <optional>

#include "app/family/desktop_device_store.h"
#include "tests/support/app/app_test_environment.h"

namespace orvanta::app {

// Reaches the store's internal steps that the pending-policy queue builds on.
struct StoreProbe : DesktopDeviceStore {
  using DesktopDeviceStore::_androidSnapshotName;
  using DesktopDeviceStore::_readPendingPolicies;
  using DesktopDeviceStore::_serialized;
  using DesktopDeviceStore::_writePendingPolicies;
};

class StoreTest : public ::testing::Test {
 protected:
  // The durable file of `key` ("<key>.json") in the scratch folder.
  QString durable(const QString& key) const { return folder_.file(key + QStringLiteral(".json")); }
  void writeFile(const QString& path, const QByteArray& bytes) const;
  std::optional<QByteArray> readFile(const QString& path) const;
  // Makes sealing fail from now on, as a key of the wrong length does.
  void breakSealing();

  testing::ScratchAppFolder folder_;
};

}  // namespace orvanta::app
