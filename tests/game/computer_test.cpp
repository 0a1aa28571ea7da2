// SPDX-License-Identifier: GPL-3.0-or-later
// The computer player: its order of positions, its opening flip, its passes
// and their texts, where it stops, and a whole game played alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "table_fixture.h"

namespace tovlets::script {
namespace {

// Plays the computer's hands on a scripted platform and judges them by the log, the status texts
// and the table. A hand draws an order of the five positions, flips the first one outright, then
// walks that same order as a pass, flipping what is eligible; a second pass starts from a fresh
// order. The draws are queued beforehand, so values and orders are known, and the pump hook lets a
// test change the game in the middle of a hand. The next deal is posted and not called, so it
// waits for runPosted, and the last test follows that chain through a whole game.
const std::vector<std::string> kPass = {"Guessing...", "Sleeping...", "Flipping..."};

// Writes out each run of texts the given number of times, in order, so {kPass, 5} gives fifteen
// texts. A count of 0 adds nothing.
std::vector<std::string> texts(
    std::initializer_list<std::pair<std::vector<std::string>, int>> runs) {
    std::vector<std::string> out;
    for (const auto& [run, times] : runs) {
        for (int i = 0; i < times; ++i) out.insert(out.end(), run.begin(), run.end());
    }
    return out;
}

TEST(ComputerOrder, TakesDrawsOneToFiveOnceEachAndTheMissingOneLast) {
    Table table;
    ScriptedPlatform platform(table);
    Game game(table, platform);
    // Traced: 0 is refused, 2 taken, 2 refused, 5 taken, 0 refused, 1 taken, 5 refused, 3 taken.
    // Four positions are then known and 4 is filled in without a draw.
    const std::vector<int> draws = {0, 2, 2, 5, 0, 1, 5, 3};  // 0 and repeats are drawn again
    for (int d : draws) platform.draws.push_back(d);
    platform.draws.push_back(4);  // never drawn

    game.chooseComputerOrder();

    std::vector<std::string> want = {"reseed"};
    // A refused draw costs the same text and pump as a taken one, so eight draws give eight groups
    // after a single reseed.
    for (int d : draws) {
        want.push_back("randomBelow(6)=" + std::to_string(d));
        want.emplace_back("status:Computing...");
        want.emplace_back("pump");
    }
    EXPECT_EQ(platform.log, want);
    // Positions count from 1, so index 0 stays 0 and the order starts at index 1.
    EXPECT_EQ(game.computerOrder, (std::array<std::int16_t, 6>{0, 2, 5, 1, 3, 4}));
    EXPECT_EQ(platform.draws.size(), 1u);
}

TEST_F(TableTest, ComputersOpeningFlipTakesItsFirstPositionWhateverItsState) {
    for (DiskState c :
         {DiskState::Ineligible, DiskState::Missed, DiskState::Eligible, DiskState::Dealt}) {
        SCOPED_TRACE(stateName(c));
        bool changed = false;
        platform.onPump = [&](int) {
            // The state is planted once, at the first pump under Computing..., which comes after
            // the deal has set the states and before the opening flip reads one.
            if (changed || table.status().kind != StatusKind::Computing) return;
            changed = true;
            table.setDiskState(2, c);
        };
        platform.queueDeal({3, 1, 4, 5, 2});
        for (int d : {0, 2, 2, 5, 0, 1, 5, 3}) platform.draws.push_back(d);  // 2 5 1 3 4
        game.seatsInRotation = 6;
        // With no seat yet and six in the rotation the deal falls to seat 0, so deal() also plays
        // the computer's hand before it returns.
        game.currentSeat = -1;
        platform.forget();

        game.deal();

        // The filter keeps the log's order, so its first entry tells whether the flip or the first
        // Guessing... came earlier.
        const auto flips = withPrefix(platform.log, {"disk2.shape=ellipse", "status:G"});
        ASSERT_FALSE(flips.empty());
        EXPECT_EQ(flips.front(), "disk2.shape=ellipse") << "before any Guessing...";
        // A later flip would hide the disk after the pump and show it again after the wait.
        // Neither entry is here, so the flip went the way that ignores the disk's state.
        EXPECT_EQ(slice(platform.log, "disk2.shape=ellipse", 4),
                  (std::vector<std::string>{"disk2.shape=ellipse", "pump", "ticks:51",
                                            "disk2.shape=circle"}))
            << "taken as the first flip of the hand";
        EXPECT_TRUE(table.disk(2).revealed);
        // Draws left in the queue would stand ahead of those queued for the next state.
        platform.draws.clear();
    }
}

TEST_F(TableTest, ComputerTriesEveryPositionOfAPassAndFlipsTheEligibleOnesInItsOrder) {
    nameSeats({"Ann"});
    game.seatsInRotation = 2;
    // 3 opens (4: 2 and 4 eligible); the first pass skips 3, 1 and 5, flips 2
    // (1: 1 and 5 eligible) and skips 4; the second pass flips 1 (2: 4
    // eligible), skips 5 and flips 4 (3: none eligible), which leaves 5 missed.
    dealTo(0, {2, 1, 4, 3, 5}, {{3, 1, 5, 2, 4}, {1, 5, 4, 2, 3}});

    // Each order costs four draws when none repeats, hence four Computing... texts. The first pass
    // writes its three texts for all five positions, skipped ones included; the second ends with
    // its third position, because the flip of 4 ends the hand.
    std::vector<std::string> want = {"Randomizing", "Dealing...", "It's Computer's turn..."};
    for (const auto& t :
         texts({{{"Computing..."}, 4}, {kPass, 5}, {{"Computing..."}, 4}, {kPass, 3}}))
        want.push_back(t);
    EXPECT_EQ(platform.statuses, want);
    EXPECT_EQ(withPrefix(platform.log, {"disk1.shape=e", "disk2.shape=e", "disk3.shape=e",
                                        "disk4.shape=e", "disk5.shape=e"}),
              (std::vector<std::string>{"disk3.shape=ellipse", "disk2.shape=ellipse",
                                        "disk1.shape=ellipse", "disk4.shape=ellipse"}));
    EXPECT_EQ(colours(table), "....R");
    // The flips showed 4, 1, 2 and 3, which is 10 of the 15 on the table, so the hidden 5 is the
    // score.
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].second, "My hand is over. \rI got 5 points.");
    EXPECT_TRUE(game.computerHandOver);

