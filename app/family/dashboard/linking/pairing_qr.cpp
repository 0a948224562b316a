/*
 * Encodes text with libqrencode and paints the resulting module matrix into a grayscale image,
 * scaled and surrounded by a white margin.
 */
#include "app/family/dashboard/linking/pairing_qr.h"

#include <qrencode.h>

#include <QPainter>
#include <memory>

namespace orvanta::app {
namespace {

constexpr int kQuietModules = 4;

// Lets unique_ptr release the code through the library's own function on every return path.
struct QrFree {
  void operator()(QRcode* code) const { QRcode_free(code); }
};

}  // namespace

QImage pairingQrImage(const QString& text, int modulePixels) {
  const QByteArray utf8 = text.toUtf8();
  const std::unique_ptr<QRcode, QrFree> code(
      QRcode_encodeString(utf8.constData(), 0, QR_ECLEVEL_L, QR_MODE_8, 1));
  if (!code || modulePixels <= 0) return QImage();
  const int modules = code->width;
  // The margin counts on both sides: 21 modules at 4 pixels each give (21 + 8) * 4 = 116 pixels.
  const int side = (modules + 2 * kQuietModules) * modulePixels;
  QImage image(side, side, QImage::Format_Grayscale8);
  image.fill(Qt::white);
  QPainter painter(&image);
  for (int y = 0; y < modules; ++y) {
    for (int x = 0; x < modules; ++x) {
      // The low bit of each module byte is its colour: 1 is dark.
      if (code->data[y * modules + x] & 1) {
        painter.fillRect((x + kQuietModules) * modulePixels, (y + kQuietModules) * modulePixels,
                         modulePixels, modulePixels, Qt::black);
      }
    }
  }
  return image;
}

}  // namespace orvanta::app
