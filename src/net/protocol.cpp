// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/protocol.h"

#include "json/fields.h"
#include "json/strict.h"
#include "net/phones.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QLocale>
#include <QStringList>
#include <cmath>

namespace tovlets::net {

// The module's interface id carries the same version.
static_assert(sizeof(TOVLETS_PHONES_PROTOCOL) == 2 &&
              TOVLETS_PHONES_PROTOCOL[0] - '0' == kProtocolVersion);

namespace {

// Turns the table's state into compact JSON texts for the phones and reads their requests back.
// The functions ending in Json build the objects and those ending in Text wrap them with a type,
// so a disk or a seat has the same shape in the welcome as in a later message about it alone.
// Requests come in through readRequest, which gives nothing unless the text passes its checks. No
// state is kept between calls: who holds a seat, whether it is open and whether a phone may
// confirm are passed in by the caller.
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

// There is no default case, so a compiler that checks switches over enums can point out a kind
// added without a name. A value outside the enum gives an empty text.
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

const QString kType = QStringLiteral("type");

// QJsonObject keeps its keys sorted, so the fields leave in alphabetical order and not in the
// order written in the functions below; a reader must go by key.
QString written(const QJsonObject& object) {
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QString typed(const QString& type) {
    return written({{kType, type}});
}

// The bounds are ints, so a number accepted between them fits the cast. No number, a fraction or
// one out of range all come back as nullopt, and the callers refuse the request.
std::optional<int> whole(const QJsonValue& value, int first, int last) {
    const auto number = json::wholeNumber(value, first, last);
    return number ? std::optional<int>(static_cast<int>(*number)) : std::nullopt;
}

}  // namespace

// A disk not yet revealed has no number key at all, not a null one, so a reader must test for the
// key. Mood and shape are two-way choices: anything but Smiling goes out as frowning and anything
// but Circle as ellipse, so a third value in either enum would need its own name here.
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

QJsonObject seatJson(const Seat& seat, bool held, bool open) {
    QJsonArray scores;
    for (const int score : seat.scores) scores.append(score);
    QJsonObject object{
        {QStringLiteral("name"), QString::fromStdString(seat.name)},
        {QStringLiteral("named"), seat.named},
        {QStringLiteral("shown"), seat.shown},
        {QStringLiteral("scores"), scores},
        {QStringLiteral("held"), held},
        {QStringLiteral("open"), open},
    };
    // The key is there even without a total, as null, which keeps "no total yet" apart from a
    // total of 0.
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

// Whole tenths travel in place of a fraction: an expected penalty of 3.26 is written "3.3" and
// sent as 33.
int penaltyTenths(const DiskOdds& odds) {
    return rounded(odds.penalty.value(), 1, 10);
}

// Scaled to percent before rounding: 0.126 becomes 12.6, then "13" and 13. Rounding the bare
// chance to no decimals would leave only 0 or 1.
int cleanPercent(const DiskOdds& odds) {
    return rounded(odds.clean.value() * 100, 0, 1);
}

// Each entry names its position, because its place in the array does not tell the disk. Empty odds
// give an empty array.
QJsonArray oddsJson(const HandOdds& odds) {
    QJsonArray disks;
    for (const DiskOdds& disk : odds) {
        disks.append(QJsonObject{{QStringLiteral("position"), disk.position},
                                 {QStringLiteral("penaltyTenths"), penaltyTenths(disk)},
                                 {QStringLiteral("cleanPercent"), cleanPercent(disk)}});
    }
    return disks;
}

// mayConfirm belongs to the phone the text is sent to, so one box may need a different text for
// each phone.
QJsonObject messageJson(const Message& message, bool mayConfirm) {
    return {{QStringLiteral("subject"), subjectName(message.subject)},
            {QStringLiteral("seat"), message.seat},
            {QStringLiteral("points"), message.points},
            {QStringLiteral("mayConfirm"), mayConfirm}};
}

std::optional<Request> readRequest(const QString& text) {
    // Qt's parser skips a byte-order mark and keeps the last of two equal
    // keys; a page sends neither, and a request read two ways is refused.
    if (text.startsWith(QChar(0xFEFF))) return std::nullopt;
    const std::optional<QJsonDocument> document = json::strictJson(text.toUtf8());
    if (!document || !document->isObject()) return std::nullopt;
    const QJsonObject object = document->object();
    const QJsonValue type = object.value(QStringLiteral("type"));
    // A missing type reads as an undefined value, which is no string either, so this one test
    // refuses both cases.
    if (!type.isString()) return std::nullopt;
    const QString name = type.toString();
    const QString seatKey = QStringLiteral("seat");
    Request request;
    // Name and set of keys must both match. {"type":"take","seat":3} asks for seat 3; with one
    // more field it skips this branch and is refused further down.
    if (name == QLatin1String("take") &&
        json::hasExactlyKeys(object, {QStringLiteral("type"), seatKey})) {
        // The range starts at 1 because seat 0 is never a phone's: in SeatKeys it marks a
        // connection that holds none.
        const auto seat = whole(object.value(seatKey), 1, Table::kSeats - 1);
        if (!seat) return std::nullopt;
        request.kind = Request::Kind::Take;
        request.seat = *seat;
        return request;
    }
    if (name == QLatin1String("rejoin") &&
        json::hasExactlyKeys(object, {QStringLiteral("type"), seatKey, QStringLiteral("key")})) {
        const auto seat = whole(object.value(seatKey), 1, Table::kSeats - 1);
        const QJsonValue key = object.value(QStringLiteral("key"));
        // Only the form of the key is judged here, at most 64 UTF-16 units; whether it opens the
        // seat is for SeatKeys::opens to say.
        if (!seat || !key.isString() || key.toString().size() > 64) return std::nullopt;
        request.kind = Request::Kind::Rejoin;
        request.seat = *seat;
        request.key = key.toString().toUtf8();
        return request;
    }
    if (name == QLatin1String("flip") &&
        json::hasExactlyKeys(object, {QStringLiteral("type"), QStringLiteral("position")})) {
        // Checks that the position exists on the table, not that its disk may be flipped now,
        // which depends on the state of the game.
        const auto position = whole(object.value(QStringLiteral("position")), 1, Table::kPositions);
        if (!position) return std::nullopt;
        request.kind = Request::Kind::Flip;
        request.position = *position;
        return request;
    }
    // The requests left carry their type alone. A take, rejoin or flip with the wrong fields also
    // arrives here: it stops at this line if it has other keys, or at the last else if it has only
    // a type. Neither can slip out as the Ping a new Request starts as.
    if (!json::hasExactlyKeys(object, {QStringLiteral("type")})) return std::nullopt;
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

// The arrays carry no numbers of their own, so the place tells which is which, and the two count
// differently: the first disk is position 1, the first seat is seat 0. The order of both loops is
// therefore part of the protocol.
QString welcomeText(const Table& table, const std::array<bool, Table::kSeats>& held,
                    const std::array<bool, Table::kSeats>& open, const HandOdds& odds) {
    QJsonArray disks;
    for (int position = 1; position <= Table::kPositions; ++position)
        disks.append(diskJson(table.disk(position)));
    QJsonArray seats;
    for (int seat = 0; seat < Table::kSeats; ++seat)
        seats.append(seatJson(table.seat(seat), held.at(static_cast<std::size_t>(seat)),
                              open.at(static_cast<std::size_t>(seat))));
    return written({{kType, QStringLiteral("welcome")},
                    {QStringLiteral("version"), kProtocolVersion},
                    {QStringLiteral("disks"), disks},
                    {QStringLiteral("seats"), seats},
                    {QStringLiteral("status"), statusJson(table.status())},
                    {QStringLiteral("computerPlays"), table.computerPlays()},
                    {QStringLiteral("firstFlip"), table.firstFlip()},
                    {QStringLiteral("odds"), oddsJson(odds)}});
}

QString diskText(int position, const Disk& disk) {
    return written({{kType, QStringLiteral("disk")},
                    {QStringLiteral("position"), position},
                    {QStringLiteral("disk"), diskJson(disk)}});
}

// The seat's number stands beside its state because seatJson does not include it.
QString seatText(int seat, const Seat& state, bool held, bool open) {
    return written({{kType, QStringLiteral("seat")},
                    {QStringLiteral("seat"), seat},
                    {QStringLiteral("state"), seatJson(state, held, open)}});
}

QString statusText(const Status& status) {
    return written(
        {{kType, QStringLiteral("status")}, {QStringLiteral("status"), statusJson(status)}});
}

QString computerPlaysText(bool plays) {
    return written({{kType, QStringLiteral("computerPlays")}, {QStringLiteral("plays"), plays}});
}

QString firstFlipText(bool first) {
    return written({{kType, QStringLiteral("firstFlip")}, {QStringLiteral("first"), first}});
}

// The whole list goes out each time, not the difference from the last one; empty odds still make a
// message, with an empty array.
QString oddsText(const HandOdds& odds) {
    return written({{kType, QStringLiteral("odds")}, {QStringLiteral("odds"), oddsJson(odds)}});
}

// Positions count from 1 and the array from 0, so entries 1 and 4 set give [2,5]. mayFlip does not
// filter the list: the disks that may be flipped are named even to a phone whose taps do not
// count.
QString playText(const Play& play) {
    QJsonArray flippable;
    for (int position = 1; position <= Table::kPositions; ++position)
        if (play.flippable.at(static_cast<std::size_t>(position - 1))) flippable.append(position);
    return written({{kType, QStringLiteral("play")},
                    {QStringLiteral("mayFlip"), play.mayFlip},
                    {QStringLiteral("flippable"), flippable}});
}

// Carries the key that takes the seat back, so it must go to the seated phone alone; seatJson
// tells only whether a seat is held. The key must be ASCII, since it leaves as Latin-1 and
// readRequest turns it back into bytes as UTF-8.
QString seatedText(int seat, const QByteArray& key) {
    return written({{kType, QStringLiteral("seated")},
                    {QStringLiteral("seat"), seat},
                    {QStringLiteral("key"), QString::fromLatin1(key)}});
}

// The reason is a fixed word the page can match, not a text to show; a value outside the enum
// gives an empty one.
QString releasedText(Released why) {
    const auto reason = [why] {
        switch (why) {
            case Released::Left:
                return QStringLiteral("left");
            case Released::SentAway:
                return QStringLiteral("sentAway");
            case Released::Unnamed:
                return QStringLiteral("unnamed");
            case Released::Rejoined:
                return QStringLiteral("rejoined");
        }
        return QString();
    };
    return written({{kType, QStringLiteral("released")}, {QStringLiteral("reason"), reason()}});
}

// Names the kind of request refused but not the cause. Leave and Ping have no value in Refused, so
// no refusal can be written for them.
QString refusedText(Refused what) {
    const auto name = [what] {
        switch (what) {
            case Refused::Take:
                return QStringLiteral("take");
            case Refused::Rejoin:
                return QStringLiteral("rejoin");
            case Refused::Flip:
                return QStringLiteral("flip");
            case Refused::Confirm:
                return QStringLiteral("confirm");
        }
        return QString();
    };
    return written({{kType, QStringLiteral("refused")}, {QStringLiteral("what"), name()}});
}

QString messageText(const Message& message, bool mayConfirm) {
    return written({{kType, QStringLiteral("message")},
                    {QStringLiteral("message"), messageJson(message, mayConfirm)}});
}

QString messageClosedText() {
    return typed(QStringLiteral("messageClosed"));
}

// One test covers both values: anything but Stopped goes out as closed, so a third reason would
// need its own branch.
QString closingText(Closing why) {
    return written({{kType, QStringLiteral("closing")},
                    {QStringLiteral("why"), why == Closing::Stopped ? QStringLiteral("stopped")
                                                                    : QStringLiteral("closed")}});
}

// Has no field that ties it to a particular ping.
QString pongText() {
    return typed(QStringLiteral("pong"));
}

}  // namespace tovlets::net
