// SPDX-License-Identifier: GPL-3.0-or-later
// The odds of a hand under way. For each disk that may be flipped now: the
// expected penalty if it is flipped and the best play follows, and the chance
// that the hand then ends with no penalty at all. Both are worked out from
// what the table shows (which numbers are revealed and where, which disks may
// be flipped) over every placement of the hidden numbers that agrees with it,
// each as likely as the deal makes it, so they never give a hidden number
// away. They are exact: every answer under the best play is a whole number of
// 120ths (5!), and the program carries them as fractions read from a table
// that is built once, while the program is compiled.
//
// "The best play" is the one with the lowest expected penalty at every
// choice, the lower position when two disks tie: the shrewd computer's play.
#pragma once

#include <array>
#include <compare>
#include <cstdint>

#include "game/table.h"

namespace tovlets {

// A fraction in lowest terms, its denominator positive.
class Fraction {
public:
    constexpr Fraction() = default;
    constexpr Fraction(std::int64_t numerator, std::int64_t denominator);

    constexpr std::int64_t numerator() const { return numerator_; }
    constexpr std::int64_t denominator() const { return denominator_; }
    constexpr double value() const {
        return static_cast<double>(numerator_) / static_cast<double>(denominator_);
    }

    // In lowest terms, equal fractions have equal parts.
    constexpr bool operator==(const Fraction&) const = default;
    constexpr std::strong_ordering operator<=>(const Fraction& other) const {
        return numerator_ * other.denominator_ <=> other.numerator_ * denominator_;
    }

private:
    std::int64_t numerator_ = 0;
    std::int64_t denominator_ = 1;
};

constexpr Fraction::Fraction(std::int64_t numerator, std::int64_t denominator) {
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    std::int64_t a = numerator < 0 ? -numerator : numerator;
    std::int64_t b = denominator;
    while (b != 0) {
        const std::int64_t r = a % b;
        a = b;
        b = r;
    }
    const std::int64_t divisor = a == 0 ? 1 : a;
    numerator_ = numerator / divisor;
    denominator_ = denominator / divisor;
}

// What the table shows of a hand: the number at each revealed position and
// the disks that may be flipped now. Positions 1..5 are at [0..4].
struct ShownHand {
    std::array<int, Table::kPositions> shown{};  // the revealed number; 0 while hidden
    std::array<bool, Table::kPositions> flippable{};

    bool operator==(const ShownHand&) const = default;
};

// The table as a player sees it. The first flip may take any hidden disk;
// later flips only an eligible one. A hand that is over, or not dealt yet,
// has no disk to flip.
ShownHand shownHand(const Table& table);

struct DiskOdds {
    int position = 0;  // 1..5
    Fraction penalty;  // the expected penalty points of the hand
    Fraction clean;    // the chance that the hand ends with no penalty

    bool operator==(const DiskOdds&) const = default;
};

// The odds of every disk that may be flipped now, lowest position first.
class HandOdds {
public:
    const DiskOdds* begin() const { return disks_.data(); }
    const DiskOdds* end() const { return disks_.data() + count_; }
    int size() const { return count_; }
    bool empty() const { return count_ == 0; }
    // The odds of the disk at position, or nothing when it may not be flipped now.
    const DiskOdds* find(int position) const;
    // The disk with the lowest expected penalty, the lower position on a tie;
    // 0 when no disk may be flipped.
    int best() const;

    void add(const DiskOdds& odds) { disks_.at(static_cast<std::size_t>(count_++)) = odds; }
    bool operator==(const HandOdds&) const = default;

private:
    std::array<DiskOdds, Table::kPositions> disks_{};
    int count_ = 0;
};

// Nothing when what is shown cannot come from a deal (a number revealed twice).
HandOdds handOdds(const ShownHand& hand);
inline HandOdds handOdds(const Table& table) {
    return handOdds(shownHand(table));
}

// How a whole hand is played from its deal.
enum class Play {
    Random,  // at every choice, any of the disks that may be flipped, evenly
    Best,    // at every choice, the disk with the lowest expected penalty
};

// The exact expected penalty of a hand from its deal under play.
Fraction averagePenalty(Play play);

}  // namespace tovlets
