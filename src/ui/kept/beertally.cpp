// SPDX-License-Identifier: GPL-3.0-or-later
#include "kept/beertally.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QSet>
#include <algorithm>
#include <set>

#include "game/table.h"
#include "kept/keptfile.h"
#include "kept/strictjson.h"

namespace tovlets::ui {

namespace {

const QString kFileName = QStringLiteral("tally.json");
const QString kFormat = QStringLiteral("tovlets beer tally");
const QString kFormatKey = QStringLiteral("format");
const QString kVersionKey = QStringLiteral("version");
const QString kPlayersKey = QStringLiteral("players");
const QString kNameKey = QStringLiteral("name");
const QString kGamesPlayedKey = QStringLiteral("gamesPlayed");
const QString kGamesLostKey = QStringLiteral("gamesLost");
const QString kHandsPlayedKey = QStringLiteral("handsPlayed");
const QString kPenaltyPointsKey = QStringLiteral("penaltyPoints");

// An instance holds the lock for one read and one write, a few
// milliseconds, and no instance ever waits for it: the window would stand
// still meanwhile. What finds the lock taken (by a copy of the game that
// stalled, say) goes into a waiting file of its own instead, and into the
// tally with the next write that gets the lock, in this run or a later one. A lock older than
// kStaleLockMs was left by an instance that died while taking it (before it could write its process
// id for others to check).
constexpr int kStaleLockMs = 5000;
const QString kWaitingPrefix = QStringLiteral("tally.waiting-");
const QString kWaitingFormat = QStringLiteral("tovlets beer tally, games not yet added");
const QString kResetKey = QStringLiteral("reset");
// A whole number from 0 up, or nothing.
std::optional<qint64> count(const QJsonValue& value) {
    return json::wholeNumber(value, 0, json::kLargestWhole);
}

}  // namespace

double BeerTally::Row::averagePenalty() const {
    return handsPlayed == 0 ? 0.0
                            : static_cast<double>(penaltyPoints) / static_cast<double>(handsPlayed);
}

BeerTally::BeerTally(QObject* parent) : BeerTally(defaultFolder(), parent) {}

BeerTally::BeerTally(const QString& folder, QObject* parent) : QObject(parent), folder_(folder) {}

BeerTally::~BeerTally() {
    if (!pending_.empty()) sync();
}

QString BeerTally::defaultFolder() {
    return keptfile::dataFolder();
}

void BeerTally::setWritesLater(bool later) {
    writesLater_ = later;
    if (!later) flush();
}

void BeerTally::flush() {
    if (waitsForFlush_) sync();
}

bool BeerTally::isKept() const {
    // What only waits for the main loop is not lost.
    return !blocked_ && (pending_.empty() || waitsForFlush_);
}

QString BeerTally::filePath() const {
    return folder_ + QLatin1Char('/') + kFileName;
}

QString BeerTally::computerKey() {
    return QStringLiteral(" computer");
}

QString BeerTally::keptName(const QString& typed) {
    if (typed == computerKey()) return typed;
    return QString::fromStdString(clipText(typed.trimmed().toStdString()));
}

void BeerTally::recordHand(const QString& name, int penalty) {
    if (name.isEmpty() || penalty < 0) return;
    Event event;
    event.kind = Event::Hand;
    event.name = keptName(name);
    event.penalty = penalty;
    record(std::move(event));
}

void BeerTally::recordGame(const QStringList& players, const QString& loser) {
    Event event;
    event.kind = Event::Game;
    event.name = keptName(loser);
    QSet<QString> seen;
    for (const QString& player : players) {
        const QString name = keptName(player);
        if (name.isEmpty() || seen.contains(name)) continue;
        seen.insert(name);
        event.players << name;
    }
    // Whoever bought the beer played the game, so that no name ever lost
    // more games than it played.
    if (!event.name.isEmpty() && !seen.contains(event.name)) event.players << event.name;
    if (event.players.isEmpty()) return;
    record(std::move(event));
}

void BeerTally::reset() {
    Event event;
    event.kind = Event::Reset;
    // Nothing before a reset needs writing any more.
    pending_.clear();
    record(std::move(event));
}

void BeerTally::reload() {
    sync();
    emit changed();
}

void BeerTally::record(Event event) {
    pending_.push_back(std::move(event));
    // The rows show it at once either way.
    if (writesLater_) {
        waitsForFlush_ = true;
    } else {
        sync();
    }
    emit changed();
}

void BeerTally::apply(Names& names, const Event& event) {
    switch (event.kind) {
        case Event::Hand: {
            Counts& counts = names[event.name];
            ++counts.handsPlayed;
            counts.penaltyPoints += event.penalty;
            break;
        }
        case Event::Game:
            for (const QString& player : event.players) {
                Counts& counts = names[player];
                ++counts.gamesPlayed;
                if (player == event.name) ++counts.gamesLost;
            }
            break;
        case Event::Reset:
            names.clear();
            break;
    }
}

void BeerTally::apply(Waiting& waiting, const Event& event) {
    if (event.kind == Event::Reset) waiting.reset = true;
    apply(waiting.names, event);
}

void BeerTally::add(Counts& counts, const Counts& more) {
    counts.gamesPlayed += more.gamesPlayed;
    counts.gamesLost += more.gamesLost;
    counts.handsPlayed += more.handsPlayed;
    counts.penaltyPoints += more.penaltyPoints;
}

void BeerTally::adoptComputerRows(Names& names) {
    // A tally written before the computer had a key of its own kept it under
    // its header's name in the language of the run. Such a row cannot be
    // told from a player of that name, but until then the two were counted
    // in one row anyway, and the computer plays nearly every game: the rows
    // are the computer's. The key row written with every tally since (empty
    // if need be) says that this was done, so it is done once.
    static const QStringList headers{QStringLiteral("Computer"), QStringLiteral("Ordi"),
                                     QString::fromUtf8("M\u00e1quina")};
    Counts computer;
    for (const QString& header : headers) {
        const auto row = names.find(header);
        if (row == names.end()) continue;
        add(computer, row->second);
        names.erase(row);
    }
    names[computerKey()] = computer;
}

void BeerTally::then(Waiting& first, const Waiting& next) {
    first.reset = first.reset || next.reset;
    apply(first.names, next);
}

void BeerTally::apply(Names& names, const Waiting& waiting) {
    if (waiting.reset) names.clear();
    for (const auto& [name, more] : waiting.names) add(names[name], more);
}

QList<BeerTally::Row> BeerTally::rows() const {
    Names names = onDisk_;
    apply(names, waiting_);
    for (const Event& event : pending_) apply(names, event);
    QList<Row> rows;
    rows.reserve(static_cast<qsizetype>(names.size()));
    for (const auto& [name, counts] : names) {
        // The computer's key row is written even before the computer plays.
        if (counts.gamesPlayed == 0 && counts.handsPlayed == 0) continue;
        rows.append(Row{name, counts.gamesPlayed, counts.gamesLost, counts.handsPlayed,
                        counts.penaltyPoints});
    }
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        if (a.gamesLost != b.gamesLost) return a.gamesLost > b.gamesLost;
        if (a.gamesPlayed != b.gamesPlayed) return a.gamesPlayed > b.gamesPlayed;
        const int order = a.name.localeAwareCompare(b.name);
        return order != 0 ? order < 0 : a.name < b.name;
    });
    return rows;
}

