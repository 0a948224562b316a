#include "app/services/send_notification.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QStringDecoder>
#include <QUrl>

#include "app/backend/api_info.h"
#include "app/backend/app_config.h"
#include "app/services/database_helper.h"
#include "app/services/network_exchange.h"
#include "app/support/app_errors.h"
#include "app/support/log_categories.h"

namespace orvanta::app {
namespace {

// The push relay's replies for a token the push service no longer knows.
constexpr const char* kExpiredTokenReplies[] = {
    "FCM send error: The registration token is not a valid FCM registration token",
    "FCM send error: Requested entity was not found.",
};

// The reply body in the character set its Content-Type names, Latin-1 when it names none.
QString decodedBody(QNetworkReply& reply, const QByteArray& bytes) {
  QByteArray charset = "ISO-8859-1";
  const QByteArray type = reply.header(QNetworkRequest::ContentTypeHeader).toByteArray();
  for (const QByteArray& part : type.split(';')) {
    const QByteArray trimmed = part.trimmed();
    if (trimmed.toLower().startsWith("charset="))
      charset = trimmed.mid(8).trimmed().replace('"', "");
  }
  QStringDecoder decoder(charset.constData());
  if (!decoder.isValid())
    throw FormatError(QStringLiteral("Unsupported encoding: ") + QString::fromLatin1(charset));
  return decoder.decode(bytes);
}

}  // namespace

QCoro::Task<QString> SendNotification::sendLocationNotification(QString body, Json dataPayload,
                                                                QString title, QString token,
                                                                QObject* owner) {
  const QPointer<QObject> ownerAlive(owner);
  const bool owned = owner != nullptr;
  const auto failed = [](const QString& error) {
    const QString failure = QStringLiteral("❌ Error sending notification: ") + error;
    qCWarning(lcPhone).noquote() << failure;
    return failure;
  };
  try {
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setAuthority(AppConfig::current().pushHost);
    url.setPath(QLatin1String(kPath));
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    if (textMemberOr(dataPayload, "type", QString()) == QLatin1String("family_command"))
      request.setRawHeader("x-device-api-key", (co_await ApiInfo::loadedAuthKey()).toUtf8());
    const Json payload = {{"token", toUtf8(token)},
                          {"title", toUtf8(title)},
                          {"body", toUtf8(body)},
                          {"dataPayload", dataPayload}};
    if (owned && !ownerAlive) co_return failed(NetworkExchange::canceled());

    NetworkExchange exchange(request, "POST", QByteArray::fromStdString(dumpJson(payload)),
                             ownerAlive.data());
    co_await exchange.finished();
    const int status = exchange.status();
    if (status == 0) co_return failed(exchange.failure());  // no HTTP answer at all
    const QString answer = decodedBody(exchange.reply(), exchange.reply().readAll());
    if (status == 200) {
      qCInfo(lcPhone).noquote() << QStringLiteral("✅ Location Notification Sent");
      co_return QStringLiteral("✅ ") + answer;
    }
    qCWarning(lcPhone).noquote()
        << QStringLiteral("❌ Notification request failed (HTTP %1)").arg(status);
    for (const char* expired : kExpiredTokenReplies) {
      if (answer.contains(QLatin1String(expired))) {
        co_await DatabaseHelper::instance().markChildDeviceExpiredByToken(token);
        break;
      }
    }
    co_return QStringLiteral("❌ ") + answer;
  } catch (const AppError& e) {
    co_return failed(QString::fromUtf8(e.what()));
  }
}

}  // namespace orvanta::app
