#pragma once

#include <memory>

#include "app/services/drive.h"
#include "app/services/http_client.h"

namespace orvanta::app {

// The cloud drive's REST interface (version 3) over an authorised HTTP client: a new file is
// one multipart upload of its metadata and content. An answer other than 2xx is a
// PlatformError with the status and the answer's text.
class DriveRestClient : public Drive {
 public:
  // `root`: scheme and host of the REST interface (the settings' driveApiRoot).
  DriveRestClient(std::shared_ptr<HttpClient> client, QUrl root);
  QCoro::Task<> createFile(QString name, QString parent, QByteArray content) override;

 private:
  std::shared_ptr<HttpClient> client_;
  QUrl root_;
};

}  // namespace orvanta::app
