// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/qrcode.h"

#include <qrencode.h>

#include <memory>

namespace tovlets::net {

QImage qrCode(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    // Size 0 lets libqrencode take the smallest code that holds the text, and the closing 1 keeps
    // letter case. The pointer frees the code on every return.
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeString(bytes.constData(), 0, QR_ECLEVEL_M, QR_MODE_8, 1), &QRcode_free);
    if (!code) return {};
    constexpr int kQuietZone = 4;  // modules of white around the code, as readers need
    // A code of 21 modules gives an image 29 pixels wide.
    const int side = code->width + 2 * kQuietZone;
    QImage image(side, side, QImage::Format_Mono);
    image.setColor(0, qRgb(255, 255, 255));
    image.setColor(1, qRgb(0, 0, 0));
    image.fill(0);
    for (int y = 0; y < code->width; ++y) {
        for (int x = 0; x < code->width; ++x) {
            // Only the lowest bit is the module's colour; the higher ones describe its role.
            if ((code->data[y * code->width + x] & 1U) != 0U)
                image.setPixel(x + kQuietZone, y + kQuietZone, 1);
        }
    }
    return image;
}

}  // namespace tovlets::net
