#include "app/family/phone/family_relay_socket.h"

#include <QTimer>
#include <QWebSocket>

#include "app/network/relay_settings.h"
#include "app/network/relay_socket_setup.h"
#include "app/support/app_errors.h"
#include "app/support/app_timers.h"

namespace orvanta::app {
namespace {

const QString kTimedOut = QStringLiteral("timed out");

}  // namespace

FamilyRelaySocket::FamilyRelaySocket(QObject* parent)
    : QObject(parent), socket_(new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this)) {
  connect(socket_, &QWebSocket::connected, this, [this] { finishOpening({}); });
  connect(socket_, &QWebSocket::disconnected, this, [this] {
    if (closing_) {
      deleteLater();
      return;
    }
    if (!opened_.isCompleted()) {
      finishOpening(socket_->errorString().isEmpty()
                        ? QStringLiteral("the relay closed the connection")
                        : socket_->errorString());
      return;
    }
    emit ended();
  });
  connect(socket_, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this,
          [this](QAbstractSocket::SocketError) {
            // A connection that never opened may fail without a disconnect.
            if (!opened_.isCompleted()) finishOpening(socket_->errorString());
          });
  connect(socket_, &QWebSocket::textMessageReceived, this, &FamilyRelaySocket::frameReceived);
}

FamilyRelaySocket::~FamilyRelaySocket() {
  // A handshake wait still open ends, so its coroutines finish instead of waiting forever.
  finishOpening(QStringLiteral("closed"));
  socket_->disconnect(this);
  socket_->abort();
}

void FamilyRelaySocket::open(const QUrl& url) {
  try {
    openRelaySocket(*socket_, url);
  } catch (const AppError& e) {
    finishOpening(e.message());
  }
}

void FamilyRelaySocket::finishOpening(const QString& failure) {
  opened_.complete(failure);
}

QCoro::Task<> FamilyRelaySocket::ready(std::chrono::milliseconds limit) {
  const Completion<QString> opened = opened_;
  const auto timeLimit = startOneShotTimer(limit, this, [opened] { opened.complete(kTimedOut); });
  const QString failure = co_await opened;
  if (failure == kTimedOut)
    throw TimeoutError(
        QStringLiteral("The relay connection was not ready within %1 ms").arg(limit.count()));
  if (!failure.isEmpty()) throw StateError(QStringLiteral("Relay connection failed: ") + failure);
}

bool FamilyRelaySocket::send(const QString& text) {
  if (closing_ || socket_->state() != QAbstractSocket::ConnectedState) return false;
  if (socket_->sendTextMessage(text) != text.toUtf8().size()) return false;
  socket_->flush();
  return true;
}

void FamilyRelaySocket::close() {
  if (closing_) return;
  closing_ = true;
  finishOpening(QStringLiteral("closed"));
  if (socket_->state() != QAbstractSocket::ConnectedState) {
    socket_->abort();
    deleteLater();
    return;
  }
  socket_->close();
  QTimer::singleShot(RelaySettings::current().close, this, [this] {
    socket_->abort();
    deleteLater();
  });
}

}  // namespace orvanta::app
