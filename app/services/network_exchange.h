#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QString>
#include <memory>

namespace orvanta::app {

// One HTTP exchange on a network manager of its own, so its network thread ends with the
// exchange instead of running on into the process's exit. TLS trusts the system's authorities
// plus the relay settings' extra one; redirects are not followed, so authorising headers stay
// with their host.
class NetworkExchange {
 public:
  // The failure of an exchange given up because its owner went.
  static QString canceled() { return QStringLiteral("Operation canceled"); }

  // With an owner, the exchange is given up when the owner is destroyed before its answer came.
  NetworkExchange(QNetworkRequest request, const QByteArray& method, const QByteArray& body,
                  QObject* owner = nullptr);

  // Resumes when the answer is in, the exchange failed, or its owner went.
  QCoro::Task<> finished();

  // The HTTP status, 0 when no HTTP answer came.
  int status() const;
  // Why no HTTP answer came.
  QString failure() const;
  QNetworkReply& reply() { return *reply_; }

 private:
  QNetworkAccessManager manager_;  // outlives the reply; its end stops the network thread
  std::unique_ptr<QNetworkReply> reply_;
  QPointer<QObject> owner_;
};

}  // namespace orvanta::app
