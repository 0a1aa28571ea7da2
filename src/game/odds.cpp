// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/odds.h"

#include <bit>
#include <cstddef>

namespace tovlets {

namespace {

constexpr int kPositions = Table::kPositions;
// Every answer under the best play is a whole number of 120ths: with k numbers
// hidden, the flip's answer is the mean over the k numbers that may lie under
// the disk of answers with k - 1 hidden, so its denominator divides k!, and 5!
// is 120.
constexpr int kWhole = 120;

// Sets of positions and of numbers, bit p - 1 for p.
using Set = unsigned;
constexpr Set kAll = 0b11111;
constexpr Set bit(int n) {
    return 1u << (n - 1);
}
constexpr int count(Set set) {
    return std::popcount(set);
}
constexpr int sum(Set numbers) {
    int total = 0;
    for (int n = 1; n <= kPositions; ++n) {
        if ((numbers & bit(n)) != 0) total += n;
    }
    return total;
}
// The hidden disks that revealing v makes eligible: at v and at 6 - v.
constexpr Set eligibleAfter(int v, Set hidden) {
    return (bit(v) | bit(6 - v)) & hidden;
}

// The answer for flipping one disk, in 120ths.
struct Answer {
    int penalty = 0;
    int clean = 0;
};

// One answer for every set of hidden positions, set of hidden numbers (as
// many) and hidden position among them to flip.
constexpr std::size_t slot(Set hidden, Set numbers, int position) {
    return (static_cast<std::size_t>(hidden) * 32 + numbers) * kPositions +
           static_cast<std::size_t>(position - 1);
}
using AnswerTable = std::array<Answer, std::size_t{32} * 32 * kPositions>;

// How the hand goes on once v has been revealed, with the numbers `numbers`
// under the positions `hidden` and the best play from here: over with the
// hidden numbers as its penalty when nothing is eligible; over with no
// penalty when the last hidden disk is the one eligible; else the best flip.
constexpr Answer afterReveal(const AnswerTable& answers, Set hidden, Set numbers, int v) {
    const Set eligible = eligibleAfter(v, hidden);
    if (eligible == 0) return {sum(numbers) * kWhole, numbers == 0 ? kWhole : 0};
    if (count(eligible) == 1 && count(hidden) == 1) return {0, kWhole};
    Answer best{};
    bool found = false;
    for (int q = 1; q <= kPositions; ++q) {
        if ((eligible & bit(q)) == 0) continue;
        const Answer a = answers.at(slot(hidden, numbers, q));
        if (!found || a.penalty < best.penalty) best = a;  // strictly lower: ties keep the lower q
        found = true;
    }
    return best;
}

// Flipping q finds each of the hidden numbers under it equally often.
constexpr Answer flipAnswer(const AnswerTable& answers, Set hidden, Set numbers, int q) {
    Answer total{};
    for (int x = 1; x <= kPositions; ++x) {
        if ((numbers & bit(x)) == 0) continue;
        const Answer a = afterReveal(answers, hidden & ~bit(q), numbers & ~bit(x), x);
        total.penalty += a.penalty;
        total.clean += a.clean;
    }
    const int k = count(numbers);
    // Not a whole number of 120ths: the table would be wrong, and the
    // program does not compile.
    if (total.penalty % k != 0 || total.clean % k != 0) throw "an answer is not whole 120ths";
    return {total.penalty / k, total.clean / k};
}

// Fewer hidden disks first, so that every flip finds the answers it needs.
constexpr AnswerTable buildAnswers() {
    AnswerTable answers{};
    for (int hiddenCount = 1; hiddenCount <= kPositions; ++hiddenCount) {
        for (Set hidden = 0; hidden <= kAll; ++hidden) {
            if (count(hidden) != hiddenCount) continue;
            for (Set numbers = 0; numbers <= kAll; ++numbers) {
                if (count(numbers) != hiddenCount) continue;
                for (int q = 1; q <= kPositions; ++q) {
                    if ((hidden & bit(q)) == 0) continue;
                    answers.at(slot(hidden, numbers, q)) = flipAnswer(answers, hidden, numbers, q);
                }
            }
        }
    }
    return answers;
}

constexpr AnswerTable kAnswers = buildAnswers();

// The random play needs no table: a hand goes at most a few thousand ways.
constexpr Fraction plus(Fraction a, Fraction b) {
    return {a.numerator() * b.denominator() + b.numerator() * a.denominator(),
            a.denominator() * b.denominator()};
}
constexpr Fraction divided(Fraction a, int n) {
    return {a.numerator(), a.denominator() * n};
}

constexpr Fraction randomFlip(Set hidden, Set numbers, int q);

constexpr Fraction randomAfterReveal(Set hidden, Set numbers, int v) {
    const Set eligible = eligibleAfter(v, hidden);
    if (eligible == 0) return {sum(numbers), 1};
    if (count(eligible) == 1 && count(hidden) == 1) return {};
    Fraction total{};
    for (int q = 1; q <= kPositions; ++q) {
        if ((eligible & bit(q)) != 0) total = plus(total, randomFlip(hidden, numbers, q));
    }
    return divided(total, count(eligible));
}

constexpr Fraction randomFlip(Set hidden, Set numbers, int q) {
    Fraction total{};
    for (int x = 1; x <= kPositions; ++x) {
        if ((numbers & bit(x)) == 0) continue;
        total = plus(total, randomAfterReveal(hidden & ~bit(q), numbers & ~bit(x), x));
    }
    return divided(total, count(numbers));
}

constexpr Fraction randomHand() {
    Fraction total{};
    for (int q = 1; q <= kPositions; ++q) total = plus(total, randomFlip(kAll, kAll, q));
    return divided(total, kPositions);
}

constexpr Fraction kRandomHand = randomHand();

}  // namespace

ShownHand shownHand(const Table& table) {
    ShownHand hand;
    for (int p = 1; p <= kPositions; ++p) {
        const Disk& disk = table.disk(p);
        const auto i = static_cast<std::size_t>(p - 1);
        if (disk.revealed) {
            hand.shown.at(i) = static_cast<int>(disk.value);
        } else {
            hand.flippable.at(i) = table.firstFlip() || disk.state == DiskState::Eligible;
        }
    }
    return hand;
}

HandOdds handOdds(const ShownHand& hand) {
    HandOdds odds;
    Set hidden = 0;
    Set numbers = kAll;
    for (int p = 1; p <= kPositions; ++p) {
        const int v = hand.shown.at(static_cast<std::size_t>(p - 1));
        if (v == 0) {
            hidden |= bit(p);
        } else if (v < 1 || v > kPositions || (numbers & bit(v)) == 0) {
            return {};  // no deal shows this
        } else {
            numbers &= ~bit(v);
        }
    }
    for (int p = 1; p <= kPositions; ++p) {
        if (!hand.flippable.at(static_cast<std::size_t>(p - 1)) || (hidden & bit(p)) == 0) {
            continue;
        }
        const Answer a = kAnswers.at(slot(hidden, numbers, p));
        odds.add({p, Fraction(a.penalty, kWhole), Fraction(a.clean, kWhole)});
    }
    return odds;
}

const DiskOdds* HandOdds::find(int position) const {
    for (const DiskOdds& d : *this) {
        if (d.position == position) return &d;
    }
    return nullptr;
}

int HandOdds::best() const {
    const DiskOdds* best = nullptr;
    for (const DiskOdds& d : *this) {
        if (best == nullptr || d.penalty < best->penalty) best = &d;
    }
    return best == nullptr ? 0 : best->position;
}

Fraction averagePenalty(Play play) {
    if (play == Play::Random) return kRandomHand;
    int best = 0;
    for (int q = 1; q <= kPositions; ++q) {
        const int penalty = kAnswers.at(slot(kAll, kAll, q)).penalty;
        if (q == 1 || penalty < best) best = penalty;
    }
    return {best, kWhole};
}

}  // namespace tovlets
