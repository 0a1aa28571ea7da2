// SPDX-License-Identifier: GPL-3.0-or-later
#include "json/fields.h"

#include <algorithm>
#include <cmath>

namespace tovlets::json {

bool hasExactlyKeys(const QJsonObject& object, const QStringList& keys) {
    if (object.size() != keys.size()) return false;
    return std::all_of(keys.begin(), keys.end(),
                       [&](const QString& key) { return object.contains(key); });
}

std::optional<std::int64_t> wholeNumber(const QJsonValue& value, std::int64_t first,
                                        std::int64_t last) {
    if (!value.isDouble()) return std::nullopt;
    const double number = value.toDouble();
    // Compared as doubles: first and last are within what a double holds
    // exactly, and a value past them converts to no integer at all.
    if (!std::isfinite(number) || number != std::floor(number) ||
        number < static_cast<double>(std::max(first, -kLargestWhole)) ||
        number > static_cast<double>(std::min(last, kLargestWhole)))
        return std::nullopt;
    return static_cast<std::int64_t>(number);
}

}  // namespace tovlets::json
