// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of the table: dealing, flipping, the end of a hand, scoring, the
// end of the game and the computer player, plus the commands that start and
// steer a game. They read and write the table, and reach the world outside
// only through the platform.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/limits.h"
#include "game/platform.h"
#include "game/snapshot.h"
#include "game/table.h"

namespace tovlets {

class Game {
public:
    Game(Table& table, Platform& platform) : table_(table), platform_(platform) {}
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // ==== The window's door: what the window calls, and all it calls.

    void initialise(std::int32_t playToValue);
    // A change of the play-to box: its whole number, or nothing when the box
    // holds none, which keeps the limit in force and makes Play refuse.
    void setPlayTo(std::optional<std::int32_t> playToValue);
    // The limit a game plays to: the box's value bounded to kPlayToLowest ..
    // kPlayToHighest, as the box bounds it when the focus leaves. A value
    // below the lowest is being typed over and leaves the limit before it.
    std::int32_t limit() const { return limit_; }
    // Play and New Game: at once from the main loop; held back while a step
    // runs and started once everything has returned (several presses meanwhile
    // start one game).
    void requestPlay();
    void changePlayers() { (void)askForPlayers(); }
    void toggleComputerPlays();
    // The shrewd computer flips, at every choice, a disk with the lowest
    // expected penalty (the lower position on a tie); otherwise it flips in
    // its random order. Either way its hand takes the same steps.
    void setShrewdComputer(bool shrewd) { shrewdComputer_ = shrewd; }
    bool shrewdComputer() const { return shrewdComputer_; }
    // Flips asked for by the player are dropped while a deal, the computer's
    // hand or the implosion runs, so only the seat whose hand it is plays it.
    void playerFlip(int position);
    void keyTyped(char key);
    // A deal, the computer's hand or the implosion is running.
    bool stepRunning() const { return runningSteps_ > 0; }
    // How many of the game's routines are active on the call stack now.
    int callDepth() const { return depth_; }
    // The human seat whose hand a player may play now, as the table shows
    // it (its turn on the status line, the game not over), or 0.
    int seatToPlay() const {
        const bool humans = currentSeat >= 1 && !gameOver;
        return humans && table_.status() == Status{StatusKind::Turn, currentSeat} ? currentSeat : 0;
    }

    const Table& table() const { return table_; }

    // The game as a resume would restore it, or nothing when no game is
    // under way. Sound whenever no deal or end of hand is half done.
    std::optional<GameSnapshot> snapshot() const;
    // Sets the table and the game variables to a sound snapshot, announcing
    // every part, on a table whose seats are not named beyond it and while
    // no step runs; else changes nothing and returns false. A human's hand
    // goes on exactly; without one, the turn's hand is dealt from the main
    // loop.
    bool restore(const GameSnapshot& game);

    // ==== Open for the tests: the game variables and the rules' steps. The
    // window only reads the table; the tests set a game up through these and
    // call each step on its own.

    std::int16_t currentSeat = 0;  // -1 no game, 0 computer, 1..5 a human seat
    // Seat 0 and every seat up to the last named one, empty seats included.
    std::int16_t seatsInRotation = 0;
    // The play-to box's whole value as it was last read. The box allows any
    // 32-bit integer while it is being typed into, and a 16-bit copy would
    // turn 65536 into 0; what the game plays to is limit().
    std::int32_t playTo = 0;
    std::int16_t handTotal = 0;
    bool gameOver = false;
    bool computerHandOver = false;
    std::array<std::int16_t, 6> dealtValues{};    // [1..5] by position; [0] unused
    std::array<std::int16_t, 6> computerOrder{};  // positions in the computer's order; [0] unused

    void deal();
    void shuffleValues();
    // The flip of the disk at position 1..5; every route ends here. Other
    // positions flip nothing.
    void flip(int position);
    void markEligible(std::int16_t value);
    // Waits without pumping, so that nothing else runs while a disk is seen
    // mid-flip.
    void busyWait(std::int32_t ms);
    // When no disk may be flipped, or only the last hidden one: shows the
    // numbers the hand leaves and returns true. The hand is scored after.
    bool revealIfHandOver();
    void revealLastNumber();
    void revealMissedNumbers();
    void updateTotal(int seat);
    // The game-over implosion: the disks shrink away and come back.
    void implodeDisks();
    void chooseComputerOrder();
    void playComputerHand();
    void startGame();  // Play, as it runs once it is its turn
    bool askForPlayers();

private:
    class NestingGuard;
    class StepGuard;

    bool computerMustStop();
    // The hand now dealt or resumed is seat's, told under its name as it
    // stands now, even should the players dialog empty it before the end.
    void tellHandAs(int seat);
    // The seat a deal passes the turn to after seat.
    std::int16_t seatAfter(int seat) const;
    // Tells the platform what a resume would restore, unless a deal or the
    // end of a hand is half done (it tells once it is whole).
    void keepGame();
    // Tells the platform the game as it stands once the revealed hand of
    // seat is scored with points, before the hand's end is told; returns
    // what it told, if anything.
    std::optional<std::optional<GameSnapshot>> keepScoredHand(int seat, int points);
    int computerOpening() const;
    bool computerTakes(int position) const;
    // The end of a revealed hand: its message, its score and total, then
    // the next deal or the end of the game.
    void scoreHand();
    void postDeal();
    void runPostedDeal(unsigned token);
    void runPostedPlay();

    Table& table_;
    Platform& platform_;
    int depth_ = 0;
    int runningSteps_ = 0;
    unsigned dealToken_ = 0;   // a posted deal runs only while this is unchanged
    unsigned handsDealt_ = 0;  // deals made; a flip is for the hand it began in
    bool playPending_ = false;
    bool playToUnreadable_ = false;        // the box shows no whole number
    std::int32_t limit_ = kPlayToDefault;  // limit()
    bool unsettled_ = false;               // a deal or the end of a hand is half done
    bool resumeTurn_ = false;              // the next deal is for currentSeat itself
    std::vector<int> flipped_;             // the hand's revealed positions, in order
    bool shrewdComputer_ = false;
    std::vector<std::function<void()>> deferred_;  // posted again at depth 0
};

}  // namespace tovlets
