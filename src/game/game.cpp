#include "game.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <utility>

namespace tovlets {

namespace {
constexpr int kPositions = Table::kPositions;
constexpr int kSeats = Table::kSeats;

std::string decimal(int value) {
    return std::to_string(value);
}
}  // namespace

// Counts the game's routines on the call stack. Work that was posted while
// any of them ran is posted again once the outermost one has returned, so it
// really starts from the main loop and the stack never grows hand by hand.
class Game::Frame {
public:
    explicit Frame(Game& game) : game_(game) { ++game_.depth_; }
    ~Frame() {
        if (--game_.depth_ == 0 && !game_.deferred_.empty()) {
            auto steps = std::exchange(game_.deferred_, {});
            for (auto& step : steps) game_.platform_.post(std::move(step));
        }
    }
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;

private:
    Game& game_;
};

// Marks a deal, the computer's hand or the implosion as running.
class Game::Step {
public:
    explicit Step(Game& game) : game_(game) { ++game_.steps_; }
    ~Step() { --game_.steps_; }
    Step(const Step&) = delete;
    Step& operator=(const Step&) = delete;

private:
    Game& game_;
};

// ---------------------------------------------------------------- dealing

void Game::Deal() {
    Frame frame(*this);
    Step step(*this);
    if (platform_.terminating()) return;  // the program is ending: no new hand

    ++hands_;
    gameover = false;
    whoseturn = static_cast<std::int16_t>(whoseturn + 1);
    if (whoseturn > numplayers - 1) whoseturn = 0;
    if (!table_.computerPlays() && whoseturn == 0) whoseturn = 1;

    const bool computer = table_.computerPlays();
    table_.setListVisible(0, computer);
    table_.setTotalVisible(0, computer);
    table_.setHeaderVisible(0, computer);

    firstflip = true;
    for (int p = 1; p <= kPositions; ++p) table_.setDiskEnabled(p, true);
    for (int p = 1; p <= kPositions; ++p) table_.setDiskVisible(p, false);
    for (int p = 1; p <= kPositions; ++p) table_.setNumberVisible(p, false);
    for (int p = 1; p <= kPositions; ++p) table_.setDiskColor(p, clGreen);
    handtotal = 0;
    table_.setStatus("Randomizing");
    getrandomarray();
    table_.setStatus("Dealing...");
    for (int p = 1; p <= kPositions; ++p) {
        platform_.beep();
        platform_.processMessages();
        table_.setDiskVisible(p, true);
    }
    platform_.beep();
    for (int p = 1; p <= kPositions; ++p) {
        const std::size_t i = static_cast<std::size_t>(p);
        table_.setNumberTag(p, randomarray.at(i));
        table_.setNumberCaption(p, decimal(table_.numberLabel(p).Tag));
        table_.setDiskTag(p, table_.numberLabel(p).Tag);
    }
    for (int p = 1; p <= kPositions; ++p) table_.setFaceCaption(p, "J");
    for (int p = 1; p <= kPositions; ++p) table_.setFaceVisible(p, true);

    table_.setStatus(shortString("It's " + table_.header(whoseturn).Caption + "'s turn..."));
    if (whoseturn == 0) playcomputerhand();
}

void Game::getrandomarray() {
    Frame frame(*this);
    std::int16_t sum = 0;
    randomarray.fill(0);
    platform_.randomize();
    std::int16_t j = 1;
    while (j < 5) {
        const std::string r = decimal(platform_.random(32767));
        // The fourth digit from the left: units of a four-digit draw, tens of
        // a five-digit one.
        const std::int16_t v = r.size() >= 4 && std::isdigit(static_cast<unsigned char>(r[3]))
                                   ? static_cast<std::int16_t>(r[3] - '0')
                                   : std::int16_t{0};
        platform_.processMessages();
        if (v < 1 || v > 5) continue;
        const auto begin = randomarray.begin() + 1;
        if (std::find(begin, begin + (j - 1), v) != begin + (j - 1)) continue;
        randomarray.at(static_cast<std::size_t>(j)) = v;
        sum = static_cast<std::int16_t>(sum + v);
        ++j;
    }
    randomarray[5] = static_cast<std::int16_t>(15 - sum);
}

// ---------------------------------------------------------------- flipping

void Game::tovlet1MouseUp(const Disk& Sender) {
    Frame frame(*this);
    const auto v = static_cast<std::int16_t>(Sender.Tag);  // the low 16 bits

    std::string name = Sender.Name;
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    int n = 0;
    for (int p = 1; p <= kPositions; ++p) {
        if (name == "tovlet" + decimal(p)) n = p;
    }
    if (n == 0) return;

    if (table_.numberLabel(n).Visible) return;
    const unsigned hand = hands_;
    if (firstflip) {
        firstflip = false;
        table_.setDiskShape(n, TShapeType::stEllipse);
        platform_.processMessages();
        sleep(50);
        table_.setDiskShape(n, TShapeType::stCircle);
    } else {
        table_.setDiskShape(n, TShapeType::stEllipse);
        platform_.processMessages();
        table_.setDiskVisible(n, false);
        sleep(50);
        table_.setDiskVisible(n, true);
        table_.setDiskShape(n, TShapeType::stCircle);
        // Judged by the colour the disk has after the pump above.
        if (table_.tovlet(n).Color != clYellow) return;
    }
    // Play pressed during the pump has dealt a new hand: this flip and its
    // value belong to the hand that is gone, and would score it twice.
    if (hands_ != hand) return;
    table_.setNumberVisible(n, true);
    handtotal = static_cast<std::int16_t>(handtotal + v);
    seteligibletovlets(v);
    if (!handover()) return;
    endOfHand();
}

void Game::seteligibletovlets(std::int16_t value) {
    if (value < 1 || value > 5) return;
    for (int p = 1; p <= kPositions; ++p) {
        const bool candidate = p == value || p == 6 - value;
        const bool hidden = !table_.numberLabel(p).Visible;
        table_.setDiskColor(p, candidate && hidden ? clYellow : clGray);
    }
}

void Game::sleep(std::int32_t ms) {
    if (ms <= 0) return;
    const std::uint32_t start = platform_.tickCount();
    std::uint32_t now = start;
    // The difference modulo 2^32, read as signed, survives the counter's wrap.
    while (static_cast<std::int32_t>(now - start) < ms) now = platform_.tickCount();
}

// ---------------------------------------------------------------- end of hand

bool Game::handover() {
    int yellow = 0;
    int gray = 0;
    for (int p = 1; p <= kPositions; ++p) {
        if (table_.tovlet(p).Color == clYellow) ++yellow;
        if (table_.tovlet(p).Color == clGray) ++gray;
    }
    int hidden = 0;
    if (yellow == 1) {
        for (int p = 1; p <= kPositions; ++p) {
            if (!table_.numberLabel(p).Visible) ++hidden;
        }
    }
    if (yellow == 1 && hidden == 1) {
        if (whoseturn == 0) computerdone = true;
        handtotal = 15;
        turnitgray();
        return true;
    }
    if (gray == kPositions) {
        turnemred();
        if (whoseturn == 0) computerdone = true;
        return true;
    }
    return false;
}

void Game::turnitgray() {
    for (int p = 1; p <= kPositions; ++p) {
        if (table_.numberLabel(p).Visible) continue;
        table_.setDiskColor(p, clGray);
        table_.setNumberVisible(p, true);
    }
}

void Game::turnemred() {
    for (int p = 1; p <= kPositions; ++p) {
        if (table_.numberLabel(p).Visible) continue;
        table_.setDiskColor(p, clRed);
        table_.setNumberVisible(p, true);
        table_.setFaceCaption(p, "L");
    }
}

void Game::endOfHand() {
    const int seat = whoseturn;
    // A new game was asked for mid-hand and then not started: the numbers are
    // shown, but there is no seat to tell, score or deal to.
    if (seat < 0 || seat >= kSeats) return;

    const auto points = static_cast<std::int16_t>(15 - handtotal);
    const std::string text = seat == 0
                                 ? "My hand is over. \rI got " + decimal(points) + " points."
                                 : table_.header(seat).Caption + " your hand is over. \rYou get " +
                                       decimal(points) + " points.";
    platform_.showMessage(MessageKind::Information, shortString(text));
    table_.appendLine(seat, decimal(points));
    updatetotals(table_.scoreList(seat), seat);
    if (!gameover) {
        postDeal();
        return;
    }
    platform_.beep();
    platform_.showMessage(MessageKind::Information, "Game Over YOU BUY THE BEER !");
    table_.setStatus("Game Over");
    for (int p = 1; p <= kPositions; ++p) table_.setNumberVisible(p, false);
    for (int p = 1; p <= kPositions; ++p) table_.setFaceVisible(p, false);
    whoseturn = -1;
    implodedisks();
}

void Game::updatetotals(const ScoreList& list, int totalSeat) {
    const int seat = list.Tag >= 0 && list.Tag < kSeats ? list.Tag : totalSeat;
    // As wide as playto, so that any limit the box allows can be reached.
    std::int32_t sum = 0;
    for (const std::string& line : list.Items) {
        std::int32_t value = 0;
        std::from_chars(line.data(), line.data() + line.size(), value);
        sum += value;
    }
    table_.setTotalCaption(seat, "Total : " + decimal(sum));
    if (sum >= playto) gameover = true;
}

void Game::implodedisks() {
    Frame frame(*this);
    Step step(*this);
    const int h = table_.tovlet(1).Height;
    const int w = table_.tovlet(1).Width;
    while (table_.tovlet(1).Width > 3) {
        table_.setDiskWidth(1, table_.tovlet(1).Width - 30);
        table_.setDiskHeight(1, table_.tovlet(1).Height - 30);
        platform_.processMessages();
        for (int p = 2; p <= kPositions; ++p) {
            table_.setDiskWidth(p, table_.tovlet(1).Width - 30);
            table_.setDiskHeight(p, table_.tovlet(1).Height - 30);
            platform_.processMessages();
        }
        sleep(20);
    }
    for (int p = 1; p <= kPositions; ++p) table_.setDiskVisible(p, false);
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
    if (token != dealToken_ || playPending_ || platform_.terminating()) return;
    if (depth_ > 0) {
        deferred_.push_back([this, token] { runPostedDeal(token); });
        return;
    }
    Deal();
}

// ---------------------------------------------------------------- the computer

void Game::getcomputerhand() {
    Frame frame(*this);
    computerhand.fill(0);
    platform_.randomize();
    std::int16_t count = 1;
    std::int16_t sum = 0;
    while (count < 5) {
        const auto v = static_cast<std::int16_t>(platform_.random(6));
        table_.setStatus("Computing...");
        platform_.processMessages();
        if (v == 0) continue;
        const auto begin = computerhand.begin() + 1;
        if (count > 1 && std::find(begin, begin + (count - 1), v) != begin + (count - 1)) continue;
        computerhand.at(static_cast<std::size_t>(count)) = v;
        sum = static_cast<std::int16_t>(sum + v);
        ++count;
    }
    computerhand[5] = static_cast<std::int16_t>(15 - sum);
}

bool Game::computerMustStop() {
    return whoseturn != 0 || gameover || platform_.terminating();
}

void Game::playcomputerhand() {
    Frame frame(*this);
    Step step(*this);
    bool firstpass = true;
    computerdone = false;
    while (!computerdone) {
        if (computerMustStop()) return;
        getcomputerhand();
        if (firstpass) {
            firstpass = false;
            if (computerdone || computerMustStop()) return;
            flipPosition(computerhand[1]);  // the opening flip may take any disk
        }
        for (std::size_t i = 1; i <= 5; ++i) {
            if (computerdone || computerMustStop()) return;
            table_.setStatus("Guessing...");
            platform_.processMessages();
            table_.setStatus("Sleeping...");
            platform_.processMessages();
            table_.setStatus("Flipping...");
            platform_.processMessages();
            if (computerMustStop()) return;
            const int n = computerhand.at(i);
            if (!table_.numberLabel(n).Visible && table_.tovlet(n).Color == clYellow) {
                flipPosition(n);
                if (computerdone) return;
            }
        }
    }
}

void Game::flipPosition(int position) {
    if (position < 1 || position > kPositions) return;
    tovlet1MouseUp(table_.tovlet(position));
}

// ---------------------------------------------------------------- commands

void Game::FormCreate(std::int32_t playToValue) {
    playto = playToValue;
    whoseturn = -1;
}

void Game::SpinEdit1Change(std::int32_t playToValue) {
    playto = playToValue;
}

void Game::BitBtn1Click() {
    Frame frame(*this);
    ++dealToken_;  // a deal still waiting belongs to the game this one replaces
    whoseturn = -1;
    for (int seat = 0; seat < kSeats; ++seat) table_.clearList(seat);
    // Below 1 rather than only 0: a limit of 0 or less would end every game at
    // its first hand.
    if (playto < 1) {
        platform_.showMessage(MessageKind::Error, "Specify the play to value first.");
        platform_.focusPlayTo();
        return;
    }
    const auto names = platform_.nameBoxes();
    const bool anyName =
        std::any_of(names.begin(), names.end(), [](const std::string& s) { return !s.empty(); });
    if (!anyName && !setupplayers()) return;
    Deal();
}

bool Game::setupplayers() {
    Frame frame(*this);
    if (!platform_.showPlayersDialog()) return false;
    const auto names = platform_.nameBoxes();
    for (int n = 1; n <= 5; ++n) {
        table_.setHeaderCaption(n, shortString(names.at(static_cast<std::size_t>(n - 1))));
    }
    for (int seat = 0; seat < kSeats; ++seat) table_.clearList(seat);
    for (int seat = 0; seat < kSeats; ++seat) table_.setTotalCaption(seat, "Total : 0");
    for (int n = 1; n <= 5; ++n) {
        const bool shown = !names.at(static_cast<std::size_t>(n - 1)).empty();
        table_.setHeaderVisible(n, shown);
        table_.setListVisible(n, shown);
        table_.setTotalVisible(n, shown);
    }
    numplayers = 1;
    for (int n = 1; n <= 5; ++n) {
        if (table_.totalLabel(n).Visible) numplayers = static_cast<std::int16_t>(n + 1);
    }
    if (numplayers == 1) {
        table_.setComputerPlays(true);
        platform_.showMessage(MessageKind::Information, "No Takers... Computer plays alone !");
    }
    return true;
}

// ---------------------------------------------------------------- player input

void Game::diskMouseUp(int position) {
    if (stepRunning() || platform_.terminating()) return;
    flipPosition(position);
}

void Game::face1Click(std::int32_t tag) {
    if (stepRunning() || platform_.terminating()) return;
    if (tag >= 1 && tag <= kPositions) flipPosition(tag);
}

void Game::FormKeyPress(char key) {
    if (key < '1' || key > '5') return;
    if (stepRunning() || platform_.terminating()) return;
    flipPosition(key - '0');
}

void Game::requestPlay() {
    if (playPending_) return;  // the Play already waiting starts the one game
    if (!stepRunning()) {
        BitBtn1Click();
        return;
    }
    playPending_ = true;
    platform_.post([this] { runPostedPlay(); });
}

void Game::runPostedPlay() {
    if (platform_.terminating()) {
        playPending_ = false;
        return;
    }
    if (depth_ > 0) {
        deferred_.push_back([this] { runPostedPlay(); });
        return;
    }
    playPending_ = false;
    BitBtn1Click();
}

}  // namespace tovlets
