// SPDX-License-Identifier: GPL-3.0-or-later
#include "kept/savedgame.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <limits>

#include "game/limits.h"
#include "kept/keptfile.h"
#include "kept/strictjson.h"

namespace tovlets::ui {

namespace {

// Turns a game snapshot into JSON and back, and keeps it in one file guarded by a lock. claim()
// comes first: without the lock take(), keep(), write() and remove() do nothing. keep() only
// stores the latest state, and later_ brings it to writeWaiting(), which writes or removes the
// file. take() runs the bytes through decode() and has an unusable file moved aside. If that move
// fails, blocked_ stops every later read, write and removal, so the file stays as it was found.
const QString kFileName = QStringLiteral("game.json");
const QString kFormat = QStringLiteral("tovlets saved game");
const QString kFormatKey = QStringLiteral("format");
const QString kVersionKey = QStringLiteral("version");
const QString kSavedAtKey = QStringLiteral("savedAt");
const QString kPlayToKey = QStringLiteral("playTo");
const QString kComputerPlaysKey = QStringLiteral("computerPlays");
const QString kSeatsInRotationKey = QStringLiteral("seatsInRotation");
const QString kTurnKey = QStringLiteral("turn");
const QString kSeatsKey = QStringLiteral("seats");
const QString kHandKey = QStringLiteral("hand");
const QString kNameKey = QStringLiteral("name");
const QString kNamedKey = QStringLiteral("named");
const QString kShownKey = QStringLiteral("shown");
const QString kScoresKey = QStringLiteral("scores");
const QString kTotalKey = QStringLiteral("total");
const QString kValuesKey = QStringLiteral("values");
const QString kRevealedKey = QStringLiteral("revealed");

// A whole number that a 32-bit integer holds, or nothing.
std::optional<std::int32_t> whole(const QJsonValue& value) {
    const auto number = json::wholeNumber(value, std::numeric_limits<std::int32_t>::min(),
                                          std::numeric_limits<std::int32_t>::max());
    return number ? std::optional<std::int32_t>(static_cast<std::int32_t>(*number)) : std::nullopt;
}

// An array of whole numbers, or nothing.
std::optional<std::vector<int>> wholes(const QJsonValue& value) {
    if (!value.isArray()) return std::nullopt;
    std::vector<int> out;
    for (const QJsonValue item : value.toArray()) {
        const auto n = whole(item);
        // One bad item refuses the whole array. An empty array is good and gives an empty vector,
        // not nothing.
        if (!n) return std::nullopt;
        out.push_back(*n);
    }
    return out;
}

QJsonArray toArray(const std::vector<int>& numbers) {
    QJsonArray out;
    for (const int n : numbers) out.append(n);
    return out;
}

std::optional<SavedSeat> readSeat(const QJsonValue& value) {
    if (!value.isObject()) return std::nullopt;
    const QJsonObject o = value.toObject();
    // Scores and total are not checked here, since wholes() and whole() below check them as they
    // read.
    if (!hasExactlyKeys(o, {kNameKey, kNamedKey, kShownKey, kScoresKey, kTotalKey}) ||
        !o.value(kNameKey).isString() || !o.value(kNamedKey).isBool() ||
        !o.value(kShownKey).isBool()) {
        return std::nullopt;
    }
    SavedSeat seat;
    seat.name = o.value(kNameKey).toString().toStdString();
    seat.named = o.value(kNamedKey).toBool();
    seat.shown = o.value(kShownKey).toBool();
    const auto scores = wholes(o.value(kScoresKey));
    if (!scores) return std::nullopt;
    seat.scores = *scores;
    const QJsonValue total = o.value(kTotalKey);
    // Null means the seat has no total yet, which is not the same as 0: seat.total then stays
    // empty, and encode() writes null for it again.
    if (!total.isNull()) {
        const auto n = whole(total);
        if (!n) return std::nullopt;
        seat.total = *n;
    }
    return seat;
}

std::optional<SavedHand> readHand(const QJsonValue& value) {
    if (!value.isObject()) return std::nullopt;
    const QJsonObject o = value.toObject();
    if (!hasExactlyKeys(o, {kValuesKey, kRevealedKey})) return std::nullopt;
    const auto values = wholes(o.value(kValuesKey));
    const auto revealed = wholes(o.value(kRevealedKey));
    // The count is settled before the copy because std::copy does not check the room in
    // hand.values: four or six numbers refuse the hand. The revealed list is not held to a length
    // here.
    if (!values || !revealed || values->size() != 5) return std::nullopt;
    SavedHand hand;
    std::copy(values->begin(), values->end(), hand.values.begin());
    hand.revealed = *revealed;
    return hand;
}

}  // namespace

SavedGame::SavedGame(QObject* parent) : SavedGame(defaultFolder(), parent) {}

SavedGame::SavedGame(const QString& folder, QObject* parent)
    : QObject(parent), folder_(folder), later_(this, [this] { writeWaiting(); }) {}

SavedGame::~SavedGame() {
    // Done in the body, while lock_, waiting_ and later_ still exist: write() needs the lock to be
    // held.
    flush();
}

QString SavedGame::defaultFolder() {
    return keptfile::dataFolder();
}

QString SavedGame::filePath() const {
    return folder_ + QLatin1Char('/') + kFileName;
}

bool SavedGame::claim() {
    // A second call must stop here: a new QLockFile on the same path would fail against the one
    // this object holds, and the answer would be false.
    if (lock_) return true;
    const QString folder = QDir::toNativeSeparators(folder_);
    // Made before the lock, whose file lies in this folder. mkpath() also succeeds when the folder
    // is there already.
    if (!QDir().mkpath(folder_)) {
        emit problem(
            tr("The game under way cannot be kept: the folder %1 cannot be made.").arg(folder));
        return false;
    }
    auto lock = std::make_unique<QLockFile>(filePath() + QStringLiteral(".lock"));
    // Held for the whole run: never stale by its age, only when the copy
    // that took it is gone (a crash or SIGKILL leaves its process id there).
    lock->setStaleLockTime(0);
    // A timeout of 0 means one try without waiting, so a second copy is not held up at its start.
    if (!lock->tryLock(0)) {
        // Held by the copy that is playing it: that is no problem of this one.
        if (lock->error() != QLockFile::LockFailedError) {
            emit problem(
                tr("The game under way cannot be kept: the folder %1 cannot be written to.")
                    .arg(folder));
        }
        return false;
    }
    // Handed over only once it is locked, since claimed() goes by this pointer alone.
    lock_ = std::move(lock);
    return true;
}

std::optional<SavedGame::Found> SavedGame::take() {
    if (!claimed() || blocked_) return std::nullopt;
    QFile file(filePath());
    if (!file.exists()) return std::nullopt;
    // Refused from the start, so a file that does not open, is too large or fails while being read
    // is treated like a damaged one.
    Read result = Read::Refused;
    Found found;
    if (file.open(QIODevice::ReadOnly) && file.size() <= kLargestFile) {
        // One byte more than the limit: should the file grow after size() was asked, 1048577 bytes
        // arrive and decode() refuses them, instead of a cut text being parsed.
        const QByteArray bytes = file.read(kLargestFile + 1);
        if (file.error() == QFileDevice::NoError) result = decode(bytes, found);
    }
    // Closed before setAside() moves it, because some systems do not rename an open file.
    file.close();
    if (result == Read::Game) return found;
    if (result != Read::Missing && !setAside(result == Read::Newer)) blocked_ = true;
    return std::nullopt;
}

SavedGame::Read SavedGame::decode(const QByteArray& bytes, Found& found) {
    if (bytes.size() > kLargestFile) return Read::Refused;
    // A key named twice would leave one of its values unread.
    QJsonObject top;
    const keptfile::Version version = keptfile::readTop(bytes, kVersion, top);
    // Told apart before the keys are compared: a newer file may well have other keys, and would
    // otherwise be reported as damaged.
    if (version == keptfile::Version::Newer) return Read::Newer;
    if (version == keptfile::Version::Refused) return Read::Refused;
    if (!hasExactlyKeys(top, {kFormatKey, kVersionKey, kSavedAtKey, kPlayToKey, kComputerPlaysKey,
                              kSeatsInRotationKey, kTurnKey, kSeatsKey, kHandKey}) ||
        top.value(kFormatKey) != QJsonValue(kFormat) || !top.value(kSavedAtKey).isString() ||
        !top.value(kComputerPlaysKey).isBool() || !top.value(kSeatsKey).isArray()) {
        return Read::Refused;
    }
    const QDateTime savedAt =
        QDateTime::fromString(top.value(kSavedAtKey).toString(), Qt::ISODateWithMs);
    const auto playTo = whole(top.value(kPlayToKey));
    const auto seatsInRotation = whole(top.value(kSeatsInRotationKey));
    const auto turn = whole(top.value(kTurnKey));
    const QJsonArray seats = top.value(kSeatsKey).toArray();
    // The exact number of seats also keeps the index in the loop below within game.seats.
    if (!savedAt.isValid() || !playTo || !seatsInRotation || !turn ||
        seats.size() != static_cast<qsizetype>(GameSnapshot{}.seats.size())) {
        return Read::Refused;
    }
    GameSnapshot game;
    // An earlier version kept the box's whole value, which digits typed to
    // flip disks could run away: the nearer bound is the limit it plays to.
    game.playTo = boundedPlayTo(*playTo);
    // Unlike playTo, these are not moved to a nearer bound: they go to isSound() as they were
    // read.
    game.seatsInRotation = *seatsInRotation;
    game.turn = *turn;
    game.computerPlays = top.value(kComputerPlaysKey).toBool();
    for (qsizetype i = 0; i < seats.size(); ++i) {
        auto seat = readSeat(seats.at(i));
        if (!seat) return Read::Refused;
        game.seats.at(static_cast<std::size_t>(i)) = std::move(*seat);
    }
    if (!top.value(kHandKey).isNull()) {
        auto hand = readHand(top.value(kHandKey));
        if (!hand) return Read::Refused;
        game.hand = std::move(*hand);
    }
    // Every value one the rules can reach, or nothing of it is used.
    if (!isSound(game)) return Read::Refused;
    // Set only after every check, so a refused text leaves found untouched. A time kept as 20:00
    // at +02:00 comes out as 18:00 UTC.
    found = {std::move(game), savedAt.toUTC()};
    return Read::Game;
}

// The mirror of decode(), readSeat() and readHand(). They demand exactly these keys, so one added,
// dropped or renamed on one side alone makes the program refuse its own file.
QByteArray SavedGame::encode(const GameSnapshot& game, const QDateTime& savedAt) {
    QJsonArray seats;
    for (const SavedSeat& seat : game.seats) {
        seats.append(QJsonObject{
            {kNameKey, QString::fromStdString(seat.name)},
            {kNamedKey, seat.named},
            {kShownKey, seat.shown},
            {kScoresKey, toArray(seat.scores)},
            {kTotalKey, seat.total ? QJsonValue(*seat.total) : QJsonValue(QJsonValue::Null)},
        });
    }
    // Null rather than a key left out, which decode() would refuse.
    QJsonValue hand(QJsonValue::Null);
    if (game.hand) {
        hand = QJsonObject{
            {kValuesKey, toArray({game.hand->values.begin(), game.hand->values.end()})},
            {kRevealedKey, toArray(game.hand->revealed)},
        };
    }
    const QJsonObject top{
        {kFormatKey, kFormat},
        {kVersionKey, kVersion},
        {kSavedAtKey, savedAt.toUTC().toString(Qt::ISODateWithMs)},
        {kPlayToKey, game.playTo},
        {kComputerPlaysKey, game.computerPlays},
        {kSeatsInRotationKey, game.seatsInRotation},
        {kTurnKey, game.turn},
        {kSeatsKey, seats},
        {kHandKey, hand},
    };
    return QJsonDocument(top).toJson(QJsonDocument::Compact);
}

void SavedGame::keep(const std::optional<GameSnapshot>& game) {
    if (!claimed()) return;
    // The outer optional says whether anything waits, the inner one whether there is a game. Each
    // call replaces the last: after keep(A), keep(B) and keep(nothing) with no write between them,
    // the file is removed and neither A nor B reaches the disk.
    waiting_ = game;
    later_.post();
}

void SavedGame::flush() {
    later_.flush();
}

void SavedGame::writeWaiting() {
    // Nothing waiting is not the same as no game: a flush with no keep() before it leaves the file
    // alone.
    if (!waiting_) return;
    const std::optional<GameSnapshot> game = std::move(*waiting_);
    // Emptied before the write, which may emit problem(): a keep() called by its receiver would be
    // lost if this came afterwards. A write that fails is not tried again until the next keep().
    waiting_.reset();
    if (game) {
        write(*game);
    } else {
        remove();
    }
}

bool SavedGame::write(const GameSnapshot& game) {
    if (!claimed() || blocked_) return false;
    // The hidden numbers of a hand under way are in it: for the user alone.
    const auto failed =
        keptfile::writeWhole(filePath(), encode(game, QDateTime::currentDateTimeUtc()), true);
    if (!failed) return true;
    tellWriteProblem(failed->shortWrite ? tr("the disk may be full") : failed->error);
    return false;
}

void SavedGame::remove() {
    if (!claimed() || blocked_) return;
    // A file that is not there is no trouble, as when keep(nothing) comes before any game was
    // written.
    QFile::remove(filePath());
}

bool SavedGame::setAside(bool newerVersion) {
    const auto aside = keptfile::setAside(
        filePath(), newerVersion ? keptfile::Aside::Newer : keptfile::Aside::Damaged);
    const QString file = QDir::toNativeSeparators(filePath());
    // No new name means the file was not moved. take() turns this false into blocked_, which makes
    // good the promise in the text.
    if (!aside) {
        emit problem(tr("The saved game in %1 cannot be read, and it cannot be set aside either, "
                        "so it is left as it is. The game of this session is not kept.")
                         .arg(file));
        return false;
    }
    const QString reason =
        newerVersion ? tr("The saved game in %1 was written by a newer version of Tovlets.")
                     : tr("The saved game in %1 is damaged and cannot be read.");
    // Each sentence has its own %1 and is filled before the two are joined, so neither path can
    // land in the other's place.
    emit problem(
        reason.arg(file) + QLatin1Char(' ') +
        tr("It has been kept as %1, and a new game starts.").arg(QDir::toNativeSeparators(*aside)));
    return true;
}

void SavedGame::tellWriteProblem(const QString& why) {
    // Never cleared again, so the player hears of the first failure only, even if writes succeed
    // in between. write() still returns false for each one.
    if (writeProblemTold_) return;
    writeProblemTold_ = true;
    // Both values go in with one arg() call, so a "%2" within the path is not taken for the place
    // of the reason.
    emit problem(tr("The game under way cannot be kept in %1: %2.")
                     .arg(QDir::toNativeSeparators(filePath()), why));
}

}  // namespace tovlets::ui
