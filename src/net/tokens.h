// SPDX-License-Identifier: GPL-3.0-or-later
// The secrets of an invitation: the token every address carries and the key
// that holds a seat. Both are 128 bits from the system's generator, written
// in URL-safe base64, and compared in a time that does not depend on where
// they differ. Neither is ever logged or written anywhere.
#pragma once

#include <QByteArray>
#include <QString>

namespace tovlets::net {

// A new token: 128 bits from QRandomGenerator::system(), 22 characters of
// base64url without padding.
QByteArray newToken();

// Whether the two are the same, looking at every byte of the longer whatever
// the others hold.
bool sameToken(const QByteArray& given, const QByteArray& expected);

}  // namespace tovlets::net
