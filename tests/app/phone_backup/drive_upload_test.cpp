#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "app/backend/app_config.h"
#include "app/network/relay_settings.h"
#include "app/services/drive_rest_client.h"
#include "app/services/drive_sign_in.h"
#include "app/services/http_client.h"
#include "app/services/phone_backup.h"
#include "app/support/app_errors.h"
#include "app/support/legacy_preferences.h"
#include "tests/app/notification/recording_services.h"
#include "tests/support/app/app_test_environment.h"
#include "tests/support/app/disk_database.h"
#include "tests/support/app/fake_timers.h"
#include "tests/support/app/run_task.h"
#include "tests/support/relay_peer/push_peer.h"
#include "tests/support/relay_peer/test_authority.h"

namespace orvanta::testing {
namespace {

using app::HttpRequest;
using app::LegacyPreferences;
using app::PhoneBackup;

// A sign-in as scripted: whether the device can sign in, whether the user grants drive access,
// and the headers it then gives.
class ScriptedSignIn : public app::DriveSignIn {
 public:
  bool canSignIn = true;
  bool grants = true;
  std::optional<QMap<QByteArray, QByteArray>> headers =
      QMap<QByteArray, QByteArray>{{"Authorization", "Bearer token-1"}};
  int interactiveSignIns = 0;

  QCoro::Task<> initialize(AccountListener) override { co_return; }
  QCoro::Task<bool> canAuthenticate() override { co_return canSignIn; }
  QCoro::Task<bool> signInWithDriveScope() override {
    ++interactiveSignIns;
    co_return grants;
  }
  QCoro::Task<std::optional<QMap<QByteArray, QByteArray>>> driveAuthHeaders() override {
    co_return headers;
  }
};

// The parts of a multipart body, without their boundary lines: {head, content} each.
QList<QPair<QByteArray, QByteArray>> partsOf(const QByteArray& body, const QByteArray& boundary) {
  QList<QPair<QByteArray, QByteArray>> parts;
  const QByteArray separator = "--" + boundary;
  qsizetype at = body.indexOf(separator);
  while (at >= 0) {
    const qsizetype start = at + separator.size();
    if (body.mid(start, 2) == "--") break;
    const qsizetype next = body.indexOf(separator, start);
    const QByteArray part = body.mid(start + 2, next - start - 4);  // between the line breaks
    const qsizetype headEnd = part.indexOf("\r\n\r\n");
    parts.append({part.left(headEnd), part.mid(headEnd + 4)});
    at = next;
  }
  return parts;
}

// The drive's REST calls and the authorising client against an HTTPS peer on 127.0.0.1.
class DriveUploadTest : public ::testing::Test {
 protected:
  DriveUploadTest() {
    app::RelaySettings settings = app::RelaySettings::current();
    settings.extraAuthorityFile = TestAuthority::instance().authorityFile();
    app::RelaySettings::set(settings);
  }
  ~DriveUploadTest() override { app::RelaySettings::reset(); }

  QUrl root() const { return QUrl(QStringLiteral("https://") + peer_.host()); }

