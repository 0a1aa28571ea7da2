// SPDX-License-Identifier: GPL-3.0-or-later
// A game at rest, as a resume restores it: who sits at the table and their
// scores, the limit, the computer switch, whose turn it is and, when a
// human's hand is under way, that hand exactly. It holds no look of the
// table (colours, faces, animation): all of that follows from it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/limits.h"

namespace tovlets {

struct SavedSeat {
    std::string name;  // as typed; empty for a seat never named
    bool named = false;
    bool shown = true;
    std::vector<int> scores;  // the penalty of each hand played, oldest first
    // The sum of the scores once the seat has one shown; none before.
    std::optional<std::int32_t> total;

    bool operator==(const SavedSeat&) const = default;
};

// A human's hand under way.
struct SavedHand {
    // The number dealt to each position, position 1 first.
    std::array<int, 5> values{};
    // The positions flipped so far, in the order they were revealed; the
    // last one's number says which disks may be flipped next. None: the
    // first flip is still to come.
    std::vector<int> revealed;

    bool operator==(const SavedHand&) const = default;
};

struct GameSnapshot {
    std::array<SavedSeat, 6> seats;
    bool computerPlays = true;
    std::int32_t playTo = kPlayToDefault;
    // Seat 0 and every seat up to the last named one, empty seats included.
    // A game started without the players dialog has none.
    int seatsInRotation = 1;
    // Whose hand is under way (a human's, in hand), or whose hand is dealt
    // first on resuming.
    int turn = 0;
    std::optional<SavedHand> hand;

    bool operator==(const GameSnapshot&) const = default;
};

// A hand's penalty is 0 to 15 points.
inline constexpr int kMostPenalty = 15;

// True when every value is one the rules can reach: names of at most 255
// characters, scores of 0 to 15 and totals that are their sums, a limit
// within its bounds, a turn within the seats, a
// hand whose values are 1 to 5 once each, whose revealed positions are
// distinct, each one eligible when it was flipped, and which is not over.
bool isSound(const GameSnapshot& snapshot);

// The disks the last revealed number makes eligible: positions v and 6 - v
// whose number is still hidden. By position, index 0 for position 1.
std::array<bool, 5> eligibleAfter(const SavedHand& hand);

// The sum of the numbers revealed so far.
int handTotal(const SavedHand& hand);

}  // namespace tovlets
