#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>

#include "app/family/desktop_device_store.h"
#include "app/support/app_errors.h"
#include "tests/support/app/app_test_environment.h"
#include "tests/support/app/run_task.h"

namespace orvanta::app {
namespace {

using testing::runTask;
using Store = DesktopDeviceStore;

struct KnownBackup {
  QString passphrase;
  QString payload;
  QString text;
};

QMap<QString, KnownBackup> knownBackups() {
  QFile file(QStringLiteral(ORVANTA_TEST_SOURCE_DIR "/known_backups.tsv"));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  QMap<QString, KnownBackup> backups;
  for (const QString& line :
       QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    if (line.startsWith(QLatin1Char('#'))) continue;
    const QStringList fields = line.split(QLatin1Char('\t'));
    backups.insert(fields.value(0), {fields.value(1), fields.value(2), fields.value(3)});
  }
  return backups;
}

class SettingsBackupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    runTask(Store::saveRemoteDevices({{"pc-1", "Study PC", "pc-token-1", "win_admin_x", 30, true},
                                      {"pc-2", "Hall PC", "pc-token-2", "win_admin_x", 0, false}}));
    runTask(Store::saveAndroids(
        {{"phone-token-1", "Kid phone", 12, true}, {"phone-token-2", "Tablet", 0, false}}));
    runTask(Store::queueWindowsDailyLimit(
        {"pc-1", "Study PC", "pc-token-1", "win_admin_x", 0, false}, 90, {}));
    runTask(Store::queueAndroidPolicy({"phone-token-1", "Kid phone", 0, false},
                                      Json{{"type", "set_daily_limit"}, {"limitMinutes", 60}}));
    runTask(Store::setHourlyAutoSyncEnabled(true));
  }

  // Every file of the app folder with its bytes.
  QMap<QString, QByteArray> files() const {
    QMap<QString, QByteArray> all;
    for (const QString& name : QDir(folder_.path()).entryList(QDir::Files)) {
      QFile file(folder_.file(name));
      EXPECT_TRUE(file.open(QIODevice::ReadOnly));
      all.insert(name, file.readAll());
    }
    return all;
  }

  testing::ScratchAppFolder folder_;
};

TEST_F(SettingsBackupTest, RoundTripRestoresOnlyTheHourlyFlagAndHoldsNoTokens) {
  const QString backup = runTask(Store::exportEncryptedBackup("  secret1  "));
  EXPECT_TRUE(QRegularExpression("^orvanta_backup_v1:[A-Za-z0-9+/]{22}==:[A-Za-z0-9+/=]+$")
                  .match(backup)
                  .hasMatch())
      << backup.toStdString();

  runTask(Store::setHourlyAutoSyncEnabled(false));
  const auto before = files();
  const Json payload = runTask(Store::importEncryptedBackup("\n " + backup + " \r\n", "secret1"));

  ASSERT_EQ(payload.size(), 5u);
  EXPECT_EQ(payload["version"], 1);
  EXPECT_TRUE(QRegularExpression(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}$)")
                  .match(toQString(payload["exportedAt"].get<std::string>()))
                  .hasMatch());
  EXPECT_EQ(payload["hourlyAutoSync"], true);
  EXPECT_EQ(payload["remoteDevices"].dump(),
            R"([{"deviceId":"pc-1","name":"Study PC"},{"deviceId":"pc-2","name":"Hall PC"}])");
  EXPECT_EQ(payload["androidDevices"].dump(), R"([{"name":"Kid phone"},{"name":"Tablet"}])");
  for (const char* secret : {"token", "win_admin"})
    EXPECT_EQ(payload.dump().find(secret), std::string::npos);

  EXPECT_TRUE(runTask(Store::isHourlyAutoSyncEnabled()));
  // Devices and queued policies stay as they were: only the flag's preference changed.
  auto after = files();
  after.remove(QStringLiteral("preferences.json"));
  auto expected = before;
  expected.remove(QStringLiteral("preferences.json"));
  EXPECT_EQ(after, expected);
}

TEST_F(SettingsBackupTest, EveryExportIsFreshAndOpens) {
  const QString first = runTask(Store::exportEncryptedBackup("secret1"));
  const QString second = runTask(Store::exportEncryptedBackup("secret1"));
  EXPECT_NE(first, second);
  EXPECT_EQ(runTask(Store::importEncryptedBackup(second, " secret1 "))["hourlyAutoSync"], true);
  EXPECT_EQ(runTask(Store::importEncryptedBackup(first, "secret1"))["remoteDevices"].size(), 2u);
}

