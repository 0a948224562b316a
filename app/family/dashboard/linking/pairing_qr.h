#pragma once

#include <QImage>
#include <QString>

namespace orvanta::app {

// The QR code of `text` (UTF-8, automatic version, error correction level L): black square
// modules of `modulePixels` on white, with the standard quiet zone of four modules around.
// A null image when the text does not fit a QR code.
QImage pairingQrImage(const QString& text, int modulePixels);

}  // namespace orvanta::app
