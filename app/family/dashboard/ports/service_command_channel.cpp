#include "app/family/dashboard/ports/service_command_channel.h"

#include <QDir>

#include "app/family/dashboard/ports/service_child.h"
#include "app/support/app_errors.h"
#include "app/support/log_categories.h"
#include "platform/desktop_session/detached_start.h"
#include "platform/process/service_program.h"

namespace orvanta::app {
namespace {

// The white space the reply is trimmed of: spaces, tabs, CR and LF only.
QString trimReply(const QString& text) {
  auto isSpace = [](QChar c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  qsizetype first = 0;
  qsizetype last = text.size();
  while (first < last && isSpace(text[first])) ++first;
  while (last > first && isSpace(text[last - 1])) --last;
  return text.mid(first, last - first);
}

}  // namespace

ServiceCommandChannel::ServiceCommandChannel(std::function<QString()> programPath)
    : programPath_(programPath ? std::move(programPath) : [] {
        return QString::fromStdString(platform::ServiceProgramPath());
      }) {}

QCoro::Task<std::optional<QString>> ServiceCommandChannel::exchange(
    QString program, QStringList options, QString line, std::chrono::milliseconds outputLimit) {
  ServiceChild child(program, options);
  if (program.isEmpty() || !child.start()) {
    qCWarning(lcDashboard) << "the service program could not be started for" << options.value(0);
    co_return std::nullopt;
  }
  const bool written = child.writeLine(line);
  const bool ended = written && co_await child.waitOutputEnd(outputLimit);
  // A child that closed its output but never exits must not hold the caller.
  const bool exited = ended && co_await child.waitExit(kExitAfterOutputLimit);
  if (!exited) {
    // Only the option is named: the input line is a PIN or a token.
    qCWarning(lcDashboard) << "the service request" << options.value(0)
                           << "got no complete reply and was ended";
    co_await child.killAndReap();
    co_return std::nullopt;
  }
  const std::optional<QString> text = decodeUtf8(child.takeOutput());
  if (!text) {
    qCWarning(lcDashboard) << "the service's reply to" << options.value(0) << "is not UTF-8";
    co_return std::nullopt;
  }
  co_return trimReply(*text);
}

QCoro::Task<QString> ServiceCommandChannel::sendSecret(QStringList options, QString line) {
  const std::optional<QString> reply =
      co_await exchange(programPath_(), options, line, kReplyLimit);
  co_return reply.value_or(QString());
}

QCoro::Task<ServiceRun> ServiceCommandChannel::runToCompletion(
    QStringList options, std::optional<std::chrono::milliseconds> limit) {
  const QString program = programPath_();
  ServiceChild child(program, options);
  if (program.isEmpty() || !child.start())
    throw ProcessError(QStringLiteral("The service program could not be started"));
  const bool exited = co_await child.waitExit(limit);
  if (!exited) {
    // Killed and reaped, so repeated requests against a hung service never pile up.
    qCWarning(lcDashboard) << "the service gave" << options.value(0)
                           << "no reply in time and was ended";
    co_await child.killAndReap();
    throw TimeoutError(QStringLiteral("The service did not answer in time"));
  }
  co_return ServiceRun{child.exitCode(), decodeUtf8(child.takeOutput())};
}

bool ServiceCommandChannel::startDetached(QStringList options) {
  const QString program = programPath_();
  if (program.isEmpty()) return false;
  std::vector<std::string> arguments;
  for (const QString& option : options) arguments.push_back(option.toStdString());
  return platform::StartDetached(program.toStdString(), arguments,
                                 QDir::currentPath().toStdString());
}

QCoro::Task<bool> ServiceCommandChannel::reportLocationResult(QString requestId, QString line) {
  const QStringList options{QStringLiteral("--location-result"), requestId};
  const std::optional<QString> reply =
      co_await exchange(programPath_(), options, line, kLocationReplyLimit);
  co_return reply == QStringLiteral("ok");
}

}  // namespace orvanta::app
