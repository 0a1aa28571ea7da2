// SPDX-License-Identifier: GPL-3.0-or-later
// The beer tally: for every name that has played, the games it took part in,
// the games it lost (and so bought the beer), the hands it played and the
// penalty points those hands brought. It outlives the run in one JSON file in
// the desktop's data folder and is shared by every instance of the program.
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <vector>

namespace tovlets::ui {

class BeerTally : public QObject {
    Q_OBJECT

public:
    // One name's counts. averagePenalty() is 0 before the first hand. The
    // computer's row has computerKey() for its name.
    struct Row {
        QString name;
        qint64 gamesPlayed = 0;
        qint64 gamesLost = 0;
        qint64 handsPlayed = 0;
        qint64 penaltyPoints = 0;
        double averagePenalty() const;
        bool isComputer() const { return name == computerKey(); }
        bool operator==(const Row&) const = default;
    };

    // The version of the file this program writes and the only one it reads.
    static constexpr int kVersion = 1;

    // The tally in folder/tally.json; by default in defaultFolder(). Nothing
    // is read until reload() or the first record, so that problem() can be
    // connected first.
    explicit BeerTally(QObject* parent = nullptr);
    explicit BeerTally(const QString& folder, QObject* parent = nullptr);
    // Writes what could not be written yet, when the file can now be.
    ~BeerTally() override;

    // $XDG_DATA_HOME/tovlets (~/.local/share/tovlets), whatever the
    // application's and organisation's names are.
    static QString defaultFolder();
    // Later, what is recorded waits for flush(), which its owner calls as
    // every kept file the rules change is written (keptfile::LaterWrite);
    // otherwise each record is written before it returns.
    void setWritesLater(bool later);
    void flush();
    QString folder() const { return folder_; }
    QString filePath() const;

    // A hand of name (a player's, or computerKey()) ended with penalty points
    // (0 or more).
    void recordHand(const QString& name, int penalty);
    // A game reached game over: every name in players took part, loser bought
    // the beer. A name listed twice (two seats of one name) counts once.
    void recordGame(const QStringList& players, const QString& loser);
    // Forgets every name.
    void reset();
    // Reads the file again, so that games other instances finished show.
    void reload();

    // Most beers bought first; then more games played; then by name.
    QList<Row> rows() const;
    // False while the tally lives in memory only (the file cannot be written).
    bool isKept() const;

    // The computer's name in the tally, whatever the language: a name no
    // player can have, since a kept name never begins with a blank.
    static QString computerKey();
    // A name as the tally keeps it: without leading and trailing blanks, cut
    // at as many characters as the table holds (kTextLimit); the computer's
    // key as it is.
    static QString keptName(const QString& name);

signals:
    // Something the player should be told once, in plain text: a file set
    // aside, or a folder that cannot be written.
    void problem(const QString& text);
    // The rows have changed.
    void changed();

private:
    struct Counts {
        qint64 gamesPlayed = 0;
        qint64 gamesLost = 0;
        qint64 handsPlayed = 0;
        qint64 penaltyPoints = 0;
    };
    using Names = std::map<QString, Counts>;
    // What happened in this run and is not in the file yet.
    struct Event {
        enum Kind { Hand, Game, Reset } kind = Hand;
        QString name;  // the hand's player, or the game's loser
        int penalty = 0;
        QStringList players;
    };

    // What waits in the waiting file for the tally's lock: counts to add,
    // after a reset or not.
    struct Waiting {
        bool reset = false;
        Names names;
    };

    void record(Event event);
    // Under the lock: re-reads the file, applies the pending events, writes
    // the result. Without the lock or on a failed write the events stay
    // pending, and the rows show them on top of the last file read.
    void sync();
    // With the tally's lock taken by another: this run's events into a
    // waiting file.
    void keepWaiting();
    // The waiting files, oldest first, and what they hold together (read
    // without the lock, for the rows shown).
    QStringList waitingFiles() const;
    Waiting peekWaiting() const;
    enum class ReadResult { Read, Missing, Unreadable, Refused, Newer };
    // The tally at path, or with reset the waiting file; why: for
    // Unreadable, the system's words.
    ReadResult readFile(const QString& path, Names& names, bool* reset = nullptr,
                        QString* why = nullptr) const;
    bool writeFile(const Names& names, QString& why) const;
    bool writeFile(const QString& path, const QString& format, const Waiting& contents,
                   QString& why, bool withReset = true) const;
    bool setAside(const QString& path, bool newerVersion);
    void tellFolderProblem(const QString& why);
    static void apply(Names& names, const Event& event);
    static void apply(Waiting& waiting, const Event& event);
    static void apply(Names& names, const Waiting& waiting);
    static void then(Waiting& first, const Waiting& next);
    static void add(Counts& counts, const Counts& more);
    // An older tally's rows under the computer's header into its key row.
    static void adoptComputerRows(Names& names);

    QString folder_;
    Names onDisk_;                // the file as last read or written
    Waiting waiting_;             // the waiting files as last read or written
    std::vector<Event> pending_;  // this run's events not in the file yet
    bool writesLater_ = false;
    bool waitsForFlush_ = false;  // records made later that no write has tried yet
    bool blocked_ = false;        // a refused file could not be set aside
    bool folderProblemTold_ = false;
    bool unreadableTold_ = false;
};

}  // namespace tovlets::ui
