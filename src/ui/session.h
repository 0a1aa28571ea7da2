// SPDX-License-Identifier: GPL-3.0-or-later
// The evening's one owner: the table, the rules and the platform they run
// on, the options and the beer tally. It is built before any window and dies
// after every widget that reads it, so nothing that shows the table ever
// outlives the table.
#pragma once

#include <QObject>

#include "game/game.h"
#include "game/table.h"
#include "kept/options.h"
#include "kept/tallyrecorder.h"
#include "qtplatform.h"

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

private:
    // The rules' posted steps run from the main loop while the session lives.
    QObject stepContext_;
    Table table_;
    Options options_;
    QtPlatform platform_;
    Game game_;
    TallyRecorder recorder_;
};

}  // namespace tovlets::ui
