#include "app/family/dashboard/ports/service_child.h"

#include <QCoroTimer>
#include <QDeadlineTimer>
#include <QStringDecoder>
#include <algorithm>

namespace orvanta::app {
namespace {

// A wait without a limit still looks again this often.
constexpr std::chrono::milliseconds kLongestWait = std::chrono::hours(1);

}  // namespace

ServiceChild::ServiceChild(QString program, QStringList options)
    : program_(std::move(program)), options_(std::move(options)) {
  wake_.setSingleShot(true);
  exitPoll_.setInterval(20);
  QObject::connect(&exitPoll_, &QTimer::timeout, &exitPoll_, [this] { checkExit(); });
}

ServiceChild::~ServiceChild() {
  // The notifiers go before the descriptors they watch.
  outputNotifier_.reset();
  exitNotifier_.reset();
  child_.reset();
}

bool ServiceChild::start() {
  std::vector<std::string> arguments;
  for (const QString& option : options_) arguments.push_back(option.toStdString());
  child_ = platform::PipedChild::Start(program_.toStdString(), arguments);
  if (!child_) return false;
  outputNotifier_ = std::make_unique<QSocketNotifier>(child_->OutputFd(), QSocketNotifier::Read);
  QObject::connect(outputNotifier_.get(), &QSocketNotifier::activated, outputNotifier_.get(),
                   [this] { readOutput(); });
  if (child_->ExitFd() >= 0) {
    exitNotifier_ = std::make_unique<QSocketNotifier>(child_->ExitFd(), QSocketNotifier::Read);
    QObject::connect(exitNotifier_.get(), &QSocketNotifier::activated, exitNotifier_.get(),
                     [this] { checkExit(); });
  } else {
    exitPoll_.start();
  }
  return true;
}

void ServiceChild::readOutput() {
  if (outputEnded_) return;
  if (child_->ReadOutput(output_) == platform::PipedChild::ReadResult::End) {
    outputEnded_ = true;
    outputNotifier_->setEnabled(false);
    wake_.start(0);
  }
}

void ServiceChild::checkExit() {
  if (exitCode_) return;
  exitCode_ = child_->TryReap();
  if (!exitCode_) return;
  if (exitNotifier_) exitNotifier_->setEnabled(false);
  exitPoll_.stop();
  wake_.start(0);
}

bool ServiceChild::writeLine(const QString& line) {
  QByteArray bytes = line.toUtf8();
  bytes.append('\n');
  return child_->WriteInputAndClose(bytes.toStdString());
}

template <typename Done>
QCoro::Task<bool> ServiceChild::waitUntil(Done done,
                                          std::optional<std::chrono::milliseconds> limit) {
  QDeadlineTimer deadline =
      limit ? QDeadlineTimer(*limit) : QDeadlineTimer(QDeadlineTimer::Forever);
  while (!done()) {
    if (deadline.hasExpired()) co_return false;
    // wake_ doubles as the limit: the events restart it at 0. Awaiting its timeout signal instead
    // would hand the signal's private argument on as a null reference.
    const std::chrono::milliseconds left =
        deadline.isForever()
            ? kLongestWait
            : std::min(kLongestWait, std::chrono::milliseconds(deadline.remainingTime()));
    if (!wake_.isActive() || wake_.remainingTimeAsDuration() > left) wake_.start(left);
    co_await wake_;
  }
  co_return true;
}

QCoro::Task<bool> ServiceChild::waitOutputEnd(std::chrono::milliseconds limit) {
  return waitUntil([this] { return outputEnded_; }, limit);
}

QCoro::Task<bool> ServiceChild::waitExit(std::optional<std::chrono::milliseconds> limit) {
  return waitUntil([this] { return exitCode_.has_value(); }, limit);
}

QCoro::Task<> ServiceChild::killAndReap() {
  if (exitCode_) co_return;
  child_->Kill();
  co_await waitExit(std::nullopt);
}

QByteArray ServiceChild::takeOutput() {
  if (!outputEnded_ && child_) readOutput();
  return QByteArray::fromStdString(std::exchange(output_, std::string()));
}

std::optional<QString> decodeUtf8(const QByteArray& bytes) {
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = decoder.decode(bytes);
  if (decoder.hasError()) return std::nullopt;
  return text;
}

}  // namespace orvanta::app
