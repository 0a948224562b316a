/*
 * Turns an image into tightly packed 8-bit gray pixels, scans them with zbar for QR codes alone
 * and copies each text out before the scanner objects are destroyed. An image without a code, or a
 * failed scan, gives an empty list.
 */
#include "tests/app/pairing/qr_decoder.h"

#include <zbar.h>

#include <QByteArray>

namespace orvanta::testing {

QStringList decodeQrCodes(const QImage& image) {
  using namespace zbar;  // its C interface, as C++ sees it
  const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
  // zbar wants the rows without padding.
  QByteArray pixels;
  for (int y = 0; y < gray.height(); ++y)
    pixels.append(reinterpret_cast<const char*>(gray.constScanLine(y)), gray.width());

  zbar_image_scanner_t* scanner = zbar_image_scanner_create();
  // Every symbology is switched off first and QR then switched on, so bar codes of other kinds are
  // not reported.
  zbar_image_scanner_set_config(scanner, ZBAR_NONE, ZBAR_CFG_ENABLE, 0);
  zbar_image_scanner_set_config(scanner, ZBAR_QRCODE, ZBAR_CFG_ENABLE, 1);
  zbar_image_t* frame = zbar_image_create();
  zbar_image_set_format(frame, zbar_fourcc('Y', '8', '0', '0'));
  zbar_image_set_size(frame, static_cast<unsigned>(gray.width()),
                      static_cast<unsigned>(gray.height()));
  // With no cleanup handler zbar does not free the buffer. It stays with `pixels`, which must
  // outlive the frame.
  zbar_image_set_data(frame, pixels.constData(), static_cast<unsigned long>(pixels.size()),
                      nullptr);

  QStringList texts;
  if (zbar_scan_image(scanner, frame) > 0) {
    for (const zbar_symbol_t* symbol = zbar_image_first_symbol(frame); symbol;
         symbol = zbar_symbol_next(symbol)) {
      texts.append(QString::fromUtf8(zbar_symbol_get_data(symbol),
                                     int(zbar_symbol_get_data_length(symbol))));
    }
  }
  zbar_image_destroy(frame);
  zbar_image_scanner_destroy(scanner);
  return texts;
}

}  // namespace orvanta::testing