void BeerTally::sync() {
    waitsForFlush_ = false;
    // A refused file that could not be set aside stays as it is: the tally
    // lives in memory until the program ends.
    if (blocked_) return;
    if (!QDir().mkpath(folder_)) {
        tellFolderProblem(
            tr("The folder %1 cannot be made.").arg(QDir::toNativeSeparators(folder_)));
        return;
    }
    QLockFile lock(filePath() + QStringLiteral(".lock"));
    lock.setStaleLockTime(kStaleLockMs);
    if (!lock.tryLock(0)) {
        // The file is still worth reading: it is only ever replaced whole.
        Names names;
        if (readFile(filePath(), names) == ReadResult::Read) onDisk_ = std::move(names);
        if (lock.error() == QLockFile::LockFailedError) {
            keepWaiting();
        } else {
            tellFolderProblem(
                tr("The folder %1 cannot be written to.").arg(QDir::toNativeSeparators(folder_)));
        }
        return;
    }

    Names names;
    QString why;
    switch (const ReadResult result = readFile(filePath(), names, nullptr, &why)) {
        case ReadResult::Read:
        case ReadResult::Missing:
            break;
        case ReadResult::Unreadable:
            // Left where it is and tried again at the next write; the games
            // wait beside it meanwhile, as for a held lock.
            onDisk_.clear();
            if (!unreadableTold_) {
                unreadableTold_ = true;
                emit problem(tr("The beer tally in %1 cannot be read: %2. It is left as it is, "
                                "and the games of this session are kept beside it until it can "
                                "be read.")
                                 .arg(QDir::toNativeSeparators(filePath()), why));
            }
            keepWaiting();
            return;
        case ReadResult::Refused:
        case ReadResult::Newer:
            if (!setAside(filePath(), result == ReadResult::Newer)) {
                blocked_ = true;
                onDisk_.clear();
                return;
            }
            names.clear();
            break;
    }
    onDisk_ = names;

    // The games that waited for the lock go in with this run's. A file
    // written after this look waits for the next write.
    Waiting waiting;
    QStringList added;
    for (const QString& path : waitingFiles()) {
        Waiting more;
        switch (const ReadResult result = readFile(path, more.names, &more.reset)) {
            case ReadResult::Read:
                then(waiting, more);
                added << path;
                break;
            case ReadResult::Missing:
                break;
            case ReadResult::Unreadable:
            case ReadResult::Refused:
            case ReadResult::Newer:
                // Never written over: moved aside like a damaged tally.
                setAside(path, result == ReadResult::Newer);
                break;
        }
    }
    waiting_ = waiting;
    if (pending_.empty() && added.isEmpty()) return;

    apply(names, waiting);
    for (const Event& event : pending_) apply(names, event);
    if (!writeFile(names, why)) {
        tellFolderProblem(why);
        return;
    }
    for (const QString& path : added) QFile::remove(path);
    onDisk_ = std::move(names);
    waiting_ = {};
    pending_.clear();
}

