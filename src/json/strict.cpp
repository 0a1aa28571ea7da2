// SPDX-License-Identifier: GPL-3.0-or-later
#include "json/strict.h"

#include <QJsonParseError>
#include <QSet>
#include <QString>
#include <vector>

namespace tovlets::json {

namespace {

// The string whose opening quote is at bytes[at], read up to its closing
// quote; at is left on that quote. The text is JSON already, so every
// escape is whole.
QString readString(const QByteArray& bytes, qsizetype& at) {
    QString text;
    qsizetype run = ++at;
    auto flush = [&] { text += QString::fromUtf8(bytes.constData() + run, at - run); };
    for (; bytes.at(at) != '"'; ++at) {
        if (bytes.at(at) != '\\') continue;
        flush();
        const char escaped = bytes.at(++at);
        switch (escaped) {
            case 'b':
                text += QChar(u'\b');
                break;
            case 'f':
                text += QChar(u'\f');
                break;
            case 'n':
                text += QChar(u'\n');
                break;
            case 'r':
                text += QChar(u'\r');
                break;
            case 't':
                text += QChar(u'\t');
                break;
            case 'u':
                text += QChar(static_cast<char16_t>(bytes.mid(at + 1, 4).toUShort(nullptr, 16)));
                at += 4;
                break;
            default:
                text += QLatin1Char(escaped);
                break;  // " \ /
        }
        run = at + 1;
    }
    flush();
    return text;
}

bool repeatsAKey(const QByteArray& bytes) {
    // One entry a container open at this point: its keys so far, for an
    // object; whether the next string is a key.
    struct Open {
        bool object;
        bool keyNext;
        QSet<QString> keys;
    };
    std::vector<Open> open;
    for (qsizetype at = 0; at < bytes.size(); ++at) {
        switch (bytes.at(at)) {
            case '{':
                open.push_back({true, true, {}});
                break;
            case '[':
                open.push_back({false, false, {}});
                break;
            case '}':
            case ']':
                open.pop_back();
                break;
            case ',':
                if (!open.empty() && open.back().object) open.back().keyNext = true;
                break;
            case '"': {
                const QString text = readString(bytes, at);
                if (open.empty() || !open.back().keyNext) break;
                Open& object = open.back();
                object.keyNext = false;
                if (object.keys.contains(text)) return true;
                object.keys.insert(text);
                break;
            }
            default:
                break;
        }
    }
    return false;
}

}  // namespace

std::optional<QJsonDocument> strictJson(const QByteArray& bytes) {
    QJsonParseError parsed;
    QJsonDocument document = QJsonDocument::fromJson(bytes, &parsed);
    if (parsed.error != QJsonParseError::NoError || repeatsAKey(bytes)) return std::nullopt;
    return document;
}

}  // namespace tovlets::json
