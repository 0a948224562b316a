#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QPair>
#include <QUrl>
#include <memory>

namespace orvanta::app {

struct HttpRequest {
  QByteArray method = "GET";
  QUrl url;
  QList<QPair<QByteArray, QByteArray>> headers;
  QByteArray body;

  // Replaces a header of the same name (compared without case), else adds it.
  void setHeader(const QByteArray& name, const QByteArray& value);
};

struct HttpResponse {
  int status = 0;
  QByteArray body;
};

// An HTTP client. A failed exchange without an HTTP answer is a PlatformError; any HTTP status
// is an answer.
class HttpClient {
 public:
  virtual ~HttpClient() = default;
  virtual QCoro::Task<HttpResponse> send(HttpRequest request) = 0;
};

// HTTP through Qt Network, one NetworkExchange per request.
class PlainHttpClient : public HttpClient {
 public:
  QCoro::Task<HttpResponse> send(HttpRequest request) override;
};

// Sends every request through `inner` with its own headers put in, replacing any of the same
// name.
class HeaderClient : public HttpClient {
 public:
  HeaderClient(QMap<QByteArray, QByteArray> headers, std::shared_ptr<HttpClient> inner);
  QCoro::Task<HttpResponse> send(HttpRequest request) override;

 private:
  QMap<QByteArray, QByteArray> headers_;
  std::shared_ptr<HttpClient> inner_;
};

}  // namespace orvanta::app
