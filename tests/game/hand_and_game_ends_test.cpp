// SPDX-License-Identifier: GPL-3.0-or-later
// What the rules tell the platform when a hand ends and when a game is over:
// the seat and its points right after they are scored, the loser once the
// game is over, and nothing for a hand that had no seat.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "table_fixture.h"

namespace tovlets::script {
namespace {

TEST_F(TableTest, HandEndedTellsTheSeatAndThePointsJustScored) {
    struct Case {
        const char* what;
        int seat;
        Values values;
        std::vector<int> flips;  // a human's flips
        Values order;            // the computer's order of positions
        int points;
    };
    const std::vector<Case> cases = {
        {"a human's first flip ends it", 1, {2, 1, 3, 5, 4}, {3}, {}, 12},
        {"a human reveals all", 2, {2, 1, 4, 3, 5}, {3, 2, 5, 1}, {}, 0},
        {"a human misses the 5", 3, {2, 1, 4, 3, 5}, {2, 1, 4, 3}, {}, 5},
        {"the computer's first flip ends it", 0, {2, 1, 3, 5, 4}, {}, {3, 1, 2, 4, 5}, 12},
        {"the computer reveals all", 0, {2, 1, 4, 3, 5}, {}, {3, 2, 5, 1, 4}, 0},
    };
    nameSeats({"Ann", "Bob", "Cy"});
    platform.logEnds = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        table.clearScores(c.seat);
        if (c.seat == 0) {
            dealTo(0, c.values, {c.order});
        } else {
            dealTo(c.seat, c.values);
            for (int p : c.flips) {
                EXPECT_TRUE(platform.handsEnded.empty()) << "before the hand's last flip";
                flip(p);
            }
        }
        const std::string n = std::to_string(c.seat);
        EXPECT_EQ(platform.handsEnded, (std::vector<std::pair<int, int>>{{c.seat, c.points}}));
        EXPECT_TRUE(platform.gamesEnded.empty());
        // After the message and the score, before the total and the next deal.
        const std::string scored = "scores" + n + ".add(" + std::to_string(c.points) + ")";
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(withPrefix(platform.log, {"msg:", "scores", "handEnded", "total", "post"}),
                  (std::vector<std::string>{"msg:" + platform.messages.at(0).second, scored,
                                            "handEnded(" + n + "," + std::to_string(c.points) + ")",
                                            "total" + n + "=" + std::to_string(c.points), "post"}));
    }
}

TEST_F(TableTest, GameEndedTellsTheLoserOnceBeforeTheGameOverBox) {
    nameSeats({"Ann", "Bob"});
    game.seatsInRotation = 3;
    game.setPlayTo(15);
    table.addScore(2, 3);
    dealTo(2, {2, 1, 3, 5, 4});
    platform.logEnds = true;
    platform.forget();

    flip(3);  // Bob scores 12 and reaches 15

    EXPECT_EQ(
        slice(platform.log, "scores2.add(12)", 6),
        (std::vector<std::string>{"scores2.add(12)", "handEnded(2,12)", "total2=15", "gameEnded(2)",
                                  "beep", "msg:Game Over YOU BUY THE BEER !"}));
    EXPECT_EQ(platform.handsEnded, (std::vector<std::pair<int, int>>{{2, 12}}));
    EXPECT_EQ(platform.gamesEnded, std::vector<int>{2});
    platform.runPosted();
    EXPECT_EQ(platform.gamesEnded, std::vector<int>{2}) << "told once";
}

TEST(HandAndGameEnds, AWholeGameTellsEveryHandAndOneLoser) {
    // The computer and two humans play to 30, each hand dealt so that the
    // first flip (position 3, value 3) ends it with 12 points: the computer
    // reaches 36 at its third hand and loses.
    Table table;
    ScriptedPlatform platform(table);
    Game game(table, platform);
    game.initialise(30);
    platform.onDialog = [](std::array<std::string, 5>& names) { names = {"Ann", "Bob"}; };
    platform.dialogAnswers = {true};
    // The computer plays inside its deal, and the deal after its hand runs
    // from the same turn of the main loop: its draws go in with the
    // computer's.
    auto queueHand = [&](int seat) {
        if (seat == 1) return;
        platform.queueDeal({2, 1, 3, 5, 4});
        if (seat != 0) return;
        platform.queueComputerOrder({3, 1, 2, 4, 5});
        platform.queueDeal({2, 1, 3, 5, 4});
    };
    queueHand(0);
    game.requestPlay();  // no names yet: the dialog, then the first deal
    std::vector<std::pair<int, int>> want;
    int seat = 0;
    for (int hand = 0; hand < 9; ++hand) {
        SCOPED_TRACE(hand);
        if (seat != 0) {
            ASSERT_EQ(game.currentSeat, seat);
            ASSERT_TRUE(platform.draws.empty()) << "the hand was dealt as scripted";
            game.playerFlip(3);
        }
        want.emplace_back(seat, 12);
        ASSERT_EQ(platform.handsEnded, want);
        if (!platform.gamesEnded.empty()) break;
        seat = (seat + 1) % 3;
        queueHand(seat);
        platform.runPosted();
    }
    EXPECT_EQ(want.size(), 7u);
    EXPECT_EQ(platform.gamesEnded, std::vector<int>{0});
    for (int s = 0; s < 3; ++s) {
        EXPECT_EQ(table.seat(s).scores.size(), s == 0 ? 3u : 2u) << s;
    }
    EXPECT_EQ(game.currentSeat, -1);
}

TEST_F(TableTest, HandWithNoSeatTellsNothing) {
    nameSeats({"Ann"});
    game.seatsInRotation = 2;
    table.setComputerPlays(false);
    dealTo(1, {2, 1, 3, 5, 4});
    game.setPlayTo(0);
    platform.names = {"Ann"};
    game.requestPlay();  // refused: no seat plays the hand on the table
    ASSERT_EQ(game.currentSeat, -1);

    flip(3);

    EXPECT_TRUE(platform.handsEnded.empty());
    EXPECT_TRUE(platform.gamesEnded.empty());
}

}  // namespace
}  // namespace tovlets::script
