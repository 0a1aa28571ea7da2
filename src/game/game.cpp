// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/game.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>

#include "game/odds.h"

namespace tovlets {

namespace {
constexpr int kPositions = Table::kPositions;
constexpr int kSeats = Table::kSeats;
}  // namespace

// Counts the game's routines on the call stack. Work that was posted while
// any of them ran is posted again once the outermost one has returned, so it
// really starts from the main loop and the stack never grows hand by hand.
class Game::NestingGuard {
public:
    explicit NestingGuard(Game& game) : game_(game) { ++game_.depth_; }
    ~NestingGuard() {
        if (--game_.depth_ != 0) return;
        auto steps = std::exchange(game_.deferred_, {});
        for (auto& step : steps) game_.platform_.post(std::move(step));
        game_.platform_.rulesReturned();
    }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;

private:
    Game& game_;
};

// Marks a deal, the computer's hand or the implosion as running.
class Game::StepGuard {
public:
    explicit StepGuard(Game& game) : game_(game) { ++game_.runningSteps_; }
    ~StepGuard() { --game_.runningSteps_; }
    StepGuard(const StepGuard&) = delete;
    StepGuard& operator=(const StepGuard&) = delete;

private:
    Game& game_;
};

// ---------------------------------------------------------------- dealing

void Game::deal() {
    NestingGuard nesting(*this);
    StepGuard step(*this);
    if (platform_.quitRequested()) return;  // the program is ending: no new hand

    ++handsDealt_;
    unsettled_ = true;
    gameOver = false;
    if (resumeTurn_) {
        resumeTurn_ = false;
        if (!table_.computerPlays() && currentSeat == 0) currentSeat = 1;
    } else {
        currentSeat = seatAfter(currentSeat);
    }
    flipped_.clear();

    table_.setSeatShown(0, table_.computerPlays());

    table_.setFirstFlip(true);
    for (int p = 1; p <= kPositions; ++p) table_.setDiskShown(p, false);
    for (int p = 1; p <= kPositions; ++p) table_.setRevealed(p, false);
    for (int p = 1; p <= kPositions; ++p) table_.setDiskState(p, DiskState::Dealt);
    handTotal = 0;
    table_.setStatus({StatusKind::Randomizing});
    shuffleValues();
    table_.setStatus({StatusKind::Dealing});
    for (int p = 1; p <= kPositions; ++p) {
        platform_.beep();
        platform_.processEvents();
        table_.setDiskShown(p, true);
    }
    platform_.beep();
    for (int p = 1; p <= kPositions; ++p) {
        table_.setDiskValue(p, dealtValues.at(static_cast<std::size_t>(p)));
    }
    for (int p = 1; p <= kPositions; ++p) table_.setMood(p, Mood::Smiling);
    for (int p = 1; p <= kPositions; ++p) table_.setFaceShown(p, true);

    tellHandAs(currentSeat);
    table_.setStatus({StatusKind::Turn, currentSeat});
    unsettled_ = false;
    keepGame();
    if (currentSeat == 0) playComputerHand();
}

void Game::tellHandAs(int seat) {
    const Seat& s = table_.seat(seat);
    table_.setHandSeat({seat, s.name, s.named});
}

std::int16_t Game::seatAfter(int seat) const {
    int next = seat + 1;
    if (next > seatsInRotation - 1) next = 0;
    if (!table_.computerPlays() && next == 0) next = 1;
    return static_cast<std::int16_t>(next);
}

void Game::shuffleValues() {
    NestingGuard nesting(*this);
    std::int16_t sum = 0;
    dealtValues.fill(0);
    platform_.reseed();
    std::int16_t j = 1;
    while (j < 5) {
        const std::string r = std::to_string(platform_.randomBelow(32767));
        // The fourth digit from the left: units of a four-digit draw, tens of
        // a five-digit one.
        const std::int16_t v = r.size() >= 4 && std::isdigit(static_cast<unsigned char>(r[3]))
                                   ? static_cast<std::int16_t>(r[3] - '0')
                                   : std::int16_t{0};
        platform_.processEvents();
        if (v < 1 || v > 5) continue;
        const auto begin = dealtValues.begin() + 1;
        if (std::find(begin, begin + (j - 1), v) != begin + (j - 1)) continue;
        dealtValues.at(static_cast<std::size_t>(j)) = v;
        sum = static_cast<std::int16_t>(sum + v);
        ++j;
    }
    dealtValues[5] = static_cast<std::int16_t>(15 - sum);
}

// ---------------------------------------------------------------- flipping

void Game::flip(int position) {
    if (position < 1 || position > kPositions) return;
    NestingGuard nesting(*this);
    const int n = position;
    // Read before the pump below, which may deal the disk a new value.
    const auto v = static_cast<std::int16_t>(table_.disk(n).value);

    // A hidden disk is not on the table: after the game's end, or while a
    // deal lays it out.
    if (table_.disk(n).revealed || !table_.disk(n).shown) return;
    const unsigned hand = handsDealt_;
    if (table_.firstFlip()) {
        table_.setFirstFlip(false);
        table_.setDiskShape(n, DiskShape::Ellipse);
        platform_.processEvents();
        busyWait(50);
        table_.setDiskShape(n, DiskShape::Circle);
    } else {
        table_.setDiskShape(n, DiskShape::Ellipse);
        platform_.processEvents();
        table_.setDiskShown(n, false);
        busyWait(50);
        table_.setDiskShown(n, true);
        table_.setDiskShape(n, DiskShape::Circle);
        // Judged by the state the disk has after the pump above, in which a
        // nested flip may have changed it.
        if (table_.disk(n).state != DiskState::Eligible) return;
    }
    // Play pressed during the pump has dealt a new hand: this flip and its
    // value belong to the hand that is gone, and would score it twice.
    if (handsDealt_ != hand) return;
    table_.setRevealed(n, true);
    flipped_.push_back(n);
    handTotal = static_cast<std::int16_t>(handTotal + v);
    markEligible(v);
    if (!revealIfHandOver()) {
        // The computer's hand is dealt again on resuming: its flips change
        // nothing a resume restores.
        if (currentSeat != 0) keepGame();
        return;
    }
    scoreHand();
}

void Game::markEligible(std::int16_t value) {
    if (value < 1 || value > 5) return;
    for (int p = 1; p <= kPositions; ++p) {
        const bool candidate = p == value || p == 6 - value;
        const bool hidden = !table_.disk(p).revealed;
        table_.setDiskState(p, candidate && hidden ? DiskState::Eligible : DiskState::Ineligible);
    }
}

void Game::busyWait(std::int32_t ms) {
    if (ms <= 0) return;
    const std::uint32_t start = platform_.elapsedMs();
    std::uint32_t now = start;
    // The difference modulo 2^32, read as signed, survives the counter's wrap.
    while (static_cast<std::int32_t>(now - start) < ms) now = platform_.elapsedMs();
}

// ---------------------------------------------------------------- end of hand

bool Game::revealIfHandOver() {
    int eligible = 0;
    int ineligible = 0;
    for (int p = 1; p <= kPositions; ++p) {
        if (table_.disk(p).state == DiskState::Eligible) ++eligible;
        if (table_.disk(p).state == DiskState::Ineligible) ++ineligible;
    }
    int hidden = 0;
    if (eligible == 1) {
        for (int p = 1; p <= kPositions; ++p) {
            if (!table_.disk(p).revealed) ++hidden;
        }
    }
    // The one eligible disk is the last one hidden: the hand is won whole.
    if (eligible == 1 && hidden == 1) {
        if (currentSeat == 0) computerHandOver = true;
        handTotal = 15;
        revealLastNumber();
        return true;
    }
    if (ineligible == kPositions) {
        revealMissedNumbers();
        if (currentSeat == 0) computerHandOver = true;
        return true;
    }
    return false;
}

void Game::revealLastNumber() {
    for (int p = 1; p <= kPositions; ++p) {
        if (table_.disk(p).revealed) continue;
        table_.setDiskState(p, DiskState::Ineligible);
        table_.setRevealed(p, true);
    }
}

void Game::revealMissedNumbers() {
    for (int p = 1; p <= kPositions; ++p) {
        if (table_.disk(p).revealed) continue;
        table_.setDiskState(p, DiskState::Missed);
        table_.setRevealed(p, true);
        table_.setMood(p, Mood::Frowning);
    }
}

void Game::scoreHand() {
    const int seat = currentSeat;
    // A new game was asked for mid-hand and then not started: the numbers are
    // shown, but there is no seat to tell, score or deal to.
    if (seat < 0 || seat >= kSeats) return;

    const auto points = static_cast<std::int16_t>(15 - handTotal);
    const auto keptBefore = keepScoredHand(seat, points);
    unsettled_ = true;
    platform_.tell(Message::handOver(seat, points));
    table_.addScore(seat, points);
    platform_.handEnded(seat, points);
    updateTotal(seat);
    unsettled_ = false;
    // Told again only where the box's time changed it (a new limit, say).
    const bool keptAlready = keptBefore && *keptBefore == snapshot();
    if (!gameOver) {
        if (!keptAlready) keepGame();
        postDeal();
        return;
    }
    platform_.gameEnded(seat);
    if (!keptAlready) keepGame();  // a game that ended leaves nothing to resume
    platform_.beep();
    platform_.tell({Message::Subject::GameOver, seat});
    table_.setStatus({StatusKind::GameOver});
    for (int p = 1; p <= kPositions; ++p) table_.setRevealed(p, false);
    for (int p = 1; p <= kPositions; ++p) table_.setFaceShown(p, false);
    currentSeat = -1;
    implodeDisks();
}

void Game::updateTotal(int seat) {
    std::int32_t sum = 0;
    for (const int score : table_.seat(seat).scores) sum += score;
    table_.setTotal(seat, sum);
    if (sum >= limit_) gameOver = true;
}

void Game::implodeDisks() {
    NestingGuard nesting(*this);
    StepGuard step(*this);
    const int h = table_.disk(1).height;
    const int w = table_.disk(1).width;
    // Disk 1 leads; each of the others takes 30 pixels less than it has now.
    // Width first, then height: the window shows each step of the shrinking.
    while (table_.disk(1).width > 3) {
        table_.setDiskWidth(1, table_.disk(1).width - 30);
        table_.setDiskHeight(1, table_.disk(1).height - 30);
        platform_.processEvents();
        for (int p = 2; p <= kPositions; ++p) {
            table_.setDiskWidth(p, table_.disk(1).width - 30);
            table_.setDiskHeight(p, table_.disk(1).height - 30);
            platform_.processEvents();
        }
        busyWait(20);
    }
    for (int p = 1; p <= kPositions; ++p) table_.setDiskShown(p, false);
    for (int p = 1; p <= kPositions; ++p) {
        table_.setDiskHeight(p, h);
        table_.setDiskWidth(p, w);
    }
}

void Game::postDeal() {
    const unsigned token = ++dealToken_;
    platform_.post([this, token] { runPostedDeal(token); });
}

void Game::runPostedDeal(unsigned token) {
    // Overtaken by a newer game, also by a Play still waiting to start one
    // (it may have been deferred behind this deal), or the program is ending.
    if (token != dealToken_ || playPending_ || platform_.quitRequested()) return;
    if (depth_ > 0) {
        deferred_.push_back([this, token] { runPostedDeal(token); });
        return;
    }
    deal();
}

// ---------------------------------------------------------------- the computer

void Game::chooseComputerOrder() {
    NestingGuard nesting(*this);
    computerOrder.fill(0);
    platform_.reseed();
    std::int16_t count = 1;
    std::int16_t sum = 0;
    while (count < 5) {
        const auto v = static_cast<std::int16_t>(platform_.randomBelow(6));
        table_.setStatus({StatusKind::Computing});
        platform_.processEvents();
        if (v == 0) continue;
        const auto begin = computerOrder.begin() + 1;
        if (count > 1 && std::find(begin, begin + (count - 1), v) != begin + (count - 1)) continue;
        computerOrder.at(static_cast<std::size_t>(count)) = v;
        sum = static_cast<std::int16_t>(sum + v);
        ++count;
    }
    computerOrder[5] = static_cast<std::int16_t>(15 - sum);
}

bool Game::computerMustStop() {
    return currentSeat != 0 || gameOver || platform_.quitRequested();
}

// The opening flip may take any disk: the first of the random order, or the
// shrewd computer's best.
int Game::computerOpening() const {
    const int best = shrewdComputer_ ? handOdds(table_).best() : 0;
    return best != 0 ? best : computerOrder[1];
}

// Whether the computer flips the disk its pass has come to: any eligible one,
// or for the shrewd computer only the best of them; it waits for that one to
// come up in the order.
bool Game::computerTakes(int position) const {
    const Disk& disk = table_.disk(position);
    if (disk.revealed || disk.state != DiskState::Eligible) return false;
    return !shrewdComputer_ || handOdds(table_).best() == position;
}

void Game::playComputerHand() {
    NestingGuard nesting(*this);
    StepGuard step(*this);
    bool firstPass = true;
    computerHandOver = false;
    while (!computerHandOver) {
        if (computerMustStop()) return;
        chooseComputerOrder();
        if (firstPass) {
            firstPass = false;
            if (computerHandOver || computerMustStop()) return;
            flip(computerOpening());
        }
        for (std::size_t i = 1; i <= 5; ++i) {
            if (computerHandOver || computerMustStop()) return;
            table_.setStatus({StatusKind::Guessing});
            platform_.processEvents();
            table_.setStatus({StatusKind::Sleeping});
            platform_.processEvents();
            table_.setStatus({StatusKind::Flipping});
            platform_.processEvents();
            if (computerMustStop()) return;
            const int n = computerOrder.at(i);
            if (computerTakes(n)) {
                flip(n);
                if (computerHandOver) return;
            }
        }
    }
}

// ---------------------------------------------------------------- commands

void Game::initialise(std::int32_t playToValue) {
    playTo = playToValue;
    limit_ = boundedPlayTo(playToValue);
    playToUnreadable_ = false;
    currentSeat = -1;
}

void Game::setPlayTo(std::optional<std::int32_t> playToValue) {
    playToUnreadable_ = !playToValue.has_value();
    if (!playToValue) return;
    playTo = *playToValue;
    // A limit above the highest would never be reached by a game's totals:
    // digits typed into the box to flip disks run it away.
    if (playTo >= kPlayToLowest) limit_ = boundedPlayTo(playTo);
    keepGame();
}

void Game::toggleComputerPlays() {
    table_.setComputerPlays(!table_.computerPlays());
    keepGame();
}

void Game::startGame() {
    NestingGuard nesting(*this);
    ++dealToken_;  // a deal still waiting belongs to the game this one replaces
    currentSeat = -1;
    resumeTurn_ = false;
    // The new game's columns are empty, and so are their totals.
    for (int seat = 0; seat < kSeats; ++seat) table_.clearScores(seat);
    for (int seat = 0; seat < kSeats; ++seat) table_.clearTotal(seat);
    keepGame();  // the game given up leaves nothing to resume
    // Below 1 rather than only 0: a limit of 0 or less would end every game at
    // its first hand. A box that shows no whole number shows no limit at all.
    if (playTo < kPlayToLowest || playToUnreadable_) {
        platform_.tell({Message::Subject::PlayToMissing});
        platform_.focusPlayTo();
        return;
    }
    const auto names = platform_.typedNames();
    const bool anyName =
        std::any_of(names.begin(), names.end(), [](const std::string& s) { return !s.empty(); });
    if (!anyName && !askForPlayers()) return;
    deal();
}

bool Game::askForPlayers() {
    NestingGuard nesting(*this);
    if (!platform_.showPlayersDialog()) return false;
    const auto names = platform_.typedNames();
    for (int n = 1; n <= 5; ++n) {
        table_.setSeatName(n, clipText(names.at(static_cast<std::size_t>(n - 1))));
    }
    for (int seat = 0; seat < kSeats; ++seat) table_.clearScores(seat);
    for (int seat = 0; seat < kSeats; ++seat) table_.setTotal(seat, 0);
    for (int n = 1; n <= 5; ++n) {
        table_.setSeatShown(n, !names.at(static_cast<std::size_t>(n - 1)).empty());
    }
    seatsInRotation = 1;
    for (int n = 1; n <= 5; ++n) {
        if (table_.seat(n).shown) seatsInRotation = static_cast<std::int16_t>(n + 1);
    }
    if (seatsInRotation == 1) {
        table_.setComputerPlays(true);
        platform_.tell({Message::Subject::NoTakers});
    }
    keepGame();
    return true;
}

// ---------------------------------------------------------------- keeping the game

void Game::keepGame() {
    if (unsettled_) return;
    const auto game = snapshot();
    if (game && !isSound(*game)) return;  // never reached: the rules keep only sound games
    platform_.keep(game);
}

std::optional<std::optional<GameSnapshot>> Game::keepScoredHand(int seat, int points) {
    // Kept before the box that tells the hand's end opens: a program ended
    // while it is open comes back with the hand scored once, rather than
    // with its last disk to flip again.
    std::optional<GameSnapshot> game = snapshot();
    if (!game) return std::nullopt;
    SavedSeat& saved = game->seats.at(static_cast<std::size_t>(seat));
    saved.scores.push_back(points);
    std::int32_t sum = 0;
    for (const int score : saved.scores) sum += score;
    saved.total = sum;
    // A hand that ends the game leaves nothing to resume.
    if (sum >= limit_) game.reset();
    if (game && !isSound(*game)) return std::nullopt;  // never reached
    platform_.keep(game);
    return game;
}

std::optional<GameSnapshot> Game::snapshot() const {
    if (currentSeat < 0 || currentSeat >= kSeats || gameOver) return std::nullopt;
    GameSnapshot game;
    for (int seat = 0; seat < kSeats; ++seat) {
        const Seat& s = table_.seat(seat);
        game.seats.at(static_cast<std::size_t>(seat)) = {s.name, s.named, s.shown, s.scores,
                                                         s.total};
    }
    game.computerPlays = table_.computerPlays();
    game.playTo = limit_;
    game.seatsInRotation = seatsInRotation;
    bool handOver = true;
    for (int p = 1; p <= kPositions; ++p) handOver = handOver && table_.disk(p).revealed;
    if (resumeTurn_) {
        game.turn = currentSeat;  // resumed between hands: this seat's deal is due
    } else if (handOver) {
        game.turn = seatAfter(currentSeat);  // its end is scored: the next deal is due
    } else if (currentSeat == 0) {
        game.turn = 0;  // the computer's hand is dealt again
    } else {
        game.turn = currentSeat;
        SavedHand hand;
        for (int p = 1; p <= kPositions; ++p) {
            hand.values.at(static_cast<std::size_t>(p - 1)) = table_.disk(p).value;
        }
        hand.revealed = flipped_;
        game.hand = std::move(hand);
    }
    return game;
}

bool Game::restore(const GameSnapshot& game) {
    if (!isSound(game) || stepRunning() || depth_ > 0) return false;
    for (int seat = 0; seat < kSeats; ++seat) {
        if (table_.seat(seat).named && !game.seats.at(static_cast<std::size_t>(seat)).named) {
            return false;
        }
    }
    NestingGuard nesting(*this);
    ++dealToken_;  // a deal still waiting belongs to the game this one replaces
    ++handsDealt_;
    playPending_ = false;
    playTo = game.playTo;
    limit_ = game.playTo;
    playToUnreadable_ = false;
    seatsInRotation = static_cast<std::int16_t>(game.seatsInRotation);
    gameOver = false;
    computerHandOver = false;
    table_.setComputerPlays(game.computerPlays);
    for (int seat = 0; seat < kSeats; ++seat) {
        const SavedSeat& saved = game.seats.at(static_cast<std::size_t>(seat));
        if (saved.named) table_.setSeatName(seat, saved.name);
        table_.setSeatShown(seat, saved.shown);
        table_.clearScores(seat);
        for (const int score : saved.scores) table_.addScore(seat, score);
        if (saved.total) {
            table_.setTotal(seat, *saved.total);
        } else {
            table_.clearTotal(seat);
        }
    }

    const SavedHand none;
    const SavedHand& hand = game.hand ? *game.hand : none;
    const auto eligible = eligibleAfter(hand);
    for (int p = 1; p <= kPositions; ++p) {
        const auto i = static_cast<std::size_t>(p - 1);
        const bool revealed =
            std::find(hand.revealed.begin(), hand.revealed.end(), p) != hand.revealed.end();
        DiskState state = DiskState::Undealt;
        if (game.hand) {
            state = hand.revealed.empty() ? DiskState::Dealt
                    : eligible.at(i)      ? DiskState::Eligible
                                          : DiskState::Ineligible;
        }
        table_.setDiskValue(p, game.hand ? hand.values.at(i) : p);
        table_.setDiskState(p, state);
        table_.setRevealed(p, revealed);
        table_.setMood(p, Mood::Smiling);
        table_.setFaceShown(p, true);
        table_.setDiskShown(p, true);
        table_.setDiskShape(p, DiskShape::Circle);
        table_.setDiskWidth(p, Table::kDiskWidth);
        table_.setDiskHeight(p, Table::kDiskHeight);
        dealtValues.at(static_cast<std::size_t>(p)) =
            static_cast<std::int16_t>(game.hand ? hand.values.at(i) : 0);
    }
    table_.setFirstFlip(game.hand && hand.revealed.empty());
    flipped_ = hand.revealed;
    handTotal = static_cast<std::int16_t>(tovlets::handTotal(hand));
    currentSeat = static_cast<std::int16_t>(game.turn);
    tellHandAs(currentSeat);
    table_.setStatus({StatusKind::Turn, currentSeat});
    if (game.hand) {
        resumeTurn_ = false;
    } else {
        resumeTurn_ = true;
        postDeal();
    }
    keepGame();
    return true;
}

// ---------------------------------------------------------------- player input

void Game::playerFlip(int position) {
    if (stepRunning() || platform_.quitRequested()) return;
    flip(position);
}

void Game::keyTyped(char key) {
    if (key >= '1' && key <= '5') playerFlip(key - '0');
}

void Game::requestPlay() {
    if (playPending_) return;  // the Play already waiting starts the one game
    if (!stepRunning()) {
        startGame();
        return;
    }
    playPending_ = true;
    platform_.post([this] { runPostedPlay(); });
}

void Game::runPostedPlay() {
    if (platform_.quitRequested()) {
        playPending_ = false;
        return;
    }
    if (depth_ > 0) {
        deferred_.push_back([this] { runPostedPlay(); });
        return;
    }
    playPending_ = false;
    startGame();
}

}  // namespace tovlets
