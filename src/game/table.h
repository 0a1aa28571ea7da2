// SPDX-License-Identifier: GPL-3.0-or-later
// The table: five disks over the positions 1 to 5, six seats (the computer's
// and five humans'), the status line and whether the computer plays. The
// rules change it only through the setters below, and every change is
// announced at once to the observer (the window), so that the next pump
// shows exactly what the rules have set so far. The rules read it back; it
// is the one copy of the game's state that the window mirrors.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tovlets {

// Where a disk stands in the hand; the window picks a colour for each.
enum class DiskState {
    Undealt,     // no hand has been dealt yet
    Dealt,       // dealt, and no flip has ruled on it yet
    Eligible,    // the last number revealed lets it be flipped
    Ineligible,  // it may not be flipped now
    Missed,      // its number was left hidden at the end of the hand: a penalty
};

// A disk lies round, and is drawn as an ellipse for a moment while it flips.
enum class DiskShape { Circle, Ellipse };

// The face drawn over a disk.
enum class Mood { Smiling, Frowning };

struct Disk {
    // The number dealt to it; before the first deal, its position.
    std::int32_t value = 0;
    DiskState state = DiskState::Undealt;
    bool revealed = false;  // its number is shown
    Mood mood = Mood::Smiling;
    bool faceShown = true;
    // Its look while animated: shown or hidden, its shape, its size.
    bool shown = true;
    DiskShape shape = DiskShape::Circle;
    int width = 0;
    int height = 0;

    bool operator==(const Disk&) const = default;
};

struct Seat {
    // The name typed for it; until it is named, the window shows its default
    // name ("Computer", "Player 2") in the player's language.
    std::string name;
    bool named = false;
    bool shown = true;        // its name, scores and total are on the table
    std::vector<int> scores;  // one per hand played, oldest first
    // The sum of the scores once a game has been set up; none before.
    std::optional<std::int32_t> total;

    bool operator==(const Seat&) const = default;
};

// The seat whose hand is under way (-1: none) and its name as the deal found
// it, named or not as in Seat.
struct HandSeat {
    int seat = -1;
    std::string name;
    bool named = false;

    bool operator==(const HandSeat&) const = default;
};

// What the status line says. The rules name it; the window words it in the
// player's language.
enum class StatusKind {
    GameOver,
    Randomizing,
    Dealing,
    Turn,  // whose turn it is: the seat below
    Computing,
    Guessing,
    Sleeping,
    Flipping,
};

struct Status {
    StatusKind kind = StatusKind::GameOver;
    int seat = 0;  // for Turn

    bool operator==(const Status&) const = default;
};

// What an announced change touched: a disk (index 1..5), a seat (0..5), the
// status line, whether the computer plays or whether the hand's first flip
// is still to come (index 0).
enum class TablePart { Disk, Seat, Status, ComputerPlays, FirstFlip };

class TableObserver {
public:
    virtual ~TableObserver() = default;
    virtual void tableChanged(TablePart part, int index) = 0;
};

// The table's names, and the window's texts made from them, hold at most
// this many characters (code points).
inline constexpr int kTextLimit = 255;
// A UTF-8 text cut at limit characters. The cut falls on a code point
// boundary, so that a long name never ends in half a character.
std::string clipText(std::string text, int limit = kTextLimit);
// The characters (code points) of a UTF-8 text.
int characterCount(const std::string& text);

class Table {
public:
    static constexpr int kPositions = 5;
    static constexpr int kSeats = 6;
    static constexpr int kDiskWidth = 129;
    static constexpr int kDiskHeight = 114;

    Table();  // before the first deal

    void setObserver(TableObserver* observer) { observer_ = observer; }

    // Positions are 1..5, seats 0..5; out-of-range indices are a programming error.
    const Disk& disk(int position) const { return disks_.at(slot(position)); }
    const Seat& seat(int seat) const { return seats_.at(static_cast<std::size_t>(seat)); }
    const Status& status() const { return status_; }
    bool computerPlays() const { return computerPlays_; }
    // The hand's first flip is still to come: it may take any dealt disk.
    bool firstFlip() const { return firstFlip_; }

    void setDiskValue(int position, std::int32_t value);
    void setDiskState(int position, DiskState state);
    void setRevealed(int position, bool revealed);
    void setMood(int position, Mood mood);
    void setFaceShown(int position, bool shown);
    void setDiskShown(int position, bool shown);
    void setDiskShape(int position, DiskShape shape);
    void setDiskWidth(int position, int width);
    void setDiskHeight(int position, int height);

    void setSeatName(int seat, const std::string& name);
    void setSeatShown(int seat, bool shown);
    void clearScores(int seat);
    void addScore(int seat, int score);
    void setTotal(int seat, std::int32_t total);
    // Back to no total, as before the first game.
    void clearTotal(int seat);

    // Set by the rules as a hand is dealt or resumed, just before the status
    // line names its turn, which announces it.
    void setHandSeat(HandSeat hand) { handSeat_ = std::move(hand); }
    const HandSeat& handSeat() const { return handSeat_; }
    // Seat's name as the sentences about its turn and its hand tell it: its
    // own, unless the players dialog has emptied it during the seat's hand;
    // that hand then ends under the name it began with, not under none.
    HandSeat toldName(int seat) const;

    void setStatus(Status status);
    void setComputerPlays(bool plays);
    void setFirstFlip(bool first);

private:
    static std::size_t slot(int position) { return static_cast<std::size_t>(position - 1); }
    Disk& editDisk(int position);
    Seat& editSeat(int seat);
    void changed(TablePart part, int index);

    std::array<Disk, kPositions> disks_;
    std::array<Seat, kSeats> seats_;
    Status status_;
    HandSeat handSeat_;
    bool computerPlays_ = true;
    bool firstFlip_ = false;
    TableObserver* observer_ = nullptr;
};

}  // namespace tovlets
