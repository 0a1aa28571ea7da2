// SPDX-License-Identifier: GPL-3.0-or-later
// The shrewd computer: it flips the disk with the lowest expected penalty at
// every choice, waiting in its random order for that disk to come up, and
// otherwise takes every step the computer takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "game/odds.h"
#include "table_fixture.h"

namespace tovlets::script {
namespace {

const std::vector<std::string> kPass = {"Guessing...", "Sleeping...", "Flipping..."};

// The positions flipped, in order, from the log: each flip begins with its ellipse.
std::vector<int> flipsIn(const std::vector<std::string>& log) {
    std::vector<int> out;
    for (const std::string& e : log) {
        if (e.size() == 19 && e.rfind("disk", 0) == 0 && e.substr(5) == ".shape=ellipse") {
            out.push_back(e[4] - '0');
        }
    }
    return out;
}

TEST(ShrewdComputer, IsOffUntilSwitchedOn) {
    Table table;
    ScriptedPlatform platform(table);
    Game game(table, platform);
    EXPECT_FALSE(game.shrewdComputer());
    game.setShrewdComputer(true);
    EXPECT_TRUE(game.shrewdComputer());
}

TEST_F(TableTest, ShrewdComputerWaitsInItsOrderForTheBestDisk) {
    nameSeats({"Ann"});
    game.seatsInRotation = 2;
    game.setShrewdComputer(true);
    // It opens at 1, the lowest of the four best first flips, not at 3, the
    // first of its order: 2 there makes 2 and 4 eligible, which cost the
    // same, so it passes over 4 and flips 2 at the end of the pass (1: only 5
    // eligible). The second pass flips 5 at once (5: nothing eligible), which
    // leaves 4 and 3 missed.
    dealTo(0, {2, 1, 4, 3, 5}, {{3, 4, 1, 5, 2}, {5, 4, 3, 2, 1}});

    EXPECT_EQ(flipsIn(platform.log), (std::vector<int>{1, 2, 5}));
    std::vector<std::string> want = {"Randomizing", "Dealing...", "It's Computer's turn..."};
    for (int i = 0; i < 4; ++i) want.emplace_back("Computing...");
    for (int i = 0; i < 5; ++i) want.insert(want.end(), kPass.begin(), kPass.end());
    for (int i = 0; i < 4; ++i) want.emplace_back("Computing...");
    want.insert(want.end(), kPass.begin(), kPass.end());
    EXPECT_EQ(platform.statuses, want);
    EXPECT_EQ(colours(table), "..RR.");
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].second, "My hand is over. \rI got 7 points.");
}

TEST_F(TableTest, ComputerWithoutShrewdnessStillFlipsInItsOrder) {
    nameSeats({"Ann"});
    game.seatsInRotation = 2;
    // The same deal and orders: it opens at 3 (4: 2 and 4 eligible) and
    // flips 4 (3: nothing eligible), the first eligible disk of its pass.
    dealTo(0, {2, 1, 4, 3, 5}, {{3, 4, 1, 5, 2}});

    EXPECT_EQ(flipsIn(platform.log), (std::vector<int>{3, 4}));
    EXPECT_EQ(table.seat(0).scores, std::vector<int>{8});
}

// One hand of the computer on a table of its own, every draw after the
// first order from a generator seeded alike.
struct ComputerHand {
    Table table;
    ScriptedPlatform platform;
    Game game{table, platform};

    ComputerHand(const Values& deal, bool shrewd, std::uint32_t seed) : platform(table, seed) {
        game.initialise(25);
        game.seatsInRotation = 2;
        game.currentSeat = -1;
        table.setSeatName(1, "Ann");
        game.setShrewdComputer(shrewd);
        platform.logChanges = true;
        platform.pumpLimit = 100000;
        platform.tickReadLimit = 1000000;
        platform.queueDeal(deal);
        platform.queueComputerOrder({1, 2, 3, 4, 5});  // the random one opens at 1 too
        game.deal();
    }
};

TEST(ShrewdComputer, TakesTheSameStepsAsTheRandomOneWhenBothFlipAlike) {
    int alike = 0;
    int unlike = 0;
    std::uint32_t seed = 1;
    for (int round = 0; round < 3; ++round) {
        Values deal = {1, 2, 3, 4, 5};
        do {
            ++seed;
            const ComputerHand random(deal, false, seed);
            const ComputerHand shrewd(deal, true, seed);
            ASSERT_EQ(shrewd.platform.handsEnded.size(), 1u);
            if (flipsIn(random.platform.log) != flipsIn(shrewd.platform.log)) {
                ++unlike;
                continue;
            }
            ++alike;
            // Every pump, pause, draw, text, change and message in its place.
            ASSERT_EQ(random.platform.log, shrewd.platform.log);
        } while (std::next_permutation(deal.begin(), deal.end()));
    }
    EXPECT_GT(alike, 100);
    EXPECT_GT(unlike, 10) << "the option changed some hands";
}

TEST(ShrewdComputer, ScoresOverEveryDealExactlyWhatTheBestPlayCosts) {
    for (std::uint32_t seed : {7u, 2025u}) {
        SCOPED_TRACE(seed);
        int points = 0;
        int clean = 0;
        Values deal = {1, 2, 3, 4, 5};
        do {
            const ComputerHand shrewd(deal, true, seed);
            // Whatever its orders, it opens at 1 and every later choice is the best one.
            EXPECT_EQ(flipsIn(shrewd.platform.log).front(), 1);
            points += shrewd.platform.handsEnded.at(0).second;
            clean += shrewd.platform.handsEnded.at(0).second == 0 ? 1 : 0;
        } while (std::next_permutation(deal.begin(), deal.end()));
        const Fraction best = averagePenalty(Play::Best);
        EXPECT_EQ(Fraction(points, 120), best);
        EXPECT_EQ(Fraction(clean, 120),
                  handOdds(ShownHand{{}, {true, true, true, true, true}}).find(1)->clean);
    }
}

}  // namespace
}  // namespace tovlets::script
