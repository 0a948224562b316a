// "Download Orvanta Nest for <platform>": opens the product's download page in the browser.
#pragma once

#include <QPushButton>
#include <QUrl>

namespace orvanta::app {

class OrvantaNestDownloadButton : public QPushButton {
 public:
  explicit OrvantaNestDownloadButton(const QString& platform, QWidget* parent = nullptr);

 private:
  // The download page from the app's settings, read once for the life of the app.
  static const QUrl& downloadUri();
};

}  // namespace orvanta::app
