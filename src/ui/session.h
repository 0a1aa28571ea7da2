// SPDX-License-Identifier: GPL-3.0-or-later
// The evening's one owner: the table, the rules and the platform they run
// on, the options, the beer tally and the game kept for a resume. It is built before any window and
// dies after every widget that reads it, so nothing that shows the table ever outlives the table.
#pragma once

#include <QObject>
#include <QString>
#include <memory>

#include "game/game.h"
#include "game/table.h"
#include "game/tableobservers.h"
#include "kept/options.h"
#include "kept/savedgame.h"
#include "kept/tallyrecorder.h"
#include "qtplatform.h"

namespace tovlets::net {
class Phones;
}

namespace tovlets::ui {

class BeerTally;

class Session {
public:
    Session();
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    Table& table() { return table_; }
    const Table& table() const { return table_; }
    Game& game() { return game_; }
    const Game& game() const { return game_; }
    QtPlatform& platform() { return platform_; }
    Options& options() { return options_; }
    const Options& options() const { return options_; }
    // Made at its first use: nothing of the tally is read before a hand
    // ends or its window opens.
    BeerTally& beerTally();
    // What records the ends of hands and games into the tally, and hands on
    // what it has to tell once the table is at rest.
    TallyRecorder& tallyRecorder() { return recorder_; }

    // Everything that follows the table: the window's view, and the phones
    // once they are invited. The table announces its changes to these.
    TableObservers& tableObservers() { return observers_; }
    // The phones at the table, loaded at the first invitation (the module
    // tovlets_phones beside the program): nothing of them is loaded or
    // listens before. Null until then, or when the module cannot be loaded,
    // with phonesError() saying why.
    net::Phones* phones() const { return phones_.get(); }
    net::Phones* invitePhones();
    QString phonesError() const { return phonesError_; }
    // Where the module is looked for: beside the program by default.
    static QString defaultPhonesModule();
    // Keeps the game at the rules' save points once it has been claimed.
    SavedGame& savedGame() { return savedGame_; }
    // Writes at once what the saved game and the tally still wait to write.
    void writeKeptFiles();

private:
    // The rules' posted steps run from the main loop while the session lives.
    QObject stepContext_;
    Table table_;
    Options options_;
    QtPlatform platform_;
    Game game_;
    TallyRecorder recorder_;
    TableObservers observers_;
    // It reads the table and asks the rules for flips: it goes first.
    std::unique_ptr<net::Phones> phones_;
    QString phonesError_;
    // Dies first: what still waits is written while the table stands.
    SavedGame savedGame_;
};

}  // namespace tovlets::ui
