#pragma once

#include <QCoroTask>
#include <QString>

namespace orvanta::app {

// Holds the relay access key, sealed, and loads the configuration asset.
class ApiInfo {
 public:
  // The relay access key, opened from its sealed form on every call; FormatError while no
  // sealed key is held.
  static QString getAuthKey();
  // The relay access key, loading the configuration first when no key is held; a failed load
  // leaves the configured key, so this does not fail for want of configuration.
  static QCoro::Task<QString> loadedAuthKey();
  // Loads ".env" from the asset folder (StateError when it is missing or empty), then takes the
  // configured relay access key. The asset's values are read and not kept.
  static QCoro::Task<> preloadAllValues();

  // The sealed key held now; empty until a load or useConfiguredAuthKey().
  static const QString& sealedAuthKey();
  // Holds the configured relay access key, sealed.
  static void useConfiguredAuthKey();
  // Drops the held key (tests only).
  static void resetForTesting();
};

}  // namespace orvanta::app