  ScratchAppFolder folder_;
  PushPeer peer_;
};

TEST_F(DriveUploadTest, TheHeaderClientPutsItsHeadersInPlaceOfOnesOfTheSameName) {
  app::HeaderClient client({{"Authorization", "Bearer token-1"}, {"X-Extra", "2"}},
                           std::make_shared<app::PlainHttpClient>());
  HttpRequest request;
  request.method = "PUT";
  request.url = root().resolved(QUrl(QStringLiteral("/files/1")));
  request.setHeader("authorization", "Basic old");
  request.setHeader("X-Own", "kept");
  request.body = "body";

  const app::HttpResponse response = runTask(client.send(request));
  EXPECT_EQ(response.status, 200);
  EXPECT_EQ(response.body, "ok");
  ASSERT_EQ(peer_.requests().size(), 1);
  const PushPeer::Request& seen = peer_.requests()[0];
  EXPECT_EQ(seen.method, "PUT");
  EXPECT_EQ(seen.path, "/files/1");
  EXPECT_EQ(seen.headers.value("authorization"), "Bearer token-1");
  EXPECT_EQ(seen.headers.value("x-extra"), "2");
  EXPECT_EQ(seen.headers.value("x-own"), "kept");
  EXPECT_EQ(seen.body, "body");
}

TEST_F(DriveUploadTest, ANewFileIsOneMultipartUploadOfItsMetadataAndBytes) {
  const QByteArray content("SQLite format 3\0\r\n--\xff", 21);
  app::DriveRestClient drive(std::make_shared<app::PlainHttpClient>(), root());
  runTask(drive.createFile(QStringLiteral("brindle_app_backup.db"), QStringLiteral("appDataFolder"),
                           content));

  ASSERT_EQ(peer_.requests().size(), 1);
  const PushPeer::Request& seen = peer_.requests()[0];
  EXPECT_EQ(seen.method, "POST");
  EXPECT_EQ(seen.path, "/upload/drive/v3/files?uploadType=multipart");
  const QByteArray type = seen.headers.value("content-type");
  ASSERT_TRUE(type.startsWith("multipart/related; boundary=")) << type.toStdString();
  const auto parts = partsOf(seen.body, type.mid(type.indexOf('=') + 1));
  ASSERT_EQ(parts.size(), 2);
  EXPECT_EQ(parts[0].first, "Content-Type: application/json; charset=utf-8");
  EXPECT_EQ(app::parseJson(QString::fromUtf8(parts[0].second)),
            app::Json::parse(R"({"name":"brindle_app_backup.db","parents":["appDataFolder"]})"));
  EXPECT_EQ(parts[1].first, "Content-Type: application/octet-stream");
  EXPECT_EQ(parts[1].second, content);
}

TEST_F(DriveUploadTest, ARefusedUploadFailsWithTheDrivesAnswer) {
  peer_.onRequest = [](const PushPeer::Request&) {
    return PushPeer::Response{
        403, R"({"error":"insufficientPermissions"})", "application/json", {}};
  };
  app::DriveRestClient drive(std::make_shared<app::PlainHttpClient>(), root());
  try {
    runTask(drive.createFile(QStringLiteral("a"), QStringLiteral("appDataFolder"), "x"));
    FAIL() << "a refused upload succeeded";
  } catch (const app::PlatformError& error) {
    EXPECT_TRUE(error.text().contains(QLatin1String("403"))) << error.text().toStdString();
    EXPECT_TRUE(error.text().contains(QLatin1String("insufficientPermissions")));
  }
}

TEST_F(DriveUploadTest, NoPeerIsAPlatformError) {
  app::DriveRestClient drive(std::make_shared<app::PlainHttpClient>(),
                             QUrl(QStringLiteral("https://127.0.0.1:1")));
  EXPECT_THROW(runTask(drive.createFile(QStringLiteral("a"), QStringLiteral("appDataFolder"), "x")),
               app::PlatformError);
}

// The backup's upload through the sign-in, the authorising client and the REST calls.
struct SignInCase {
  const char* name;
  bool canSignIn;
  bool grants;
  bool headers;
  bool uploads;
};

class BackupUploadTest : public DriveUploadTest, public ::testing::WithParamInterface<SignInCase> {
 protected:
  BackupUploadTest() {
    timers_.clock().SetUnixSeconds(1767254400);
    app::AppSettings settings = app::AppConfig::defaults();
    settings.driveApiRoot = root().toString();
    folder_.setSettings(settings);
    app::setCurrentDriveSignIn(&signIn_);
    QDir().mkpath(QFileInfo(PhoneBackup::preferenceFilePath()).path());
    write(PhoneBackup::copyPath(), "database copy");
    write(PhoneBackup::preferenceFilePath(), R"({"selectedFontWeightbody":"w400"})");
  }
  ~BackupUploadTest() override { app::setCurrentDriveSignIn(nullptr); }

  static void write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
  }
  void run(QCoro::Task<> task) { runInFakeTime(timers_, std::move(task)); }

  FakeTimers timers_;
  ScratchDiskDatabase database_;
  RecordingNotifications notifications_;
  ScriptedSignIn signIn_;
};

TEST_P(BackupUploadTest, UploadsBothCopiesOnlyWithAGrantedSignIn) {
  signIn_.canSignIn = GetParam().canSignIn;
  signIn_.grants = GetParam().grants;
  if (!GetParam().headers) signIn_.headers.reset();

  run(PhoneBackup::backupToGoogleDrivenew());

  const bool owed = LegacyPreferences::getBool(QStringLiteral("pending_backup")).value_or(false);
  if (!GetParam().uploads) {
    EXPECT_TRUE(peer_.requests().isEmpty());
    EXPECT_TRUE(owed);
    EXPECT_EQ(notifications_.shown.size(), 1) << "the backup alert";
    return;
  }
  ASSERT_EQ(peer_.requests().size(), 2);
  EXPECT_FALSE(owed);
  QStringList names;
  for (const PushPeer::Request& request : peer_.requests()) {
    EXPECT_EQ(request.headers.value("authorization"), "Bearer token-1");
    EXPECT_EQ(request.path, "/upload/drive/v3/files?uploadType=multipart");
    const QByteArray type = request.headers.value("content-type");
    const auto parts = partsOf(request.body, type.mid(type.indexOf('=') + 1));
    ASSERT_EQ(parts.size(), 2);
    names.append(
        app::textMemberOr(app::parseJson(QString::fromUtf8(parts[0].second)), "name", QString()));
  }
  EXPECT_EQ(names, QStringList({QLatin1String(PhoneBackup::kCopyName),
                                QLatin1String(PhoneBackup::kPreferenceFileName)}));
  EXPECT_TRUE(LegacyPreferences::getString(QStringLiteral("lastBackupDate")).has_value());
}

INSTANTIATE_TEST_SUITE_P(SignIns, BackupUploadTest,
                         ::testing::Values(SignInCase{"Granted", true, true, true, true},
                                           SignInCase{"DeviceCannotSignIn", false, true, true,
                                                      false},
                                           SignInCase{"UserRefuses", true, false, true, false},
                                           SignInCase{"NoHeaders", true, true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DriveUploadTest, ThisPlatformsSignInGivesNoDriveSoTheUploadIsOwed) {
  FakeTimers timers;
  ScratchDiskDatabase database;
  RecordingNotifications notifications;
  runInFakeTime(timers, PhoneBackup::backupToGoogleDrivenew());
  EXPECT_TRUE(LegacyPreferences::getBool(QStringLiteral("pending_backup")).value_or(false));
  EXPECT_TRUE(peer_.requests().isEmpty());
}

}  // namespace
}  // namespace orvanta::testing
