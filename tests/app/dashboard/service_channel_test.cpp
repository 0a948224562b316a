// The service command channel against stand-in service programs: small shell scripts that
// behave like a healthy, a silent, a hung or a garbled service.
#include <gtest/gtest.h>
#include <signal.h>

#include <QFile>

#include "app/family/dashboard/ports/service_command_channel.h"
#include "app/support/app_errors.h"
#include "tests/support/app/app_test_environment.h"
#include "tests/support/app/run_task.h"
#include "tests/support/common/scratch_folder.h"

namespace orvanta::testing {
namespace {

const QString kToken = QString(64, QLatin1Char('c'));

using app::ServiceCommandChannel;

class ServiceChannel : public ::testing::Test {
 protected:
  void SetUp() override { ensureCoreApplication(); }

  QString file(const char* name) const { return QString::fromStdString(scratch_.File(name)); }

  // A stand-in service program whose body is `script` (sh); $DIR is the scratch folder.
  ServiceCommandChannel program(const QString& script) {
    const QString path = file("service");
    QFile out(path);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(
        ("#!/bin/sh\nDIR='" + QString::fromStdString(scratch_.Path()) + "'\n" + script).toUtf8());
    out.close();
    out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return ServiceCommandChannel([path] { return path; });
  }

  QByteArray read(const char* name) const {
    QFile in(file(name));
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
  }

  // The pid the stand-in wrote, and whether that process is gone (reaped, not a zombie).
  bool processGone(const char* pidFile) const {
    const pid_t pid = read(pidFile).trimmed().toInt();
    EXPECT_GT(pid, 0);
    return pid > 0 && ::kill(pid, 0) != 0;
  }

