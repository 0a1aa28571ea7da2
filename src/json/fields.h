// SPDX-License-Identifier: GPL-3.0-or-later
// The fields of a JSON object read strictly, as both the kept files and the
// phones' requests read them: an object with exactly the keys the reader
// knows, and whole numbers in a range. Qt Core only, so that the window's
// kept files and the phones' server share it without either using the
// other.
#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace tovlets::json {

// The object has these keys and no other: a key the reader does not know
// is a text it does not fully understand.
bool hasExactlyKeys(const QJsonObject& object, const QStringList& keys);

// A number written whole (no fraction, finite) in first..last, or nothing.
// A JSON number holds a whole number exactly up to 2^53 - 1.
inline constexpr std::int64_t kLargestWhole = 9007199254740991;
std::optional<std::int64_t> wholeNumber(const QJsonValue& value, std::int64_t first,
                                        std::int64_t last);

}  // namespace tovlets::json