QStringList BeerTally::waitingFiles() const {
    // Named by the time they were written, so that a reset waits in its
    // place among them.
    const QStringList names = QDir(folder_).entryList({kWaitingPrefix + QStringLiteral("*.json")},
                                                      QDir::Files | QDir::Hidden, QDir::Name);
    QStringList paths;
    for (const QString& name : names) paths << folder_ + QLatin1Char('/') + name;
    return paths;
}

BeerTally::Waiting BeerTally::peekWaiting() const {
    // Without the lock, like the tally: each is written whole, once.
    Waiting waiting;
    for (const QString& path : waitingFiles()) {
        Waiting more;
        if (readFile(path, more.names, &more.reset) == ReadResult::Read) then(waiting, more);
    }
    return waiting;
}

void BeerTally::keepWaiting() {
    if (pending_.empty()) {
        waiting_ = peekWaiting();
        return;
    }
    // A file of this instance's own, written once and never changed, so
    // that no lock is needed: the instance that next holds the tally's lock
    // adds it and removes it.
    Waiting mine;
    for (const Event& event : pending_) apply(mine, event);
    const QString stamp = QStringLiteral("%1-%2")
                              .arg(QDateTime::currentMSecsSinceEpoch(), 14, 10, QLatin1Char('0'))
                              .arg(QCoreApplication::applicationPid());
    QString path;
    for (int n = 0; path.isEmpty() || QFileInfo::exists(path); ++n)
        path = folder_ + QLatin1Char('/') + kWaitingPrefix + stamp + QLatin1Char('-') +
               QString::number(n) + QStringLiteral(".json");
    QString why;
    if (!writeFile(path, kWaitingFormat, mine, why)) {
        tellFolderProblem(why);
        return;
    }
    pending_.clear();
    waiting_ = peekWaiting();
}

