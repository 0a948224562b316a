#include "app/services/drive_rest_client.h"

#include <QUrlQuery>
#include <QUuid>

#include "app/support/app_errors.h"
#include "app/support/json.h"

namespace orvanta::app {
namespace {

// A boundary that occurs nowhere in the parts it separates.
QByteArray boundaryFor(const QByteArray& metadata, const QByteArray& content) {
  for (;;) {
    const QByteArray boundary = "part_" + QUuid::createUuid().toByteArray(QUuid::Id128);
    if (!metadata.contains(boundary) && !content.contains(boundary)) return boundary;
  }
}

}  // namespace

DriveRestClient::DriveRestClient(std::shared_ptr<HttpClient> client, QUrl root)
    : client_(std::move(client)), root_(std::move(root)) {}

QCoro::Task<> DriveRestClient::createFile(QString name, QString parent, QByteArray content) {
  const Json file{{"name", toUtf8(name)}, {"parents", Json::array({toUtf8(parent)})}};
  const QByteArray metadata = QByteArray::fromStdString(dumpJson(file));
  const QByteArray boundary = boundaryFor(metadata, content);
  HttpRequest request;
  request.method = "POST";
  request.url = root_.resolved(QUrl(QStringLiteral("/upload/drive/v3/files")));
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("uploadType"), QStringLiteral("multipart"));
  request.url.setQuery(query);
  request.setHeader("Content-Type", "multipart/related; boundary=" + boundary);
  request.body = "--" + boundary + "\r\nContent-Type: application/json; charset=utf-8\r\n\r\n" +
                 metadata + "\r\n--" + boundary +
                 "\r\nContent-Type: application/octet-stream\r\n\r\n" + content + "\r\n--" +
                 boundary + "--\r\n";
  const std::shared_ptr<HttpClient> client = client_;
  const HttpResponse response = co_await client->send(std::move(request));
  if (response.status < 200 || response.status > 299) {
    throw PlatformError(QStringLiteral("drive"),
                        QStringLiteral("The drive answered HTTP %1: %2")
                            .arg(response.status)
                            .arg(QString::fromUtf8(response.body.left(200))));
  }
}

}  // namespace orvanta::app
