// SPDX-License-Identifier: GPL-3.0-or-later
// JSON as the kept files read it: a document Qt's parser takes whole, in
// which no object names a key twice. Qt keeps the last of two equal keys and
// drops the first without a word; a file read that way and written back
// would lose what the first one held.
#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <optional>

#include "json/fields.h"

namespace tovlets::ui {

// The document, or nothing for text that is not JSON or repeats a key in
// an object (equal once their escapes are read: "a" and "\u0061" are one).
std::optional<QJsonDocument> strictJson(const QByteArray& bytes);

// The object has these keys and no other (json/fields.h, which the phones'
// requests are read with too): a key the reader does not know is a file it
// does not fully understand.
using json::hasExactlyKeys;

}  // namespace tovlets::ui
