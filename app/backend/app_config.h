#pragma once

#include <QString>

namespace orvanta::app {

// The app's settings. Each has a default; an environment variable ORVANTA_<NAME> overrides it
// at first use (for example ORVANTA_RELAY_HOST), and tests replace the whole set.
struct AppSettings {
  QString relayHost;              // the one host of both relays
  QString windowsFamilyRelayUrl;  // "wss://" + relay host + "/windows-family" unless set
  QString relayAccessKey;         // the phone relay's authKey; must be configured for a real relay
  QString liveLocationAccessKey;  // authKey of the live-location connection; its own key
  QString pushHost;               // host of the push relay endpoint ("/api/workers.js")
  QString driveApiRoot;           // scheme and host of the cloud drive's REST interface
  QString sealingKey;             // 32 ASCII characters: the AES-256 key of sealed values
  QString sealingIv;              // 16 ASCII characters: their initialisation vector
  QString pinHashKey;             // 32 characters; must equal the phone app's
  QString pinHashSaltPrefix;      // 19 characters; must equal the phone app's
  QString protectedDomain;        // the product's own web domain, lower case
  QString downloadPage;           // address of the product's download page
  QString assetFolder;            // the app's asset folder (holds ".env")
  QString tileUrlTemplate;        // map tiles, with {z}, {x} and {y}
};

class AppConfig {
 public:
  // The settings in force: the defaults with their environment overrides, unless set().
  static const AppSettings& current();
  static AppSettings defaults();
  static void set(const AppSettings& settings);
  // Back to defaults() at the next current().
  static void reset();
};

}  // namespace orvanta::app