    platform.statuses.clear();
    platform.runPosted();
    EXPECT_EQ(platform.statuses,
              (std::vector<std::string>{"Randomizing", "Dealing...", "It's Ann's turn..."}))
        << "no text of the computer after the human's turn text";
    EXPECT_EQ(game.currentSeat, 1);
}

TEST_F(TableTest, ComputerWhoseOpeningFlipEndsTheHandWritesNoGuessing) {
    // Position 3 holds 3, whose one candidate is position 3 itself. That disk has just been shown,
    // so nothing is eligible and the hand ends at 15 - 3 = 12 points.
    dealTo(0, {2, 1, 3, 5, 4}, {{3, 1, 2, 4, 5}});

    EXPECT_EQ(
        platform.statuses,
        (std::vector<std::string>{"Randomizing", "Dealing...", "It's Computer's turn...",
                                  "Computing...", "Computing...", "Computing...", "Computing..."}));
    EXPECT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(table.seat(0).scores, std::vector<int>{12});
}

TEST_F(TableTest, ComputerStopsOnceItIsNotItsHandOrTheGameOrTheProgramIsEnding) {
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const std::vector<Case> cases = {
        {"another seat's turn", [&] { game.currentSeat = 1; }},
        {"game over", [&] { game.gameOver = true; }},
        {"the program ending", [&] { platform.ending = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string shownThen;
        int guessing = 0;
        platform.onPump = [&](int) {
            // The count runs on past 2, so the change is made once, at the second pump under
            // Guessing..., and the numbers are noted at that moment for comparison.
            if (table.status().kind != StatusKind::Guessing || ++guessing != 2) return;
            c.change();
            shownThen = numbers(table);
        };
        // The opening flip of 3 reveals 4 (2 and 4 yellow); the pass skips 3 and
        // is about to flip 2 when the change comes.
        dealTo(0, {2, 1, 4, 3, 5}, {{3, 2, 5, 1, 4}});

        EXPECT_EQ(shownThen, "__4__");
        EXPECT_EQ(numbers(table), "__4__") << "no further flip";
        EXPECT_EQ(countOf(platform.statuses, "Guessing..."), 2);
        // A stopped hand is not an ended one: it gives no message and posts no next deal.
        EXPECT_TRUE(platform.messages.empty());
        EXPECT_EQ(platform.pendingPosts(), 0u);
        // A deal clears gameOver, but this flag belongs to the platform and would stay set.
        platform.ending = false;
    }
}

TEST(ComputerAlone, PlaysToAThousandWithTheSameDepthAtEveryDeal) {
    // The game must come out alike whether a posted deal runs inside a later pump or waits for the
    // loop. The first way is the one where deals could pile up on the stack.
    for (bool pumpRunsPosted : {false, true}) {
        SCOPED_TRACE(pumpRunsPosted ? "pumps run posted steps" : "posted steps wait for the loop");
        Table table;
        ScriptedPlatform platform(table, 20240607);
        Game game(table, platform);
        platform.runPostedInPump = pumpRunsPosted;
        platform.pumpLimit = 1000000;
        platform.tickReadLimit = 10000000;
        game.initialise(1000);
        platform.dialogAnswers.push_back(true);  // all names empty: the computer plays alone
        std::vector<int> depths;
        std::vector<const void*> frames;
        platform.onPump = [&](int) {
            // The first pump of the disks coming onto the table, once a deal.
            if (table.status().kind != StatusKind::Dealing || table.disk(1).shown) return;
            depths.push_back(game.callDepth());
            frames.push_back(__builtin_frame_address(0));
        };

        game.requestPlay();
        platform.runPosted();

        const auto& scores = table.seat(0).scores;
        // A hand scores at most 12, since 3 is the lowest total that can end one, so 1000 points
        // take at least 84 hands.
        ASSERT_GT(scores.size(), 50u);
        EXPECT_EQ(depths.size(), scores.size());
        int total = 0;
        for (const int s : scores) total += s;
        EXPECT_GE(total, 1000);
        // Without the last hand the total is still short of the limit, so the game ended at the
        // first hand that reached it.
        EXPECT_LT(total - scores.back(), 1000);
        EXPECT_EQ(table.seat(0).total, total);
        // Hands are compared with hand 1 and not hand 0, because the first deal belongs to the
        // Play request while later ones come from posted steps. Equal frame addresses show that
        // the stack does not grow from hand to hand.
        for (std::size_t hand = 1; hand < depths.size(); ++hand) {
            ASSERT_EQ(depths[hand], depths[1]) << "hand " << hand;
            ASSERT_EQ(frames[hand], frames[1]) << "hand " << hand;
        }
        EXPECT_LE(depths[1], depths[0]);
        // One message for each hand, plus the one that opens the game and the one that closes it.
        ASSERT_EQ(platform.messages.size(), scores.size() + 2);
        EXPECT_EQ(platform.messages.front().second, "No Takers... Computer plays alone !");
        EXPECT_EQ(platform.messages.back().second, "Game Over YOU BUY THE BEER !");
        EXPECT_EQ(game.currentSeat, -1);
        EXPECT_EQ(game.callDepth(), 0);
        EXPECT_EQ(platform.pendingPosts(), 0u);
    }
}

}  // namespace
}  // namespace tovlets::script
