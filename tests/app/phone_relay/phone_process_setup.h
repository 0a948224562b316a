#pragma once

#include <QString>

#include "app/backend/app_config.h"
#include "app/network/relay_settings.h"
#include "app/support/app_support_folder.h"
#include "tests/support/relay_peer/relay_peer_fixture.h"

namespace orvanta::testing {

// Points a phone client in a test process of its own at its app folder and the relay peer
// (host "127.0.0.1:<port>", trusted through the test authority's file).
inline void usePhoneProcessSettings(const QString& folder, const QString& relayHost,
                                    const QString& authorityFile) {
  app::AppSupportFolder::set(folder);
  app::AppSettings settings = app::AppConfig::defaults();
  settings.relayHost = relayHost;
  settings.relayAccessKey = QLatin1String(kAccessKey);
  settings.assetFolder = folder;
  app::AppConfig::set(settings);
  app::RelaySettings relay;
  relay.extraAuthorityFile = authorityFile;
  app::RelaySettings::set(relay);
}

}  // namespace orvanta::testing