BeerTally::ReadResult BeerTally::readFile(const QString& path, Names& names, bool* reset,
                                          QString* why) const {
    names.clear();
    QFile file(path);
    if (!file.exists()) return ReadResult::Missing;
    // A file that may not be opened (another user's) is not a damaged one;
    // a folder in its place is no tally at all.
    if (!file.open(QIODevice::ReadOnly)) {
        if (QFileInfo(path).isDir()) return ReadResult::Refused;
        if (why != nullptr) *why = file.errorString();
        return ReadResult::Unreadable;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return ReadResult::Refused;

    QJsonObject top;
    const keptfile::Version version = keptfile::readTop(bytes, kVersion, top);
    if (version == keptfile::Version::Newer) return ReadResult::Newer;
    if (version == keptfile::Version::Refused) return ReadResult::Refused;
    // The waiting file says besides whether the tally was reset before its
    // games.
    if (reset != nullptr) {
        if (!hasExactlyKeys(top, {kFormatKey, kVersionKey, kResetKey, kPlayersKey}) ||
            top.value(kFormatKey) != QJsonValue(kWaitingFormat) || !top.value(kResetKey).isBool() ||
            !top.value(kPlayersKey).isArray()) {
            return ReadResult::Refused;
        }
        *reset = top.value(kResetKey).toBool();
    } else if (!hasExactlyKeys(top, {kFormatKey, kVersionKey, kPlayersKey}) ||
               top.value(kFormatKey) != QJsonValue(kFormat) || !top.value(kPlayersKey).isArray()) {
        return ReadResult::Refused;
    }

    Names read;
    std::set<QString> storedNames;
    const QJsonArray players = top.value(kPlayersKey).toArray();
    for (const QJsonValue value : players) {
        if (!value.isObject()) return ReadResult::Refused;
        const QJsonObject player = value.toObject();
        if (!hasExactlyKeys(player, {kNameKey, kGamesPlayedKey, kGamesLostKey, kHandsPlayedKey,
                                     kPenaltyPointsKey}) ||
            !player.value(kNameKey).isString()) {
            return ReadResult::Refused;
        }
        const QString stored = player.value(kNameKey).toString();
        const auto gamesPlayed = count(player.value(kGamesPlayedKey));
        const auto gamesLost = count(player.value(kGamesLostKey));
        const auto handsPlayed = count(player.value(kHandsPlayedKey));
        const auto penaltyPoints = count(player.value(kPenaltyPointsKey));
        if (stored.isEmpty() || keptName(stored).size() < stored.trimmed().size() ||
            !storedNames.insert(stored).second || !gamesPlayed || !gamesLost || !handsPlayed ||
            !penaltyPoints || *gamesLost > *gamesPlayed) {
            return ReadResult::Refused;
        }
        // Kept before names lost their blanks: " Ann" is Ann; a name of
        // blanks alone stays as it was.
        const QString name = keptName(stored).isEmpty() ? stored : keptName(stored);
        add(read[name], Counts{*gamesPlayed, *gamesLost, *handsPlayed, *penaltyPoints});
    }
    if (reset == nullptr && read.count(computerKey()) == 0) adoptComputerRows(read);
    names = std::move(read);
    return ReadResult::Read;
}

bool BeerTally::writeFile(const Names& names, QString& why) const {
    // With the computer's key row, empty or not: see adoptComputerRows.
    Waiting contents{false, names};
    contents.names[computerKey()];
    return writeFile(filePath(), kFormat, contents, why, false);
}

bool BeerTally::writeFile(const QString& path, const QString& format, const Waiting& contents,
                          QString& why, bool withReset) const {
    const Names& names = contents.names;
    QJsonArray players;
    for (const auto& [name, counts] : names) {
        players.append(QJsonObject{
            {kNameKey, name},
            {kGamesPlayedKey, counts.gamesPlayed},
            {kGamesLostKey, counts.gamesLost},
            {kHandsPlayedKey, counts.handsPlayed},
            {kPenaltyPointsKey, counts.penaltyPoints},
        });
    }
    QJsonObject top{{kFormatKey, format}, {kVersionKey, kVersion}, {kPlayersKey, players}};
    if (withReset) top.insert(kResetKey, contents.reset);

    const auto failed =
        keptfile::writeWhole(path, QJsonDocument(top).toJson(QJsonDocument::Indented));
    if (!failed) return true;
    why = failed->shortWrite ? tr("The file %1 could not be written whole; the disk may be full.")
                                   .arg(QDir::toNativeSeparators(path))
                             : tr("The file %1 cannot be written: %2.")
                                   .arg(QDir::toNativeSeparators(path), failed->error);
    return false;
}

bool BeerTally::setAside(const QString& path, bool newerVersion) {
    const auto aside =
        keptfile::setAside(path, newerVersion ? keptfile::Aside::Newer : keptfile::Aside::Damaged);
    const QString file = QDir::toNativeSeparators(path);
    if (path != filePath()) {
        if (!aside) {
            tellFolderProblem(tr("The games not yet added to it, in %1, cannot be read or set "
                                 "aside.")
                                  .arg(file));
            return false;
        }
        emit problem(tr("The games not yet added to the beer tally, in %1, cannot be read. "
                        "They have been kept as %2.")
                         .arg(file, QDir::toNativeSeparators(*aside)));
        return true;
    }
    if (!aside) {
        emit problem(tr("The beer tally in %1 cannot be read, and it cannot be set aside either, "
                        "so it is left as it is. The games of this session are counted until "
                        "the program ends.")
                         .arg(file));
        return false;
    }
    const QString reason = newerVersion ? tr("The beer tally in %1 was written by a newer version "
                                             "of Tovlets.")
                                        : tr("The beer tally in %1 is damaged and cannot be read.");
    emit problem(reason.arg(file) + QLatin1Char(' ') +
                 tr("It has been kept as %1, and a new tally has been started.")
                     .arg(QDir::toNativeSeparators(*aside)));
    return true;
}

void BeerTally::tellFolderProblem(const QString& why) {
    if (folderProblemTold_) return;
    folderProblemTold_ = true;
    emit problem(tr("The beer tally cannot be saved. %1 The games of this session are counted "
                    "until the program ends.")
                     .arg(why));
}

}  // namespace tovlets::ui
