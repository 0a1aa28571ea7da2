// SPDX-License-Identifier: GPL-3.0-or-later
// The game under way, kept between runs so that an interrupted evening
// resumes: one small JSON file beside the beer tally (game.json in the
// desktop's data folder), written whole at every save point the rules name,
// readable by the user alone. The first running copy holds it for the whole
// run; a second copy neither offers nor touches it.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

#include "game/snapshot.h"
#include "kept/keptfile.h"

namespace tovlets::ui {

class SavedGame : public QObject {
    Q_OBJECT

public:
    // The version of the file this program writes and the only one it reads.
    static constexpr int kVersion = 1;
    // A saved game is a few kilobytes; a larger file is not one.
    static constexpr qint64 kLargestFile = qint64{1024} * 1024;

    struct Found {
        GameSnapshot game;
        QDateTime savedAt;  // when it was written, in UTC
    };
    enum class Read { Game, Missing, Refused, Newer };

    // The game in folder/game.json; by default in defaultFolder().
    explicit SavedGame(QObject* parent = nullptr);
    explicit SavedGame(const QString& folder, QObject* parent = nullptr);
    // Writes what still waits to be written.
    ~SavedGame() override;

    // $XDG_DATA_HOME/tovlets, beside the beer tally.
    static QString defaultFolder();
    QString filePath() const;

    // Takes the file for this run; false when another running copy holds it
    // or its folder cannot be made or written (told by problem()), and then
    // nothing is read or written.
    bool claim();
    bool claimed() const { return lock_ != nullptr; }

    // The game the last run left, or nothing. A file that cannot be read, or
    // one of a newer version, is set aside under a dated name and problem()
    // tells the player once.
    std::optional<Found> take();
    // The game as it stands now, or nothing when no game is under way: the
    // file is written (or removed) as every kept file is (keptfile::LaterWrite).
    void keep(const std::optional<GameSnapshot>& game);
    // Writes at once what keep() left waiting.
    void flush();
    // Writes the file whole now; false when it cannot be (told once).
    bool write(const GameSnapshot& game);
    void remove();

    // The file's text, and the strict reading of one: anything it does not
    // fully understand is refused whole.
    static QByteArray encode(const GameSnapshot& game, const QDateTime& savedAt);
    static Read decode(const QByteArray& bytes, Found& found);

signals:
    // Something the player should be told once, in plain text.
    void problem(const QString& text);

private:
    void writeWaiting();
    bool setAside(bool newerVersion);
    void tellWriteProblem(const QString& why);

    QString folder_;
    std::unique_ptr<QLockFile> lock_;
    std::optional<std::optional<GameSnapshot>> waiting_;  // keep()'s latest, not yet written
    keptfile::LaterWrite later_;
    bool blocked_ = false;  // a file that could not be set aside is left alone
    bool writeProblemTold_ = false;
};

}  // namespace tovlets::ui
