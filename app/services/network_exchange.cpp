#include "app/services/network_exchange.h"

#include <QObject>
#include <coroutine>

#include "app/network/relay_socket_setup.h"

namespace orvanta::app {
namespace {

// Resumes on the reply's end or on the owner's; the coroutine never resumes inside the
// reply's own abort, which goes on using the reply after it signalled.
class FinishedOrOwnerGone {
 public:
  FinishedOrOwnerGone(QNetworkReply& reply, QObject* owner) : reply_(reply), owner_(owner) {}

  bool await_ready() const { return reply_.isFinished(); }
  void await_suspend(std::coroutine_handle<> waiting) {
    const auto resume = [this, waiting] {
      QObject::disconnect(replyEnded_);
      QObject::disconnect(ownerGone_);
      waiting.resume();
    };
    replyEnded_ = QObject::connect(&reply_, &QNetworkReply::finished, resume);
    if (owner_) ownerGone_ = QObject::connect(owner_, &QObject::destroyed, resume);
  }
  void await_resume() const {}

 private:
  QNetworkReply& reply_;
  QObject* owner_;  // used only when suspending, right after construction
  QMetaObject::Connection replyEnded_;
  QMetaObject::Connection ownerGone_;
};

}  // namespace

NetworkExchange::NetworkExchange(QNetworkRequest request, const QByteArray& method,
                                 const QByteArray& body, QObject* owner)
    : owner_(owner) {
  request.setSslConfiguration(relayTlsConfiguration());
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       QNetworkRequest::ManualRedirectPolicy);
  reply_.reset(manager_.sendCustomRequest(request, method, body));
}

QCoro::Task<> NetworkExchange::finished() {
  co_await FinishedOrOwnerGone(*reply_, owner_.data());
}

int NetworkExchange::status() const {
  return reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

QString NetworkExchange::failure() const {
  return reply_->isFinished() ? reply_->errorString() : canceled();
}

}  // namespace orvanta::app
