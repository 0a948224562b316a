#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QSslSocket>
#include <QString>
#include <QTcpServer>
#include <functional>
#include <utility>

namespace orvanta::testing {

// A push relay on 127.0.0.1 over HTTPS (the test authority's certificate), or any HTTP server
// over plain HTTP: it reads each request whole, records it and answers as scripted, one request
// per connection.
class PushPeer : public QTcpServer {
  Q_OBJECT

 public:
  struct Request {
    QByteArray method;
    QByteArray path;
    QMap<QByteArray, QByteArray> headers;  // names in lower case
    QByteArray body;
  };
  struct Response {
    int status = 200;
    QByteArray body = "ok";
    QByteArray contentType = "text/plain; charset=utf-8";
    QByteArray extraHeaders;  // whole header lines, each ending in "\r\n"
  };
  enum class Scheme { kHttps, kHttp };

  explicit PushPeer(Scheme scheme = Scheme::kHttps);
  QString host() const;  // "127.0.0.1:<port>"

  // The answer to each request; the default is 200 "ok".
  std::function<Response(const Request&)> onRequest;
  const QList<Request>& requests() const { return requests_; }

  // While held, requests are recorded but not answered until answerHeld().
  void holdAnswers() { holding_ = true; }
  void answerHeld();

 protected:
  void incomingConnection(qintptr descriptor) override;

 private:
  void answer_(QSslSocket* socket, const Request& request);

  Scheme scheme_;
  QList<Request> requests_;
  bool holding_ = false;
  QList<std::pair<QPointer<QSslSocket>, Request>> held_;
};

}  // namespace orvanta::testing
