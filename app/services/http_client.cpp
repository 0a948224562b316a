/*
 * Sends HTTP requests over Qt Network and lets a wrapper put fixed headers in on the way.
 * HeaderClient changes its own copy of the request and passes it to the inner client;
 * PlainHttpClient runs it as one NetworkExchange and reads the whole body.
 */
#include "app/services/http_client.h"

#include <QNetworkRequest>

#include "app/services/network_exchange.h"
#include "app/support/app_errors.h"

namespace orvanta::app {

void HttpRequest::setHeader(const QByteArray& name, const QByteArray& value) {
  for (auto& header : headers) {
    if (header.first.compare(name, Qt::CaseInsensitive) == 0) {
      // The new spelling of the name is taken too: setting "authorization" over "Authorization"
      // leaves one entry, in the same place.
      header = {name, value};
      return;
    }
  }
  headers.append({name, value});
}

QCoro::Task<HttpResponse> PlainHttpClient::send(HttpRequest request) {
  QNetworkRequest outgoing(request.url);
  for (const auto& [name, value] : request.headers) outgoing.setRawHeader(name, value);
  NetworkExchange exchange(outgoing, request.method, request.body);
  co_await exchange.finished();
  HttpResponse response;
  response.status = exchange.status();
  // Only a missing answer is thrown; a 404 or 500 goes back to the caller as a response.
  if (response.status == 0) throw PlatformError(QStringLiteral("http"), exchange.failure());
  response.body = exchange.reply().readAll();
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
