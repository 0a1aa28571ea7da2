// SPDX-License-Identifier: GPL-3.0-or-later
// The end of a hand: its two endings, the message and the score, the totals,
// the next deal, the end of the game and its implosion.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "table_fixture.h"

namespace tovlets::script {
namespace {

// Drives hands to their end and checks what follows: the remaining numbers are shown, the message
// is given, the score is added, the seat's total is summed and compared with the limit, and then
// either the next deal is posted or the game is closed and the disks implode. Most tests deal
// known values to a chosen seat and make the ending flip, then read the log, the table and the
// messages. The order matters, because the score must be in the list before the total is summed,
// and the total decides which way the game goes. A hand that ends while no seat is current stops
// after showing its numbers.
TEST_F(TableTest, HandEndsGrayOrRedWithItsMessageAndScore) {
    struct Case {
        const char* what;
        int seat;
        std::string name;
        Values values;
        // A shown value v makes positions v and 6 - v eligible while they are hidden, and these
        // flips are chosen by that rule. In the second case 4 allows 2, 1 allows 5, and 5 allows
        // 1.
        std::vector<int> flips;  // a human's flips
        Values order;            // the computer's order of positions
        // One character for each position. In colours, R is a missed disk and a dot an ineligible
        // one; in faces, S smiles and F frowns.
        std::string colours, numbers, faces;
        // The two add up to 15, the sum of the five values.
        int handTotal, points;
        std::string message;
    };
    const std::string longName(240, 'n');
    // Four flips can end either way. With 3, 2, 5, 1 the last shown value is 2, which makes the
    // one hidden disk, 4, eligible: its 3 is counted unflipped and the total goes from 12 to 15.
    // With 2, 1, 4, 3 the last value is 4, whose positions 2 and 4 are both shown, so the hidden 5
    // is missed and costs 5 points.
    const std::vector<Case> cases = {
        {"first flip 3 at position 3",
         1,
         "Ann",
         {2, 1, 3, 5, 4},
         {3},
         {},
         "RR.RR",
         "21354",
         "FFSFF",
         3,
         12,
         "Ann your hand is over. \rYou get 12 points."},
        {"the last number on the one yellow disk",
         1,
         "Ann",
         {2, 1, 4, 3, 5},
         {3, 2, 5, 1},
         {},
         ".....",
         "21435",
         "SSSSS",
         15,
         0,
         "Ann your hand is over. \rYou get 0 points."},
        {"no yellow disk with 5 hidden",
         1,
         "Ann",
         {2, 1, 4, 3, 5},
         {2, 1, 4, 3},
         {},
         "....R",
         "21435",
         "SSSSF",
         10,
         5,
         "Ann your hand is over. \rYou get 5 points."},
        {"a long name",
         1,
         longName,
         {2, 1, 3, 5, 4},
         {3},
         {},
         "RR.RR",
         "21354",
         "FFSFF",
         3,
         12,
         longName + " your hand is over. \rYou get 12 points."},
        {"the computer's first flip 3 at position 3",
         0,
         "",
         {2, 1, 3, 5, 4},
         {},
         {3, 1, 2, 4, 5},
         "RR.RR",
         "21354",
         "FFSFF",
         3,
         12,
         "My hand is over. \rI got 12 points."},
        {"the computer reveals all",
         0,
         "",
         {2, 1, 4, 3, 5},
         {},
         {3, 2, 5, 1, 4},
         ".....",
         "21435",
         "SSSSS",
         15,
         0,
         "My hand is over. \rI got 0 points."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.seat > 0) table.setSeatName(c.seat, c.name);
        // The seat returns in several cases, and the list is expected to hold this hand's score
        // alone.
        table.clearScores(c.seat);
        if (c.seat == 0) {
            // The computer plays its hand inside the deal, so it is over when dealTo returns.
            dealTo(0, c.values, {c.order});
            EXPECT_TRUE(game.computerHandOver);
        } else {
            dealTo(c.seat, c.values);
            for (std::size_t i = 0; i < c.flips.size(); ++i) {
                // Asked before each flip, so a hand that ends too early fails here and not only in
                // its final state.
                EXPECT_TRUE(platform.messages.empty()) << "the hand ended before its last flip";
                flip(c.flips[i]);
            }
        }
        EXPECT_EQ(colours(table), c.colours);
        EXPECT_EQ(numbers(table), c.numbers);
        EXPECT_EQ(faces(table), c.faces);
        EXPECT_EQ(game.handTotal, c.handTotal);
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0].first, MessageKind::Information);
        EXPECT_EQ(platform.messages[0].second, c.message);
        // The same ending is also told as a seat and its points, apart from the worded text.
        EXPECT_EQ(platform.told.at(0), Message::handOver(c.seat, c.points));
        EXPECT_EQ(table.seat(c.seat).scores, std::vector<int>{c.points});
        EXPECT_EQ(table.seat(c.seat).total, c.points);
        EXPECT_FALSE(game.gameOver);
    }
}

