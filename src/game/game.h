// The rules of the table: dealing, flipping, the end of a hand, scoring, the
// end of the game and the computer player, each under the name the game has
// always used for it, plus the commands that start and steer a game.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform.h"
#include "table.h"

namespace tovlets {

class Game {
public:
    Game(Table& table, Platform& platform) : table_(table), platform_(platform) {}
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // --- game variables (zero until the window is created) ---
    std::int16_t whoseturn = 0;   // -1 no game, 0 computer, 1..5 a human seat
    std::int16_t numplayers = 0;  // seats in the rotation
    // The play-to box's whole value: the box allows any 32-bit integer while
    // it is being typed into, and a 16-bit copy would turn 65536 into 0.
    std::int32_t playto = 0;
    std::int16_t handtotal = 0;
    bool firstflip = false;
    bool gameover = false;
    bool computerdone = false;
    std::array<std::int16_t, 6> randomarray{};   // [1..5]; [0] unused
    std::array<std::int16_t, 6> computerhand{};  // [1..5]; [0] unused

    // --- the rules ---
    void Deal();
    void getrandomarray();
    void tovlet1MouseUp(const Disk& Sender);  // the flip; every route ends here
    void seteligibletovlets(std::int16_t value);
    void sleep(std::int32_t ms);
    bool handover();
    void turnitgray();
    void turnemred();
    void updatetotals(const ScoreList& list, int totalSeat);
    void implodedisks();
    void getcomputerhand();
    void playcomputerhand();

    // --- commands ---
    void FormCreate(std::int32_t playToValue);
    void SpinEdit1Change(std::int32_t playToValue);
    void BitBtn1Click();  // Play, as it runs once it is its turn
    bool setupplayers();
    void ChangePlayers1Click() { (void)setupplayers(); }
    void ComputerPlays1Click() { table_.setComputerPlays(!table_.computerPlays()); }

    // --- input from the player ---
    // Flips asked for by the player are dropped while a deal, the computer's
    // hand or the implosion runs, so only the seat whose hand it is plays it.
    void diskMouseUp(int position);
    void face1Click(std::int32_t tag);
    void FormKeyPress(char key);
    // Play and New Game: at once from the main loop; held back while a step
    // runs and started once everything has returned (several presses meanwhile
    // start one game).
    void requestPlay();

    // A deal, the computer's hand or the implosion is running.
    bool stepRunning() const { return steps_ > 0; }
    // How many of the game's routines are active on the call stack now.
    int callDepth() const { return depth_; }

    const Table& table() const { return table_; }

private:
    class Frame;
    class Step;

    void flipPosition(int position);
    bool computerMustStop();
    void endOfHand();
    void postDeal();
    void runPostedDeal(unsigned token);
    void runPostedPlay();

    Table& table_;
    Platform& platform_;
    int depth_ = 0;
    int steps_ = 0;
    unsigned dealToken_ = 0;  // a posted deal runs only while this is unchanged
    unsigned hands_ = 0;      // deals made; a flip is for the hand it began in
    bool playPending_ = false;
    std::vector<std::function<void()>> deferred_;  // posted again at depth 0
};

}  // namespace tovlets
