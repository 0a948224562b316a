#include "app/services/http_client.h"

#include <QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include "app/network/relay_socket_setup.h"
#include "app/support/app_errors.h"

namespace orvanta::app {
namespace {

QNetworkAccessManager& network() {
  static QNetworkAccessManager* manager =
      new QNetworkAccessManager;  // leaked on purpose: lives as long as the process
  return *manager;
}

}  // namespace

void HttpRequest::setHeader(const QByteArray& name, const QByteArray& value) {
  for (auto& header : headers) {
    if (header.first.compare(name, Qt::CaseInsensitive) == 0) {
      header = {name, value};
      return;
    }
  }
  headers.append({name, value});
}

QCoro::Task<HttpResponse> PlainHttpClient::send(HttpRequest request) {
  QNetworkRequest outgoing(request.url);
  outgoing.setSslConfiguration(relayTlsConfiguration());
  outgoing.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                        QNetworkRequest::ManualRedirectPolicy);
  for (const auto& [name, value] : request.headers) outgoing.setRawHeader(name, value);
  const std::unique_ptr<QNetworkReply> reply(
      network().sendCustomRequest(outgoing, request.method, request.body));
  co_await reply.get();
  HttpResponse response;
  response.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (response.status == 0) {
    throw PlatformError(QStringLiteral("http"), reply->errorString());
  }
  response.body = reply->readAll();
  co_return response;
}

HeaderClient::HeaderClient(QMap<QByteArray, QByteArray> headers, std::shared_ptr<HttpClient> inner)
    : headers_(std::move(headers)), inner_(std::move(inner)) {}

QCoro::Task<HttpResponse> HeaderClient::send(HttpRequest request) {
  for (auto it = headers_.cbegin(); it != headers_.cend(); ++it)
    request.setHeader(it.key(), it.value());
  // The inner client is held by this frame too, so a caller that drops this client mid-send
  // does not take it away.
  const std::shared_ptr<HttpClient> inner = inner_;
  co_return co_await inner->send(std::move(request));
}

}  // namespace orvanta::app
