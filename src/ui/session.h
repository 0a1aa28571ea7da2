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
#include "net/gamerules.h"
#include "qtplatform.h"
#include "windows/invitedphones.h"
#include "windows/tallypicture.h"

namespace tovlets::net {
class Phones;
}

namespace tovlets::ui {

class BeerTally;

class Session : private InvitedPhones {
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
    // The game on the table as the tally's picture draws it: the running
    // totals of every seat in it, the limit in force and, once the game is
    // over, its loser.
    GameLines gameUnderWay() const;

    // Everything that follows the table: the window's view, and the phones
    // once they are invited. The table announces its changes to these.
    TableObservers& tableObservers() { return observers_; }
    // The phones at the table, loaded at the first invitation (the module
    // tovlets_phones beside the program): nothing of them is loaded or
    // listens before. Null until then, or when the module is refused (not
    // there, of another version, or not loadable), with the refusal told
    // through invitedPhones(); nothing of a refused module stays loaded,
    // and the next invitation tries again.
    net::Phones* phones() const { return phones_.get(); }
    net::Phones* invitePhones();
    // The phones as the invitation window sees them.
    InvitedPhones& invitedPhones() { return *this; }
    // Where the module is looked for: beside the program by default.
    static QString defaultPhonesModule();
    void setPhonesModule(const QString& file) { phonesModule_ = file; }
    // Keeps the game at the rules' save points once it has been claimed.
    SavedGame& savedGame() { return savedGame_; }
    // Writes at once what the saved game and the tally still wait to write.
    void writeKeptFiles();

private:
    PhonesRefusal refusal() const override { return refusal_; }
    QString moduleFile() const override { return phonesModule_; }
    QString loadError() const override { return loadError_; }
    QList<OfferedAddress> addresses() const override;
    bool start(const QString& address, quint16 port) override;
    bool listening() const override;
    quint16 portInUse() const override;
    QString errorString() const override;
    QUrl invitation() const override;
    QImage qrCode(const QString& text) const override;
    bool seatHeld(int seat) const override;
    bool seatConnected(int seat) const override;
    void freeSeat(int seat) override;
    bool seatOpen(int seat) const override;
    void setSeatOpen(int seat, bool open) override;

    // The rules' posted steps run from the main loop while the session lives.
    QObject stepContext_;
    Table table_;
    Options options_;
    QtPlatform platform_;
    Game game_;
    TallyRecorder recorder_;
    TableObservers observers_;
    // What the phones ask of the rules: the game's door.
    net::GameRules rules_{game_};
    // It reads the table and asks the rules for flips: it goes first.
    std::unique_ptr<net::Phones> phones_;
    QString phonesModule_ = defaultPhonesModule();
    PhonesRefusal refusal_ = PhonesRefusal::None;
    QString loadError_;
    // Dies first: what still waits is written while the table stands.
    SavedGame savedGame_;
};

}  // namespace tovlets::ui