  ScratchFolder scratch_;
};

TEST_F(ServiceChannel, ReplyIsTrimmedOfCrAndLf) {
  ServiceCommandChannel channel = program("read line\nprintf 'ok\\r\\n'\n");
  EXPECT_EQ(runTask(channel.sendSecret({"--lock-dashboard"}, "token")), "ok");
}

TEST_F(ServiceChannel, SecretGoesOnStandardInputOnly) {
  ServiceCommandChannel channel = program(
      "echo \"$0 $*\" > \"$DIR/argv\"\nread line\nprintf '%s' \"$line\" > \"$DIR/stdin\"\necho "
      "session\n");
  EXPECT_EQ(runTask(channel.sendSecret({"--unlock-dashboard"}, "24681012")), "session");
  EXPECT_EQ(read("stdin"), "24681012");
  EXPECT_FALSE(read("argv").contains("24681012"));
  EXPECT_TRUE(read("argv").contains("--unlock-dashboard"));
}

TEST_F(ServiceChannel, SilentChildIsKilledAtTheReplyLimit) {
  ServiceCommandChannel channel = program("echo $$ > \"$DIR/pid\"\nexec sleep 60\n");
  EXPECT_EQ(runTask(channel.sendSecret({"--pairing"}, "token"), 20000), "");
  EXPECT_TRUE(processGone("pid"));
}

TEST_F(ServiceChannel, LateExitAfterTheOutputIsAwaited) {
  ServiceCommandChannel channel =
      program("read line\nprintf ok\nexec 1>&-\nsleep 1\ntouch \"$DIR/exited\"\n");
  EXPECT_EQ(runTask(channel.sendSecret({"--pairing"}, "token")), "ok");
  EXPECT_TRUE(QFile::exists(file("exited")));
}

TEST_F(ServiceChannel, ChildThatNeverExitsAfterItsOutputIsKilledAndReaped) {
  ServiceCommandChannel channel =
      program("read line\nprintf ok\nexec 1>&-\necho $$ > \"$DIR/pid\"\nexec sleep 60\n");
  EXPECT_EQ(runTask(channel.sendSecret({"--pairing"}, "token")), "");
  EXPECT_TRUE(processGone("pid"));
}

TEST_F(ServiceChannel, MalformedUtf8GivesNothing) {
  for (const char* bytes : {"\\377ok", "ok\\303", "\\355\\240\\200"}) {
    ServiceCommandChannel channel = program(QString("read line\nprintf '%1'\n").arg(bytes));
    EXPECT_EQ(runTask(channel.sendSecret({"--pairing"}, "token")), "") << bytes;
  }
  ServiceCommandChannel channel = program("read line\nprintf '\\303\\251t\\303\\251'\n");
  EXPECT_EQ(runTask(channel.sendSecret({"--pairing"}, "token")), QString::fromUtf8("été"));
}

TEST_F(ServiceChannel, MissingProgramFailsEveryWay) {
  const QString missing = file("absent");
  ServiceCommandChannel channel([missing] { return missing; });
  EXPECT_EQ(runTask(channel.sendSecret({"--unlock-dashboard"}, "123456")), "");
  EXPECT_THROW(runTask(channel.runToCompletion({"--status"}, std::chrono::seconds(5))),
               app::ProcessError);
  EXPECT_FALSE(channel.startDetached({"--session"}));
  EXPECT_FALSE(runTask(channel.reportLocationResult("0123456789abcdef0123456789abcdef", "x")));
}

TEST_F(ServiceChannel, RunToCompletionGivesExitCodeAndOutput) {
  ServiceCommandChannel channel = program("echo \"{\\\"online\\\":$1}\"\nexit 2\n");
  const app::ServiceRun run = runTask(channel.runToCompletion({"true"}, std::nullopt));
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.output, "{\"online\":true}\n");
}

TEST_F(ServiceChannel, RunsWhoseOutputNobodyReadsGoByTheirExitCode) {
  // Stray bytes after a success: the exit code stands; only the text is refused.
  struct Row {
    const char* option;
    const char* printed;
    int exitCode;
    std::optional<QString> output;
  };
  const Row rows[] = {
      {"--lock-workstation", "\\377", 0, std::nullopt},
      {"--setup-parent-pin", "done\\303", 0, std::nullopt},
      {"--enroll-package", "\\355\\240\\200", 2, std::nullopt},
      {"--status", "{}\\377", 0, std::nullopt},
      {"--status", "{}\\303\\251", 0, QString::fromUtf8("{}\u00e9")},
  };
  for (const Row& row : rows) {
    ServiceCommandChannel channel =
        program(QString("printf '%1'\nexit %2\n").arg(row.printed).arg(row.exitCode));
    const app::ServiceRun run = runTask(channel.runToCompletion({row.option}, std::nullopt));
    EXPECT_EQ(run.exitCode, row.exitCode) << row.option << " " << row.printed;
    EXPECT_EQ(run.output, row.output) << row.option << " " << row.printed;
  }
}

TEST_F(ServiceChannel, RunPastItsLimitIsKilledAndReaped) {
  ServiceCommandChannel channel = program("echo $$ > \"$DIR/pid\"\nexec sleep 60\n");
  EXPECT_THROW(runTask(channel.runToCompletion({"--status"}, std::chrono::milliseconds(300))),
               app::TimeoutError);
  EXPECT_TRUE(processGone("pid"));
}

TEST_F(ServiceChannel, DetachedStartOutlivesItsCaller) {
  ServiceCommandChannel channel = program("sleep 0.2\necho \"$*\" > \"$DIR/started\"\n");
  EXPECT_TRUE(channel.startDetached({"--session"}));
  for (int i = 0; i < 100 && !QFile::exists(file("started")); ++i) ::usleep(20000);
  EXPECT_EQ(read("started"), "--session\n");
}

TEST_F(ServiceChannel, LocationResultCountsOnlyOk) {
  const QString line = "-33.868800\t151.209300\t5.0";
  ServiceCommandChannel delivered = program(
      "read line\nprintf '%s' \"$line\" > \"$DIR/stdin\"\necho \"$*\" > \"$DIR/argv\"\necho ok\n");
  EXPECT_TRUE(runTask(delivered.reportLocationResult("0123456789abcdef0123456789abcdef", line)));
  EXPECT_EQ(read("stdin"), line.toUtf8());
  EXPECT_EQ(read("argv"), "--location-result 0123456789abcdef0123456789abcdef\n");
  ServiceCommandChannel expired = program("read line\necho expired\n");
  EXPECT_FALSE(runTask(expired.reportLocationResult("0123456789abcdef0123456789abcdef", line)));
}

QStringList capturedLogs;

TEST_F(ServiceChannel, FailuresAreLoggedWithoutTheSecret) {
  capturedLogs.clear();
  const QtMessageHandler previous = qInstallMessageHandler(
      [](QtMsgType, const QMessageLogContext&, const QString& text) { capturedLogs << text; });
  ServiceCommandChannel garbled = program("read line\nprintf '\\377'\n");
  EXPECT_EQ(runTask(garbled.sendSecret({"--unlock-dashboard"}, "97531086")), "");
  ServiceCommandChannel hung = program("exec sleep 60\n");
  EXPECT_EQ(runTask(hung.sendSecret({"--dashboard-status"}, kToken)), "");
  const QString missing = file("absent");
  ServiceCommandChannel absent([missing] { return missing; });
  EXPECT_EQ(runTask(absent.sendSecret({"--unlock-dashboard"}, "97531086")), "");
  qInstallMessageHandler(previous);
  const QString logs = capturedLogs.join('\n');
  EXPECT_EQ(capturedLogs.size(), 3) << logs.toStdString();
  EXPECT_TRUE(logs.contains("--unlock-dashboard") && logs.contains("--dashboard-status"));
  EXPECT_FALSE(logs.contains("97531086") || logs.contains(kToken)) << logs.toStdString();
}

}  // namespace
}  // namespace orvanta::testing