TEST_F(SettingsBackupTest, ShortPassphraseIsRefusedAtExportButNotAtImport) {
  try {
    runTask(Store::exportEncryptedBackup("  abcde  "));
    FAIL() << "no error";
  } catch (const ArgumentError& e) {
    EXPECT_EQ(e.message(), "Passphrase must be at least 6 characters.");
  }
  // A backup written elsewhere with a short passphrase still opens.
  const KnownBackup backup = knownBackups()["short_passphrase"];
  EXPECT_EQ(runTask(Store::importEncryptedBackup(backup.text, " " + backup.passphrase)),
            parseJson(backup.payload));
}

TEST_F(SettingsBackupTest, OpensBackupsMadeByAnotherEncoder) {
  const auto backups = knownBackups();
  runTask(Store::setHourlyAutoSyncEnabled(false));
  EXPECT_EQ(runTask(Store::importEncryptedBackup(backups["object"].text, "secret1")),
            parseJson(backups["object"].payload));
  EXPECT_TRUE(runTask(Store::isHourlyAutoSyncEnabled()));
  // A flag that is absent or not a truth value leaves the stored one alone.
  runTask(Store::setHourlyAutoSyncEnabled(false));
  EXPECT_EQ(runTask(Store::importEncryptedBackup(backups["flag_as_text"].text,
                                                 "secret1"))["hourlyAutoSync"],
            "yes");
  EXPECT_EQ(runTask(Store::importEncryptedBackup(backups["no_flag"].text, "secret1")).dump(),
            R"({"version":1})");
  EXPECT_FALSE(runTask(Store::isHourlyAutoSyncEnabled()));
}

TEST_F(SettingsBackupTest, EveryBadBackupFailsWithItsOwnErrorAndChangesNothing) {
  const auto known = knownBackups();
  const QString good = known["object"].text;  // says hourlyAutoSync true
  const QStringList parts = good.split(QLatin1Char(':'));
  QString damaged = parts[2];
  damaged[5] = damaged[5] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
  const QString shortIv = QByteArray(8, 'i').toBase64();

  const struct {
    const char* name;
    QString text;
    QString passphrase;
    QString message;  // empty: the message depends on the bytes (padding or JSON)
    bool formatError;
  } cases[] = {
      {"upper-case tag", "ORVANTA_BACKUP_V1:" + parts[1] + ":" + parts[2], "secret1",
       "Invalid backup format.", true},
      {"other version", "orvanta_backup_v2:" + parts[1] + ":" + parts[2], "secret1",
       "Invalid backup format.", true},
      {"fourth part", good + ":extra", "secret1", "Invalid backup format.", true},
      {"another file", "{\"hourlyAutoSync\":true}", "secret1", "Invalid backup format.", true},
      {"IV not Base64", "orvanta_backup_v1:!!!!:" + parts[2], "secret1",
       "Backup IV is not valid Base64.", true},
      {"data not Base64", "orvanta_backup_v1:" + parts[1] + ":*", "secret1",
       "Backup data is not valid Base64.", true},
      {"short IV", "orvanta_backup_v1:" + shortIv + ":" + parts[2], "secret1",
       "Backup cannot be decrypted: its IV is not 16 bytes.", true},
      {"truncated", "orvanta_backup_v1:" + parts[1] + ":" + parts[2].left(parts[2].size() - 24),
       "secret1", "Backup cannot be decrypted: wrong passphrase or damaged backup.", true},
      {"damaged", "orvanta_backup_v1:" + parts[1] + ":" + damaged, "secret1", "", true},
      {"wrong passphrase", good, "secret2", "", true},
      {"payload not an object", known["not_an_object"].text, "secret1", "Invalid backup payload.",
       true},
      {"empty passphrase", good, "   ", "Passphrase must not be empty.", false},
  };
  runTask(Store::setHourlyAutoSyncEnabled(false));
  const auto before = files();
  for (const auto& c : cases) {
    try {
      runTask(Store::importEncryptedBackup(c.text, c.passphrase));
      ADD_FAILURE() << c.name << ": no error";
    } catch (const FormatError& e) {
      EXPECT_TRUE(c.formatError) << c.name;
      if (!c.message.isEmpty()) {
        EXPECT_EQ(e.message(), c.message) << c.name;
      }
    } catch (const ArgumentError& e) {
      EXPECT_FALSE(c.formatError) << c.name;
      EXPECT_EQ(e.message(), c.message) << c.name;
    }
    EXPECT_EQ(files(), before) << c.name;
  }
  EXPECT_FALSE(runTask(Store::isHourlyAutoSyncEnabled()));
}

}  // namespace
}  // namespace orvanta::app
