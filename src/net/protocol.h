// SPDX-License-Identifier: GPL-3.0-or-later
// The phones' protocol, version 5 (docs/phones-protocol.md tells every
// message): the table as small JSON objects for the page, one function for
// each message the desktop sends, and the page's requests read back
// strictly. A phone is told only what the table shows: a disk's number goes
// out once it is revealed, never before.
#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <array>
#include <optional>

#include "game/odds.h"
#include "game/platform.h"
#include "game/table.h"

namespace tovlets::net {

inline constexpr int kProtocolVersion = 5;

QJsonObject diskJson(const Disk& disk);
// open: a phone may take it (not freed at the desktop since it was last
// opened to phones).
QJsonObject seatJson(const Seat& seat, bool held, bool open);
QJsonObject statusJson(const Status& status);
// The odds of the disks that may be flipped now, rounded as the desktop
// shows them: the expected penalty to a tenth, the chance of a clean hand
// to a whole percent.
QJsonArray oddsJson(const HandOdds& odds);
int penaltyTenths(const DiskOdds& odds);
int cleanPercent(const DiskOdds& odds);
// The box the rules wait on; mayConfirm tells this phone whether its OK counts.
QJsonObject messageJson(const Message& message, bool mayConfirm);

// One message of the page, read whole: a known type with exactly its fields,
// each of its type and in its range. Anything else reads as nothing.
struct Request {
    enum class Kind { Take, Rejoin, Leave, Flip, Confirm, Ping };
    Kind kind = Kind::Ping;
    int seat = 0;      // Take, Rejoin: 1..5
    int position = 0;  // Flip: 1..5
    QByteArray key;    // Rejoin: the seat's key, as the page was given it
};
std::optional<Request> readRequest(const QString& text);

// The desktop's messages, each as the text of one WebSocket message, in
// the order of docs/phones-protocol.md.
QString welcomeText(const Table& table, const std::array<bool, Table::kSeats>& held,
                    const std::array<bool, Table::kSeats>& open, const HandOdds& odds);
QString diskText(int position, const Disk& disk);
QString seatText(int seat, const Seat& state, bool held, bool open);
QString statusText(const Status& status);
QString computerPlaysText(bool plays);
QString firstFlipText(bool first);
QString oddsText(const HandOdds& odds);
// What this phone may play now: whether its taps count, and the disks that
// may be flipped as the table stands.
struct Play {
    bool mayFlip = false;
    std::array<bool, Table::kPositions> flippable{};
    bool operator==(const Play&) const = default;
};
QString playText(const Play& play);
QString seatedText(int seat, const QByteArray& key);
// Why a phone holds no seat any more: it left (or held none), was sent away
// from the desktop (the seat is closed to phones), the seat's name was
// cleared, or another connection took the seat back with its key.
enum class Released { Left, SentAway, Unnamed, Rejoined };
QString releasedText(Released why);
enum class Refused { Take, Rejoin, Flip, Confirm };
QString refusedText(Refused what);
QString messageText(const Message& message, bool mayConfirm);
QString messageClosedText();
// The table is gone (the desktop stopped inviting or ends), or the
// invitation is closed to a phone holding no seat.
enum class Closing { Stopped, Closed };
QString closingText(Closing why);
QString pongText();

}  // namespace tovlets::net
