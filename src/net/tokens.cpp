// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/tokens.h"

#include <QRandomGenerator>
#include <algorithm>
#include <array>

namespace tovlets::net {

QByteArray newToken() {
    std::array<quint32, 4> words{};
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    const QByteArray raw(reinterpret_cast<const char*>(words.data()),
                         static_cast<qsizetype>(sizeof words));
    return raw.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

bool sameToken(const QByteArray& given, const QByteArray& expected) {
    // Every byte of the longer is read; a length of its own tells only the
    // length, which is no secret (every token has 22 characters).
    const qsizetype length = std::max(given.size(), expected.size());
    unsigned difference = given.size() == expected.size() ? 0U : 1U;
    for (qsizetype i = 0; i < length; ++i) {
        const auto a = static_cast<unsigned char>(i < given.size() ? given[i] : 0);
        const auto b = static_cast<unsigned char>(i < expected.size() ? expected[i] : 0);
        difference |= static_cast<unsigned>(a ^ b);
    }
    return difference == 0U && !expected.isEmpty();
}

}  // namespace tovlets::net
