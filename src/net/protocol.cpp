// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/protocol.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QLocale>
#include <QStringList>
#include <cmath>

namespace tovlets::net {

namespace {

QString stateName(DiskState state) {
    switch (state) {
        case DiskState::Undealt:
            return QStringLiteral("undealt");
        case DiskState::Dealt:
            return QStringLiteral("dealt");
        case DiskState::Eligible:
            return QStringLiteral("eligible");
        case DiskState::Ineligible:
            return QStringLiteral("ineligible");
        case DiskState::Missed:
            return QStringLiteral("missed");
    }
    return {};
}

QString statusName(StatusKind kind) {
    switch (kind) {
        case StatusKind::GameOver:
            return QStringLiteral("gameOver");
        case StatusKind::Randomizing:
            return QStringLiteral("randomizing");
        case StatusKind::Dealing:
            return QStringLiteral("dealing");
        case StatusKind::Turn:
            return QStringLiteral("turn");
        case StatusKind::Computing:
            return QStringLiteral("computing");
        case StatusKind::Guessing:
            return QStringLiteral("guessing");
        case StatusKind::Sleeping:
            return QStringLiteral("sleeping");
        case StatusKind::Flipping:
            return QStringLiteral("flipping");
    }
    return {};
}

QString subjectName(Message::Subject subject) {
    switch (subject) {
        case Message::Subject::HandOver:
            return QStringLiteral("handOver");
        case Message::Subject::GameOver:
            return QStringLiteral("gameOver");
        case Message::Subject::PlayToMissing:
            return QStringLiteral("playToMissing");
        case Message::Subject::NoTakers:
            return QStringLiteral("noTakers");
    }
    return {};
}

// A whole number in first..last, as JSON writes it.
std::optional<int> whole(const QJsonValue& value, int first, int last) {
    if (!value.isDouble()) return std::nullopt;
    const double number = value.toDouble();
    if (std::floor(number) != number || number < first || number > last) return std::nullopt;
    return static_cast<int>(number);
}

bool hasExactly(const QJsonObject& object, const QStringList& keys) {
    if (object.size() != keys.size()) return false;
    for (const QString& key : keys) {
        if (!object.contains(key)) return false;
    }
    return true;
}

}  // namespace

QJsonObject diskJson(const Disk& disk) {
    QJsonObject object{
        {QStringLiteral("state"), stateName(disk.state)},
        {QStringLiteral("revealed"), disk.revealed},
        {QStringLiteral("mood"),
         disk.mood == Mood::Smiling ? QStringLiteral("smiling") : QStringLiteral("frowning")},
        {QStringLiteral("face"), disk.faceShown},
        {QStringLiteral("shown"), disk.shown},
        {QStringLiteral("shape"),
         disk.shape == DiskShape::Circle ? QStringLiteral("circle") : QStringLiteral("ellipse")},
        {QStringLiteral("width"), disk.width},
        {QStringLiteral("height"), disk.height},
    };
    // The number under a disk is the game's secret until the table shows it.
    if (disk.revealed) object.insert(QStringLiteral("number"), disk.value);
    return object;
}

QJsonObject seatJson(const Seat& seat, bool held) {
    QJsonArray scores;
    for (const int score : seat.scores) scores.append(score);
    QJsonObject object{
        {QStringLiteral("name"), QString::fromStdString(seat.name)},
        {QStringLiteral("named"), seat.named},
        {QStringLiteral("shown"), seat.shown},
        {QStringLiteral("scores"), scores},
        {QStringLiteral("held"), held},
    };
    object.insert(QStringLiteral("total"),
                  seat.total ? QJsonValue(*seat.total) : QJsonValue(QJsonValue::Null));
    return object;
}

QJsonObject statusJson(const Status& status) {
    return {{QStringLiteral("kind"), statusName(status.kind)},
            {QStringLiteral("seat"), status.seat}};
}

namespace {

// Rounded by the same conversion the desktop's texts use, so that a phone
// never shows 2.5 where the desktop shows 2.4; the locale changes only the
// digits and the separator, never the rounding.
int rounded(double value, int digits, int scale) {
    return static_cast<int>(
        std::lround(QLocale::c().toString(value, 'f', digits).toDouble() * scale));
}

}  // namespace

int penaltyTenths(const DiskOdds& odds) {
    return rounded(odds.penalty.value(), 1, 10);
}

int cleanPercent(const DiskOdds& odds) {
    return rounded(odds.clean.value() * 100, 0, 1);
}

QJsonArray oddsJson(const HandOdds& odds) {
    QJsonArray disks;
    for (const DiskOdds& disk : odds) {
        disks.append(QJsonObject{{QStringLiteral("position"), disk.position},
                                 {QStringLiteral("penaltyTenths"), penaltyTenths(disk)},
                                 {QStringLiteral("cleanPercent"), cleanPercent(disk)}});
    }
    return disks;
}

QJsonObject messageJson(const Message& message, bool mayConfirm) {
    return {{QStringLiteral("subject"), subjectName(message.subject)},
            {QStringLiteral("seat"), message.seat},
            {QStringLiteral("points"), message.points},
            {QStringLiteral("mayConfirm"), mayConfirm}};
}

std::optional<Request> readRequest(const QString& text) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
    const QJsonObject object = document.object();
    const QJsonValue type = object.value(QStringLiteral("type"));
    if (!type.isString()) return std::nullopt;
    const QString name = type.toString();
    const QString seatKey = QStringLiteral("seat");
    Request request;
    if (name == QLatin1String("take") && hasExactly(object, {QStringLiteral("type"), seatKey})) {
        const auto seat = whole(object.value(seatKey), 1, Table::kSeats - 1);
        if (!seat) return std::nullopt;
        request.kind = Request::Kind::Take;
        request.seat = *seat;
        return request;
    }
    if (name == QLatin1String("rejoin") &&
        hasExactly(object, {QStringLiteral("type"), seatKey, QStringLiteral("key")})) {
        const auto seat = whole(object.value(seatKey), 1, Table::kSeats - 1);
        const QJsonValue key = object.value(QStringLiteral("key"));
        if (!seat || !key.isString() || key.toString().size() > 64) return std::nullopt;
        request.kind = Request::Kind::Rejoin;
        request.seat = *seat;
        request.key = key.toString().toUtf8();
        return request;
    }
    if (name == QLatin1String("flip") &&
        hasExactly(object, {QStringLiteral("type"), QStringLiteral("position")})) {
        const auto position = whole(object.value(QStringLiteral("position")), 1, Table::kPositions);
        if (!position) return std::nullopt;
        request.kind = Request::Kind::Flip;
        request.position = *position;
        return request;
    }
    if (!hasExactly(object, {QStringLiteral("type")})) return std::nullopt;
    if (name == QLatin1String("leave")) {
        request.kind = Request::Kind::Leave;
    } else if (name == QLatin1String("confirm")) {
        request.kind = Request::Kind::Confirm;
    } else if (name == QLatin1String("ping")) {
        request.kind = Request::Kind::Ping;
    } else {
        return std::nullopt;
    }
    return request;
}

QString messageText(const QJsonObject& object) {
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

}  // namespace tovlets::net
