// SPDX-License-Identifier: GPL-3.0-or-later
// JSON read strictly: a document Qt's parser takes whole, in which no object
// names a key twice. Qt keeps the last of two equal keys and drops the first
// without a word; a kept file read that way and written back would lose what
// the first one held, and a phone's request could mean two things at once.
#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <optional>

namespace tovlets::json {

// The document, or nothing for text that is not JSON or repeats a key in
// an object (equal once their escapes are read: "a" and "\u0061" are one).
std::optional<QJsonDocument> strictJson(const QByteArray& bytes);

}  // namespace tovlets::json
