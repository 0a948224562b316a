#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QTcpServer>
#include <functional>

namespace orvanta::testing {

// A push relay on 127.0.0.1 over HTTPS (the test authority's certificate): it reads each
// request whole, records it and answers as scripted, one request per connection.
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
  };

  PushPeer();
  QString host() const;  // "127.0.0.1:<port>"

  // The answer to each request; the default is 200 "ok".
  std::function<Response(const Request&)> onRequest;
  const QList<Request>& requests() const { return requests_; }

 protected:
  void incomingConnection(qintptr descriptor) override;

 private:
  QList<Request> requests_;
};

}  // namespace orvanta::testing