TEST(Totals, SumTheSeatsScoresAndEndTheGameAtTheLimit) {
    struct Case {
        int seat;
        std::vector<int> scores;
        int playTo;
        bool gameOverBefore;
        int total;
        bool gameOver;
    };
    // The limit counts as reached when the total equals it: 3 + 0 + 12 = 15 goes on against 16 and
    // ends the game against 15 and 14. A seat without scores gets a total of 0, not an empty one.
    const std::vector<Case> cases = {
        {2, {3, 0, 12}, 16, false, 15, false},
        {2, {3, 0, 12}, 15, false, 15, true},
        {2, {3, 0, 12}, 14, false, 15, true},
        {0, {12}, 25, false, 12, false},
        {5, {}, 1, false, 0, false},
        {1, {4}, 25, true, 4, true},  // only a deal clears it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.total) + " against " + std::to_string(c.playTo));
        Table table;
        ScriptedPlatform platform(table);
        Game game(table, platform);
        game.initialise(c.playTo);
        game.gameOver = c.gameOverBefore;
        for (const int score : c.scores) table.addScore(c.seat, score);

        game.updateTotal(c.seat);

        for (int s = 0; s < 6; ++s) {
            // The other seats keep an empty total, so the call must touch the given seat alone.
            EXPECT_EQ(table.seat(s).total, s == c.seat ? std::optional<int>(c.total) : std::nullopt)
                << s;
        }
        EXPECT_EQ(game.gameOver, c.gameOver);
    }
}

TEST_F(TableTest, OnlyTheSeatJustScoredIsComparedWithTheLimit) {
    nameSeats({"Ann", "Bob"});
    game.seatsInRotation = 3;
    table.setComputerPlays(false);
    game.setPlayTo(15);
    // The score goes in without updateTotal, so Ann's 20 has not been compared with 15 yet. Bob's
    // hand must not bring that about.
    table.addScore(1, 20);  // Ann is over the limit already
    dealTo(2, {2, 1, 3, 5, 4});

    flip(3);  // Bob scores 12

    EXPECT_EQ(table.seat(2).total, 12);
    EXPECT_FALSE(game.gameOver);
    EXPECT_EQ(platform.pendingPosts(), 1u) << "the next deal";
}

TEST_F(TableTest, TotalReachingTheLimitExactlyEndsTheGame) {
    nameSeats({"Ann", "Bob"});
    game.seatsInRotation = 3;
    game.setPlayTo(15);
    // The 3 already there and the 12 of this hand make exactly 15.
    table.addScore(2, 3);
    dealTo(2, {2, 1, 3, 5, 4});
    // -2 stands for not seen yet, since -1 is itself a value that currentSeat takes.
    int seatAtGameOverBox = -2;
    int seatWhileShrinking = -2;
    bool gameOverShown = false;
    platform.onMessage = [&](MessageKind, const std::string& text) {
        if (text != "Game Over YOU BUY THE BEER !") return;
        seatAtGameOverBox = game.currentSeat;
        gameOverShown = true;
    };
    platform.onPump = [&](int) {
        // Keeps the seat found at the first pump after the game over message, which is a pump of
        // the implosion.
        if (gameOverShown && seatWhileShrinking == -2) seatWhileShrinking = game.currentSeat;
    };
    platform.forget();

    flip(3);

    // The score is listed before the total is summed, and the beep and second message follow
    // because 15 reaches the limit. Numbers and faces go before the first disk shrinks.
    std::vector<std::string> want = {
        "msg:Bob your hand is over. \rYou get 12 points.",
        "scores2.add(12)",
        "total2=15",
        "beep",
        "msg:Game Over YOU BUY THE BEER !",
        "status:Game Over",
    };
    for (int p = 1; p <= 5; ++p) want.push_back("disk" + std::to_string(p) + ".revealed=false");
    for (int p = 1; p <= 5; ++p) want.push_back("disk" + std::to_string(p) + ".faceShown=false");
    want.emplace_back("disk1.width=99");  // the implosion begins
    EXPECT_EQ(slice(platform.log, want.front(), want.size()), want);
    // The seat is still Bob's while the box is up and is given up before the shrinking starts, so
    // input handled by those pumps finds no seat to play for.
    EXPECT_EQ(seatAtGameOverBox, 2);
    EXPECT_EQ(seatWhileShrinking, -1);
    EXPECT_EQ(game.currentSeat, -1);
    EXPECT_TRUE(game.gameOver);
    EXPECT_EQ(table.status().kind, StatusKind::GameOver);
    EXPECT_EQ(numbers(table), "_____");
    EXPECT_EQ(faces(table), "-----");
    for (int p = 1; p <= 5; ++p) {
        EXPECT_FALSE(table.disk(p).shown) << p;
    }
    EXPECT_EQ(platform.pendingPosts(), 0u) << "no deal after the game";
    EXPECT_EQ(platform.beeps, 1);

    // Afterwards the key of a position brings its disk back in its last
    // state, and the flip is refused.
    game.keyTyped('2');
    EXPECT_TRUE(table.disk(2).shown);
    EXPECT_EQ(table.disk(2).state, DiskState::Missed);
    EXPECT_EQ(numbers(table), "_____");
    EXPECT_EQ(game.currentSeat, -1);
}

