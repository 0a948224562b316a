// The desktop's light or dark preference, and brindle_app's title-bar variant under Xvfb.
#include "platform/engine/window_theme.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include "tests/support/common/xvfb_display.h"

namespace orvanta::platform {
namespace {

TEST(GtkSettingsColorScheme, ReadsThePreferenceThenTheThemeName) {
  struct Case {
    const char* ini;
    ColorScheme expected;
  } cases[] = {
      {"[Settings]\ngtk-application-prefer-dark-theme=1\n", ColorScheme::Dark},
      {"[Settings]\ngtk-application-prefer-dark-theme = true\ngtk-theme-name=Adwaita\n",
       ColorScheme::Dark},
      {"[Settings]\ngtk-application-prefer-dark-theme=0\ngtk-theme-name=Adwaita-dark\n",
       ColorScheme::Light},
      {"[Settings]\ngtk-theme-name=Adwaita-dark\n", ColorScheme::Dark},
      {"[Settings]\ngtk-theme-name=Adwaita-Dark\n", ColorScheme::Dark},
      {"[Settings]\r\ngtk-theme-name = Adwaita-Dark \r\n", ColorScheme::Dark},
      {"# gtk-theme-name=Adwaita-dark\n[Settings]\ngtk-theme-name=Adwaita\n", ColorScheme::Light},
      {"[Settings]\ngtk-theme-name=Adwaita\n", ColorScheme::Light},
      {"[Settings]\ngtk-font-name=Sans 10\n", ColorScheme::NoPreference},
      {"", ColorScheme::NoPreference},
  };
  for (const Case& c : cases) EXPECT_EQ(GtkSettingsColorScheme(c.ini), c.expected) << c.ini;
}

class DarkTitleBar : public ::testing::TestWithParam<std::pair<const char*, const char*>> {};

INSTANTIATE_TEST_SUITE_P(Preference, DarkTitleBar,
                         ::testing::Values(std::pair{"1", "dark"}, std::pair{"0", "light"}));

TEST_P(DarkTitleBar, TheMainWindowCarriesTheDesktopsVariant) {
  testing::XvfbDisplay x;
  ASSERT_TRUE(x.Running()) << "Xvfb did not start";
  QTemporaryDir home;
  ASSERT_TRUE(QDir(home.path()).mkpath("config/gtk-3.0") && QDir(home.path()).mkpath("runtime"));
  QFile settings(home.filePath("config/gtk-3.0/settings.ini"));
  ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
  settings.write(QByteArray("[Settings]\ngtk-application-prefer-dark-theme=") + GetParam().first +
                 "\n");
  settings.close();
  QFile::setPermissions(home.filePath("runtime"),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("DISPLAY", QString::fromStdString(x.Name()));
  environment.insert("QT_QPA_PLATFORM", "xcb");
  environment.insert("XDG_CONFIG_HOME", home.filePath("config"));
  // No session bus, so the portal is out of reach and the GTK settings decide.
  environment.insert("XDG_RUNTIME_DIR", home.filePath("runtime"));
  environment.remove("DBUS_SESSION_BUS_ADDRESS");
  QProcess app;
  app.setProcessEnvironment(environment);
  app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  app.start(QString(ORVANTA_BUNDLE_DIR) + "/brindle_app", {});
  ASSERT_TRUE(app.waitForStarted());

  QString variant;
  QElapsedTimer waited;
  waited.start();
  while (variant.isEmpty() && waited.elapsed() < 10000) {
    QProcess xprop;
    xprop.setProcessEnvironment(environment);
    xprop.start("xprop", {"-name", "Orvanta Nest", "_GTK_THEME_VARIANT"});
    xprop.waitForFinished();
    const QString output = QString::fromUtf8(xprop.readAllStandardOutput());
    if (output.contains('"')) variant = output.section('"', 1, 1);
    if (variant.isEmpty()) QThread::msleep(20);
  }
  app.terminate();
  app.waitForFinished(3000);
  EXPECT_EQ(variant, GetParam().second);
}

}  // namespace
}  // namespace orvanta::platform
