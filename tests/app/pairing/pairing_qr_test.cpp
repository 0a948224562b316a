// The pairing QR code read back by an independent decoder.
#include "app/family/dashboard/linking/pairing_qr.h"

#include <gtest/gtest.h>

#include "tests/app/dashboard_support/qt_print.h"
#include "tests/app/pairing/qr_decoder.h"

namespace orvanta::app {
namespace {

constexpr char kPairingJson[] =
    R"({"type":"orvanta_windows_pair_v1","endpoint":{"url":"wss://relay.test/windows-family"},)"
    R"("deviceId":"3f9a2c71d04b4e8f9b6d2a1c5e7f0b93","token":"Zk3q-9vLx_2mWp8RtYb4","expiresAt":1767225900000})";

TEST(PairingQr, DecodesBackToThePairingJsonWithAWhiteQuietZone) {
  const QString text = QString::fromUtf8(kPairingJson);
  // Two module sizes show that the quiet zone grows with the modules: 8 pixels for the first, 20
  // for the second.
  for (const int modulePixels : {2, 5}) {
    SCOPED_TRACE(modulePixels);
    const QImage image = pairingQrImage(text, modulePixels);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(testing::decodeQrCodes(image), QStringList{text});

    // Four white modules on every side, then the dark corner of a finder pattern.
    const int quiet = 4 * modulePixels;
    // i runs along the width but also serves as a row, which works because a QR image is square.
    for (int i = 0; i < image.width(); ++i) {
      for (int edge = 0; edge < quiet; ++edge) {
        ASSERT_EQ(qGray(image.pixel(i, edge)), 255);
        ASSERT_EQ(qGray(image.pixel(edge, i)), 255);
        ASSERT_EQ(qGray(image.pixel(i, image.height() - 1 - edge)), 255);
        ASSERT_EQ(qGray(image.pixel(image.width() - 1 - edge, i)), 255);
      }
    }
    EXPECT_EQ(qGray(image.pixel(quiet, quiet)), 0);
    // The 8 is the quiet zone of both sides. A version 2 code is 25 modules wide, 33 with the
    // zone, and 33 - 8 - 17 = 8 divides by 4.
    EXPECT_EQ((image.width() / modulePixels - 8 - 17) % 4, 0)
        << "a QR code is 17 + 4·version modules wide";
  }
}

TEST(PairingQr, NothingToDrawForEmptyOrOversizedText) {
  EXPECT_TRUE(pairingQrImage(QString(), 4).isNull());
  // Lower-case letters need byte mode, where the largest code holds 2953 bytes. The text is
  // refused as a whole with a null image, not cut short.
  EXPECT_TRUE(pairingQrImage(QString(3000, u'x'), 4).isNull())
      << "past the capacity of version 40 at level L";
}

}  // namespace
}  // namespace orvanta::app
