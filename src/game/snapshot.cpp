// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/snapshot.h"

#include <algorithm>

#include "game/limits.h"
#include "game/table.h"

namespace tovlets {

namespace {

bool validPosition(int p) {
    return p >= 1 && p <= Table::kPositions;
}

int valueAt(const SavedHand& hand, int position) {
    return hand.values.at(static_cast<std::size_t>(position - 1));
}

bool eligibleBy(int value, int position) {
    return position == value || position == 6 - value;
}

bool soundHand(const SavedHand& hand) {
    std::array<bool, 5> seen{};
    for (const int v : hand.values) {
        if (v < 1 || v > 5 || seen.at(static_cast<std::size_t>(v - 1))) return false;
        seen.at(static_cast<std::size_t>(v - 1)) = true;
    }
    if (hand.revealed.size() >= static_cast<std::size_t>(Table::kPositions)) return false;
    std::array<bool, 5> revealed{};
    for (std::size_t i = 0; i < hand.revealed.size(); ++i) {
        const int p = hand.revealed[i];
        if (!validPosition(p) || revealed.at(static_cast<std::size_t>(p - 1))) return false;
        // Every flip after the first takes a disk the number before it made
        // eligible.
        if (i > 0 && !eligibleBy(valueAt(hand, hand.revealed[i - 1]), p)) return false;
        revealed.at(static_cast<std::size_t>(p - 1)) = true;
    }
    if (hand.revealed.empty()) return true;
    // A hand that is over is never at rest: its end is scored at once.
    const auto eligible = eligibleAfter(hand);
    const auto eligibleCount = std::count(eligible.begin(), eligible.end(), true);
    const auto hidden = Table::kPositions - static_cast<int>(hand.revealed.size());
    return eligibleCount > 0 && !(eligibleCount == 1 && hidden == 1);
}

}  // namespace

std::array<bool, 5> eligibleAfter(const SavedHand& hand) {
    std::array<bool, 5> eligible{};
    if (hand.revealed.empty()) return eligible;
    const int v = valueAt(hand, hand.revealed.back());
    for (int p = 1; p <= Table::kPositions; ++p) {
        const bool hidden =
            std::find(hand.revealed.begin(), hand.revealed.end(), p) == hand.revealed.end();
        eligible.at(static_cast<std::size_t>(p - 1)) = hidden && eligibleBy(v, p);
    }
    return eligible;
}

int handTotal(const SavedHand& hand) {
    int sum = 0;
    for (const int p : hand.revealed) sum += valueAt(hand, p);
    return sum;
}

bool isSound(const GameSnapshot& s) {
    if (s.playTo != boundedPlayTo(s.playTo)) return false;
    if (s.seatsInRotation < 0 || s.seatsInRotation > Table::kSeats) return false;
    if (s.turn < 0 || s.turn >= Table::kSeats) return false;
    for (std::size_t seat = 0; seat < s.seats.size(); ++seat) {
        const SavedSeat& saved = s.seats.at(seat);
        // The computer's seat is never named; a name is never longer than
        // the table keeps.
        if (seat == 0 && (saved.named || !saved.name.empty())) return false;
        if (!saved.named && !saved.name.empty()) return false;
        if (clipText(saved.name) != saved.name) return false;
        std::int64_t sum = 0;
        for (const int score : saved.scores) {
            if (score < 0 || score > kMostPenalty) return false;
            sum += score;
        }
        // A total that does not add up, or scores without their total.
        if (saved.total ? *saved.total != sum : !saved.scores.empty()) return false;
    }
    if (s.hand) {
        // The computer's hand is dealt again on resuming; only a human's is kept.
        if (s.turn == 0 || !soundHand(*s.hand)) return false;
    }
    return true;
}

}  // namespace tovlets
