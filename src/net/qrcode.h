// SPDX-License-Identifier: GPL-3.0-or-later
// The invitation's QR code, drawn by libqrencode.
#pragma once

#include <QImage>
#include <QString>

namespace tovlets::net {

// The QR code of text, one pixel a module with its quiet zone around it; a
// null image when the text cannot be encoded.
QImage qrCode(const QString& text);

}  // namespace tovlets::net