// Runs the implosion by itself for several disk sizes and builds the expected log pass by pass
// from disk 1's widths.
TEST(Implosion, ShrinksDiskOneBy30APassAndTheOthersOneStepMoreThenRestores) {
    struct Case {
        int width, height;
        std::vector<int> widths;  // disk 1's width after each pass
    };
    // Passes go on while disk 1 is wider than 3, tested before each pass. So 3 gives none, 33
    // stops at 3 after one, and 34 reaches 4 and needs another, ending at -26. The height has no
    // say and may go below zero too.
    const std::vector<Case> cases = {
        {129, 114, {99, 69, 39, 9, -21}},
        {3, 114, {}},
        {-5, 10, {}},
        {4, 50, {-26}},
        {33, 40, {3}},
        {34, 40, {4, -26}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Table table;
        ScriptedPlatform platform(table);
        Game game(table, platform);
        for (int p = 1; p <= 5; ++p) {
            table.setDiskWidth(p, c.width);
            table.setDiskHeight(p, c.height);
        }
        // Writes that change nothing are then logged as well, which the cases without a pass rely
        // on.
        platform.logChanges = true;

        game.implodeDisks();

        std::vector<std::string> want;
        int height = c.height;
        for (int w : c.widths) {
            height -= 30;
            want.push_back("disk1.width=" + std::to_string(w));
            want.push_back("disk1.height=" + std::to_string(height));
            want.emplace_back("pump");
            // The other disks are set to disk 1's new size less one more step: with disk 1 at 99
            // they get 69. Each disk has its own pump, so a pass makes five, and one wait closes
            // it.
            for (int p = 2; p <= 5; ++p) {
                want.push_back("disk" + std::to_string(p) + ".width=" + std::to_string(w - 30));
                want.push_back("disk" + std::to_string(p) +
                               ".height=" + std::to_string(height - 30));
                want.emplace_back("pump");
            }
            want.emplace_back("ticks:21");
        }
        // All disks are hidden before any gets its size back, so the restored sizes are not seen.
        for (int p = 1; p <= 5; ++p) want.push_back("disk" + std::to_string(p) + ".shown=false");
        for (int p = 1; p <= 5; ++p) {
            const std::string d = "disk" + std::to_string(p);
            const bool passes = !c.widths.empty();
            // Without a pass the sizes are still written back, height first, but to the values
            // they already have.
            want.push_back(passes ? d + ".height=" + std::to_string(c.height) : d + " unchanged");
            want.push_back(passes ? d + ".width=" + std::to_string(c.width) : d + " unchanged");
        }
        EXPECT_EQ(platform.log, want);
        EXPECT_EQ(platform.pumps, 5 * static_cast<int>(c.widths.size()));
        for (int p = 1; p <= 5; ++p) {
            EXPECT_FALSE(table.disk(p).shown);
            EXPECT_EQ(table.disk(p).width, c.width);
            EXPECT_EQ(table.disk(p).height, c.height);
        }
    }
}

// ------------------------------------------------ the next deal, and no seat

TEST_F(TableTest, NextDealIsPostedAndRunsOnlyAfterTheEndingFlipReturned) {
    nameSeats({"Ann", "Bob"});
    game.seatsInRotation = 3;
    table.setComputerPlays(false);
    dealTo(1, {2, 1, 3, 5, 4});
    platform.forget();

    flip(3);

    // The ending flip gets as far as posting the deal. No status text is written yet, so the line
    // still names Ann.
    EXPECT_EQ(withPrefix(platform.log, {"msg:", "scores", "total", "post", "status:"}),
              (std::vector<std::string>{"msg:Ann your hand is over. \rYou get 12 points.",
                                        "scores1.add(12)", "total1=12", "post"}));
    // Depth 0 shows that the flip has fully returned while the deal still waits.
    EXPECT_EQ(game.callDepth(), 0);
    EXPECT_EQ(game.currentSeat, 1);
    EXPECT_EQ(table.status(), (Status{StatusKind::Turn, 1}));
    EXPECT_EQ(colours(table), "RR.RR") << "the ended hand stays on the table until the deal";

    platform.queueDeal({5, 4, 3, 2, 1});
    platform.statuses.clear();
    EXPECT_EQ(platform.runPosted(), 1);
    EXPECT_EQ(game.currentSeat, 2);
    EXPECT_EQ(platform.statuses,
              (std::vector<std::string>{"Randomizing", "Dealing...", "It's Bob's turn..."}));
    EXPECT_EQ(colours(table), "GGGGG");
}

TEST_F(TableTest, PostedDealOvertakenByPlayOrByTheProgramEndingDoesNothing) {
    struct Case {
        const char* what;
        std::function<void()> overtake;
        int currentSeat;
        int deals;  // deals made after the hand ended
    };
    // Play deals a game of its own, so one deal is right and two would mean that the old posted
    // one ran as well, moving the turn on to seat 2. When the program is ending there is no deal
    // and the seat stays as it was.
    const std::vector<Case> cases = {
        {"Play", [&] { game.requestPlay(); }, 1, 1},
        {"the program ending", [&] { platform.ending = true; }, 1, 0},
    };
    nameSeats({"Ann", "Bob"});
    platform.names = {"Ann", "Bob"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game.seatsInRotation = 3;
        table.setComputerPlays(false);
        dealTo(1, {2, 1, 3, 5, 4});
        flip(3);
        ASSERT_EQ(platform.pendingPosts(), 1u);
        // Clears the texts of the first deal, so that the count below sees later deals only.
        platform.forget();

        c.overtake();
        platform.runPosted();

        EXPECT_EQ(countOf(platform.statuses, "Randomizing"), c.deals);
        EXPECT_EQ(game.currentSeat, c.currentSeat);
        EXPECT_EQ(platform.pendingPosts(), 0u);
    }
}

TEST_F(TableTest, HandEndingWithNoSeatShowsTheNumbersAndNothingElse) {
    struct Case {
        const char* what;
        int playTo;
        std::array<std::string, 5> names;
        std::size_t messages;  // those of the Play that was not started
    };
    const std::vector<Case> cases = {
        {"Play with playTo 0", 0, {"Ann"}, 1},
        {"Play with the players dialog cancelled", 25, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        nameSeats({"Ann"});
        // Set again for each case, because the Play request before it may have left other values.
        game.seatsInRotation = 2;
        table.setComputerPlays(false);
        dealTo(1, {2, 1, 3, 5, 4});
        game.setPlayTo(c.playTo);
        platform.names = c.names;
        // The request does not start a game but leaves currentSeat at -1, with the dealt hand
        // still on the table and open to a flip.
        game.requestPlay();
        ASSERT_EQ(game.currentSeat, -1);
        ASSERT_EQ(platform.messages.size(), c.messages);
        // Marks where the ending flip's entries begin, so the Play request's own message is not
        // counted against it.
        const auto logged = platform.log.size();

        flip(3);

        EXPECT_EQ(numbers(table), "21354");
        EXPECT_EQ(colours(table), "RR.RR");
        EXPECT_EQ(faces(table), "FFSFF");
        EXPECT_EQ(platform.messages.size(), c.messages) << "no end-of-hand message";
        for (int s = 0; s < 6; ++s) {
            // Points are scored to a seat, so with none current no list may grow.
            EXPECT_TRUE(table.seat(s).scores.empty()) << s;
        }
        const std::vector<std::string> after(platform.log.begin() + static_cast<long>(logged),
                                             platform.log.end());
        // An empty list rules out a total, a posted deal, a status text, a message and a beep in
        // one go.
        EXPECT_EQ(withPrefix(after, {"total", "post", "status:", "msg:", "beep"}),
                  std::vector<std::string>{});
        EXPECT_EQ(platform.pendingPosts(), 0u);
        EXPECT_EQ(game.currentSeat, -1);
    }
}

}  // namespace
}  // namespace tovlets::script
