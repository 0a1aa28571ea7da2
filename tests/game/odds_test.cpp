// SPDX-License-Identifier: GPL-3.0-or-later
// The odds of a hand: positions worked out by hand, every deal of every first
// flip played through the rules, a solver that knows nothing but the rules
// and the deals, the same odds for deals that show the same, and the two
// averages.
#include "game/odds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "table_fixture.h"

namespace tovlets::script {
namespace {

// "3____" (the numbers shown, '_' hidden) and "..Y.." (Y may be flipped).
ShownHand hand(const std::string& shown, const std::string& flippable) {
    ShownHand h;
    for (std::size_t i = 0; i < 5; ++i) {
        h.shown.at(i) = shown.at(i) == '_' ? 0 : shown.at(i) - '0';
        h.flippable.at(i) = flippable.at(i) == 'Y';
    }
    return h;
}

std::string text(const Fraction& f) {
    return f.denominator() == 1
               ? std::to_string(f.numerator())
               : std::to_string(f.numerator()) + "/" + std::to_string(f.denominator());
}

// "3:2 1/2" per disk that may be flipped: position, penalty, clean chance.
std::string text(const HandOdds& odds) {
    std::string out;
    for (const DiskOdds& d : odds) {
        if (!out.empty()) out += ", ";
        out += std::to_string(d.position) + ":" + text(d.penalty) + " " + text(d.clean);
    }
    return out;
}

Fraction add(const Fraction& a, const Fraction& b) {
    return {a.numerator() * b.denominator() + b.numerator() * a.denominator(),
            a.denominator() * b.denominator()};
}
Fraction times(const Fraction& a, std::int64_t numerator, std::int64_t denominator) {
    return {a.numerator() * numerator, a.denominator() * denominator};
}

std::vector<Values> everyDeal() {
    std::vector<Values> deals;
    Values v = {1, 2, 3, 4, 5};
    do {
        deals.push_back(v);
    } while (std::next_permutation(v.begin(), v.end()));
    return deals;
}

TEST(Fraction, KeepsLowestTermsAndComparesByValue) {
    EXPECT_EQ(Fraction(6, 4), Fraction(3, 2));
    EXPECT_EQ(Fraction(3, -6), Fraction(-1, 2));
    EXPECT_EQ(Fraction(0, 7), Fraction());
    EXPECT_EQ(Fraction(360, 120).denominator(), 1);
    EXPECT_LT(Fraction(2, 3), Fraction(3, 4));
    EXPECT_GT(Fraction(12, 5), Fraction(7, 3));
    EXPECT_DOUBLE_EQ(Fraction(12, 5).value(), 2.4);
}

TEST(Odds, PositionsWorkedOutByHand) {
    struct Case {
        const char* what;
        std::string shown, flippable, odds;
    };
    const std::vector<Case> cases = {
        // A 3 at 3 (one deal in five) ends the hand with 12; every other
        // number leaves a choice of two, and the middle is the worst start.
        {"the first flip", "_____", "YYYYY", "1:3 2/5, 2:3 2/5, 3:6 1/5, 4:3 2/5, 5:3 2/5"},
        // 3 revealed at 1: only the middle may follow. Under it 1 and 5 each
        // leave one disk (5) and cost 3 on average; 2 and 4 leave two and cost
        // 4/3 and 2/3: (3 + 3 + 4/3 + 2/3) / 4 = 2. Clean in half the deals.
        {"a 3 in the middle", "3____", "..Y..", "3:2 1/2"},
        // 5, 4 and 1 revealed, 2 and 3 hidden at 3 and 5, only 5 eligible:
        // a 3 under it makes 3 the last eligible disk (no penalty), a 2
        // leaves 3 unflippable (3 points).
        {"the forced last disk", "54_1_", "....Y", "5:3/2 1/2"},
        // 2 and 1 revealed; 5 holds 3, 4 or 5: 3 or 5 end the hand with 9 or
        // 7, a 4 leaves 2 and 4 with 3 and 5 under them, 4 on average.
        {"a forced disk that never ends clean", "2_1__", "....Y", "5:20/3 0"},
        {"two disks after a 2 at 3", "__2__", ".Y.Y.", "2:5 1/4, 4:5 1/4"},
        {"two disks after a 1 at 3", "__1__", "Y...Y", "1:11/2 1/4, 5:11/2 1/4"},
        {"a revealed disk is never flippable", "5____", "Y...Y", "5:9/2 1/4"},
        {"the hand is over", "21435", "YYYYY", ""},
        {"nothing flippable", "2____", ".....", ""},
        {"a number shown twice comes from no deal", "22___", "..YYY", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(text(handOdds(hand(c.shown, c.flippable))), c.odds);
    }
}

TEST(Odds, BestIsTheLowestPenaltyAndTheLowerPositionOnATie) {
    EXPECT_EQ(handOdds(hand("_____", "YYYYY")).best(), 1);
    EXPECT_EQ(handOdds(hand("_____", "..YYY")).best(), 4) << "4 and 5 cost 3, 3 costs 6";
    EXPECT_EQ(handOdds(hand("_____", "..Y..")).best(), 3) << "the only one";
    EXPECT_EQ(handOdds(hand("__1__", "Y...Y")).best(), 1);
    EXPECT_EQ(handOdds(hand("21435", ".....")).best(), 0);
}

TEST_F(TableTest, TableShowsNoOddsBeforeTheDealAndAfterTheHand) {
    EXPECT_TRUE(handOdds(table).empty()) << "undealt";
    dealTo(1, {2, 1, 4, 3, 5});
    EXPECT_EQ(text(handOdds(table)), "1:3 2/5, 2:3 2/5, 3:6 1/5, 4:3 2/5, 5:3 2/5");
    flip(1);  // 2: positions 2 and 4
    EXPECT_EQ(shownHand(table), hand("2____", ".Y.Y."));
    flip(2);  // 1: position 5 (1 is revealed)
    EXPECT_EQ(shownHand(table), hand("21___", "....Y"));
    flip(5);  // 5: nothing hidden at 1 or 5: 4 and 3 missed
    EXPECT_EQ(platform.handsEnded.back().second, 7);
    EXPECT_TRUE(handOdds(table).empty()) << "the hand is over";
}

// Every deal, with each first flip and then always the disk the odds call
// best, played through the rules: the mean of the points they score and the
// share of clean hands are exactly the odds of that first flip.
TEST_F(TableTest, EveryDealOfEveryFirstFlipScoresWhatItsOddsSay) {
    const HandOdds first = handOdds(hand("_____", "YYYYY"));
    for (int q = 1; q <= 5; ++q) {
        SCOPED_TRACE("first flip " + std::to_string(q));
        std::int64_t points = 0;
        std::int64_t clean = 0;
        int hands = 0;
        for (const Values& deal : everyDeal()) {
            table.clearScores(1);
            dealTo(1, deal);
            flip(q);
            for (int flips = 1; platform.handsEnded.empty(); ++flips) {
                ASSERT_LE(flips, 4) << "a hand has at most four flips";
                const int best = handOdds(table).best();
                ASSERT_NE(best, 0) << numbers(table) << ' ' << colours(table);
                flip(best);
            }
            points += platform.handsEnded.back().second;
            clean += platform.handsEnded.back().second == 0 ? 1 : 0;
            ++hands;
        }
        ASSERT_EQ(hands, 120);
        const DiskOdds* odds = first.find(q);
        ASSERT_NE(odds, nullptr);
        EXPECT_EQ(Fraction(points, hands), odds->penalty);
        EXPECT_EQ(Fraction(clean, hands), odds->clean);
    }
}

// The deals split by the number under position q.
std::map<int, std::vector<Values>> byNumberAt(const std::vector<Values>& deals, int q) {
    std::map<int, std::vector<Values>> parts;
    for (const Values& d : deals) parts[d.at(static_cast<std::size_t>(q - 1))].push_back(d);
    return parts;
}

// What the rules let follow once v is revealed: the hidden disks at v and 6 - v.
struct AfterReveal {
    std::vector<int> eligible;
    int hidden = 0;
    // No disk eligible, or the last hidden one: the hand is over.
    bool handOver() const { return eligible.empty() || (eligible.size() == 1 && hidden == 1); }
};
AfterReveal afterReveal(const std::array<bool, 5>& revealed, int v) {
    AfterReveal after;
    for (int p = 1; p <= 5; ++p) {
        if (revealed.at(static_cast<std::size_t>(p - 1))) continue;
        ++after.hidden;
        if (p == v || p == 6 - v) after.eligible.push_back(p);
    }
    return after;
}

// A solver that knows only the rules and the list of deals that agree with
// what is shown. At a choice it tries each disk, splits the deals by the
// number found under it and goes on in each part: the best play is the
// lowest mean over the deals, the random play the mean of the choices.
class DealSolver {
public:
    struct Result {
        Fraction best;
        Fraction random;
    };

    // The hand after `revealed` (position -> number) with `last` revealed
    // last, over `deals`; each disk of `choices` may be flipped.
    Result choose(const std::vector<Values>& deals, const std::array<bool, 5>& revealed,
                  const std::vector<int>& choices) {
        Result r{Fraction(1000, 1), Fraction()};
        for (int q : choices) {
            const Result f = flipOf(deals, revealed, q);
            r.best = std::min(r.best, f.best);
            r.random = add(r.random, f.random);
        }
        r.random = times(r.random, 1, static_cast<std::int64_t>(choices.size()));
        return r;
    }

    Result flipOf(const std::vector<Values>& deals, std::array<bool, 5> revealed, int q) {
        revealed.at(static_cast<std::size_t>(q - 1)) = true;
        Fraction best;
        Fraction random;
        for (const auto& [v, part] : byNumberAt(deals, q)) {
            const AfterReveal after = afterReveal(revealed, v);
            Result r;
            if (after.eligible.empty()) {
                int left = 0;
                for (int p = 1; p <= 5; ++p) {
                    if (!revealed.at(static_cast<std::size_t>(p - 1))) {
                        left += part.front().at(static_cast<std::size_t>(p - 1));
                    }
                }
                r = {Fraction(left, 1), Fraction(left, 1)};
            } else if (after.handOver()) {
                r = {Fraction(), Fraction()};
            } else {
                r = choose(part, revealed, after.eligible);
            }
            // Each part weighs as many deals as it holds.
            const auto share = static_cast<std::int64_t>(part.size());
            const auto all = static_cast<std::int64_t>(deals.size());
            best = add(best, times(r.best, share, all));
            random = add(random, times(r.random, share, all));
        }
        return {best, random};
    }
};

TEST(Odds, AgreeWithASolverOverTheDealsAtEveryTableOfPlay) {
    // Walk every table that play can reach, keeping the deals that agree with it.
    DealSolver solver;
    int tables = 0;
    struct Walk {
        DealSolver& solver;
        int& tables;
        void at(const std::vector<Values>& deals, const std::array<bool, 5>& revealed,
                const std::vector<int>& flippable) {
            ShownHand shown;
            for (std::size_t i = 0; i < 5; ++i) {
                shown.shown.at(i) = revealed.at(i) ? deals.front().at(i) : 0;
            }
            for (int p : flippable) shown.flippable.at(static_cast<std::size_t>(p - 1)) = true;
            const HandOdds odds = handOdds(shown);
            ASSERT_EQ(odds.size(), static_cast<int>(flippable.size()));
            ++tables;
            for (int q : flippable) {
                const DiskOdds* d = odds.find(q);
                ASSERT_NE(d, nullptr);
                EXPECT_EQ(d->penalty, solver.flipOf(deals, revealed, q).best)
                    << "flip " << q << " with " << deals.size() << " deals";
                // Go on with each number that may lie under q.
                std::array<bool, 5> next = revealed;
                next.at(static_cast<std::size_t>(q - 1)) = true;
                for (const auto& [v, part] : byNumberAt(deals, q)) {
                    const AfterReveal after = afterReveal(next, v);
                    if (!after.handOver()) at(part, next, after.eligible);
                }
            }
        }
    } walk{solver, tables};
    walk.at(everyDeal(), {}, {1, 2, 3, 4, 5});
    EXPECT_GT(tables, 100) << "every table of play was reached";
}

// Deals that differ only under hidden disks show the same table; the odds,
// read from the table, must be the same for all of them, whatever lies below.
TEST_F(TableTest, DealsThatShowTheSameGiveTheSameOdds) {
    std::map<std::pair<std::array<int, 5>, std::array<bool, 5>>, std::pair<HandOdds, int>> seen;
    int agreeing = 0;
    for (int choice = 0; choice < 2; ++choice) {  // the lower or the higher of two disks
        for (int q = 1; q <= 5; ++q) {
            for (const Values& deal : everyDeal()) {
                table.clearScores(1);
                dealTo(1, deal);
                flip(q);
                while (platform.handsEnded.empty()) {
                    const ShownHand shown = shownHand(table);
                    const HandOdds odds = handOdds(table);
                    auto [it, fresh] = seen.try_emplace({shown.shown, shown.flippable}, odds, 0);
                    if (!fresh) {
                        ++agreeing;
                        EXPECT_EQ(text(it->second.first), text(odds)) << numbers(table);
                    }
                    ASSERT_FALSE(odds.empty());
                    flip(choice == 0 ? odds.begin()->position : (odds.end() - 1)->position);
                }
            }
        }
    }
    EXPECT_GT(agreeing, 1000) << "many tables were seen under more than one deal";
}

TEST(Odds, AverageHandUnderRandomAndBestPlay) {
    // One first flip in five is the middle: (4 * 3 + 6) / 5.
    EXPECT_EQ(averagePenalty(Play::Random), Fraction(18, 5));
    EXPECT_EQ(averagePenalty(Play::Best), Fraction(3, 1));
    DealSolver solver;
    const DealSolver::Result whole = solver.choose(everyDeal(), {}, {1, 2, 3, 4, 5});
    EXPECT_EQ(whole.random, averagePenalty(Play::Random));
    EXPECT_EQ(whole.best, averagePenalty(Play::Best));
}

}  // namespace
}  // namespace tovlets::script
