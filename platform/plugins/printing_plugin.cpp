// Printing through the desktop's print dialog: the app hands over its rendered pages as images.
#include <QImage>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include "platform/plugins/plugin_channel.h"
#include "platform/plugins/plugin_window.h"
#include "platform/plugins/plugins.h"

namespace orvanta::plugins {
namespace {

// One image per page, scaled to the printable area with its aspect ratio kept.
void PrintPages(QPrinter& printer, const std::vector<QImage>& pages) {
  QPainter painter(&printer);
  for (size_t index = 0; index < pages.size(); ++index) {
    if (index > 0) printer.newPage();
    const QRect area = painter.viewport();
    QSize size = pages[index].size();
    size.scale(area.size(), Qt::KeepAspectRatio);
    painter.drawImage(QRect(area.topLeft(), size), pages[index]);
  }
}

}  // namespace

// "printImages" {"jobName", "images": [paths]}: true when printed, false when the user cancelled.
void RegisterPrintingPlugin(OrvantaPluginRegistrar* registrar) {
  PluginChannel(registrar).setMethodCallHandler([registrar](const MethodCall& call,
                                                            const MethodChannel::Reply& reply) {
    if (call.method != "printImages") return reply(NotImplemented(call));
    std::vector<QImage> pages;
    const Json images = Argument(call, "images");
    for (const Json& path : images.is_array() ? images : Json::array()) {
      QImage page(path.is_string() ? QString::fromStdString(path.get<std::string>()) : QString());
      if (page.isNull())
        return reply(MethodResult::error("bad_image", "A page image could not be read"));
      pages.push_back(std::move(page));
    }
    if (pages.empty()) return reply(MethodResult::error("bad_image", "No pages to print"));
    QPrinter printer;
    const Json jobName = Argument(call, "jobName");
    if (jobName.is_string()) printer.setDocName(QString::fromStdString(jobName.get<std::string>()));
    QPrintDialog dialog(&printer, DialogParent(registrar));
    if (dialog.exec() != QDialog::Accepted) return reply(MethodResult::success(false));
    PrintPages(printer, pages);
    reply(MethodResult::success(true));
  });
}

}  // namespace orvanta::plugins
