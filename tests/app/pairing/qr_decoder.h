#pragma once

#include <QImage>
#include <QStringList>

namespace orvanta::testing {

// Every QR code zbar finds in the image, as the UTF-8 texts they carry.
QStringList decodeQrCodes(const QImage& image);

}  // namespace orvanta::testing
