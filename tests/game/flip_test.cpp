// SPDX-License-Identifier: GPL-3.0-or-later
// Flipping a disk: which flips are taken, what each shows, the eligibility
// pass, the routes to the flip, flips nested in a flip, and the pause.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "table_fixture.h"

namespace tovlets::script {
namespace {

// The log expected from a hand's first flip, up to the reveal. firstFlip is cleared before the
// pump, so a flip asked for during that pump is already judged as a later one.
std::vector<std::string> firstFlipAnimation(int p) {
    const std::string d = "disk" + std::to_string(p);
    return {"firstFlip=false", d + ".shape=ellipse", "pump", "ticks:51", d + ".shape=circle"};
}
// The log expected from a later flip, whether it is then taken or refused. Unlike the first flip,
// it takes the disk off the table during the wait and shows it again afterwards.
std::vector<std::string> laterFlipAnimation(int p) {
    const std::string d = "disk" + std::to_string(p);
    return {d + ".shape=ellipse", "pump", d + ".shown=false", "ticks:51", d + ".shown=true",
            d + ".shape=circle"};
}
// A log shorter than n comes back whole, so the comparison fails with a readable difference
// instead of reading past the end.
std::vector<std::string> head(const std::vector<std::string>& log, std::size_t n) {
    return {log.begin(), log.begin() + static_cast<long>(std::min(n, log.size()))};
}

// A value v makes positions v and 6 - v candidates: 1 or 5 gives positions 1 and 5, 2 or 4 gives 2
// and 4, and 3 only the middle. Candidates already shown drop out, so shown "15" with v 1 leaves
// nothing eligible. Values outside 1 to 5 must leave the states untouched.
TEST(Eligibility, MarksHiddenCandidatesEligibleAndEveryOtherDiskIneligible) {
    struct Case {
        std::string shown;  // positions whose numbers are shown
        int v;
        std::string colours;  // the states, as table_fixture.h spells them
    };
    // One disk in each of the five states, spelling the start array below in the same order; the
    // two have to change together.
    const std::string before = "YGR.O";
    const std::vector<Case> cases = {
        {"", 1, "Y...Y"},   {"", 2, ".Y.Y."},     {"", 3, "..Y.."},    {"", 4, ".Y.Y."},
        {"", 5, "Y...Y"},   {"1", 5, "....Y"},    {"4", 2, ".Y..."},   {"15", 1, "....."},
        {"24", 4, "....."}, {"3", 3, "....."},    {"", 0, before},     {"", -1, before},
        {"", 6, before},    {"", -32768, before}, {"", 32767, before},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("shown '" + c.shown + "', v " + std::to_string(c.v));
        Table table;
        ScriptedPlatform platform(table);
        Game game(table, platform);
        const DiskState start[] = {DiskState::Eligible, DiskState::Dealt, DiskState::Missed,
                                   DiskState::Ineligible, DiskState::Undealt};
        for (int p = 1; p <= 5; ++p) {
            table.setDiskState(p, start[p - 1]);
            table.setRevealed(p, c.shown.find(static_cast<char>('0' + p)) != std::string::npos);
        }
        const std::string shownBefore = numbers(table);
        game.markEligible(static_cast<std::int16_t>(c.v));
        EXPECT_EQ(colours(table), c.colours);
        EXPECT_EQ(numbers(table), shownBefore);
    }
}

TEST_F(TableTest, FirstFlipOfAHandTakesAnyDiskWhateverItsState) {
    for (DiskState c : {DiskState::Dealt, DiskState::Eligible, DiskState::Ineligible,
                        DiskState::Missed, DiskState::Undealt}) {
        SCOPED_TRACE(stateName(c));
        dealTo(1, {2, 1, 4, 3, 5});
        // Set after the deal, which would otherwise put the disk back to dealt.
        table.setDiskState(3, c);
        platform.forget();

        flip(3);

        std::vector<std::string> want = firstFlipAnimation(3);
        want.emplace_back("disk3.revealed=true");
        EXPECT_EQ(head(platform.log, want.size()), want);
        EXPECT_EQ(numbers(table), "__4__");
        // The 4 at position 3 makes 2 and 4 eligible, and disk 3 itself ends ineligible whatever
        // state it was given above.
        EXPECT_EQ(colours(table), ".Y.Y.");
        EXPECT_EQ(game.handTotal, 4);
        EXPECT_FALSE(table.firstFlip());
        EXPECT_EQ(platform.beeps, 0);
        EXPECT_TRUE(platform.messages.empty());
    }
}

TEST_F(TableTest, LaterFlipOnADiskThatIsNotEligibleIsRefusedAfterItsAnimation) {
    struct Case {
        const char* what;
        std::function<void()> setup;
        int position;
    };
    // The cases share one table and run in order. The undealt case has to stay first, because the
    // setups after it deal.
    const std::vector<Case> cases = {
        {"before the first deal (undealt)", [] {}, 2},
        {"ineligible in a hand",
         [&] {
             dealTo(1, {2, 1, 4, 3, 5}), flip(3);
         },
         1},
        {"ineligible at the far end",
         [&] {
             dealTo(1, {2, 1, 4, 3, 5}), flip(3);
         },
         5},
        {"dealt in a hand",
         [&] {
             // The 4 shown at position 3 has made disk 2 eligible. Putting it back to dealt shows
             // that the flip is judged by the disk's state, not worked out again from the shown
             // number.
             dealTo(1, {2, 1, 4, 3, 5}), flip(3), table.setDiskState(2, DiskState::Dealt);
         },
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.setup();
        const std::string before = snapshot(table, game);
        platform.forget();

        flip(c.position);

        // The whole log is compared, so any write after the animation, such as a reveal or a
        // change of state, would fail here.
        EXPECT_EQ(platform.log, laterFlipAnimation(c.position));
        EXPECT_EQ(snapshot(table, game), before);
    }
}

// Unlike a refused flip, which still plays its animation, these requests must not leave even one
// log entry.
TEST_F(TableTest, RequestsThatFlipNothingDoNothingAtAll) {
    dealTo(1, {2, 1, 4, 3, 5});
    flip(3);
    const std::vector<std::pair<const char*, std::function<void()>>> requests = {
        {"player's flip of a shown number", [&] { game.playerFlip(3); }},
        {"key of a shown number", [&] { game.keyTyped('3'); }},
        {"the flip itself, of a shown number", [&] { game.flip(3); }},
        {"player's flip of position 0", [&] { game.playerFlip(0); }},
        {"player's flip of position 6", [&] { game.playerFlip(6); }},
        {"flip of position 0", [&] { game.flip(0); }},
        {"flip of position 6", [&] { game.flip(6); }},
        {"key 0", [&] { game.keyTyped('0'); }},
        {"key 6", [&] { game.keyTyped('6'); }},
        {"key a", [&] { game.keyTyped('a'); }},
        {"key space", [&] { game.keyTyped(' '); }},
    };
    for (const auto& [what, request] : requests) {
        SCOPED_TRACE(what);
        const std::string before = snapshot(table, game);
        platform.forget();
        request();
        // The message after << is evaluated only when the check fails, so front() is not called on
        // an empty log.
        EXPECT_TRUE(platform.log.empty()) << platform.log.front();
        EXPECT_EQ(snapshot(table, game), before);
    }
}

TEST_F(TableTest, EveryRouteFlipsTheDiskOfItsPosition) {
    const std::vector<std::pair<const char*, std::function<void(int)>>> routes = {
        {"player's flip", [&](int p) { game.playerFlip(p); }},
        {"key", [&](int p) { game.keyTyped(static_cast<char>('0' + p)); }},
    };
    // No first flip of this deal ends the hand: the 4 at position 4, for example, still leaves
    // disk 2 eligible. The other numbers thus stay hidden, and the hand total is the flipped value
    // alone.
    const Values values = {3, 5, 1, 4, 2};
    for (const auto& [route, request] : routes) {
        for (int p = 1; p <= 5; ++p) {
            SCOPED_TRACE(std::string(route) + " " + std::to_string(p));
            dealTo(1, values);
            request(p);
            std::string want = "_____";
            want[static_cast<std::size_t>(p - 1)] =
                static_cast<char>('0' + values.at(static_cast<std::size_t>(p - 1)));
            EXPECT_EQ(numbers(table), want);
            EXPECT_EQ(game.handTotal, values.at(static_cast<std::size_t>(p - 1)));
        }
    }
}

TEST_F(TableTest, SecondFlipDuringTheFirstFlipsPumpIsRefusedByTheStateTest) {
    nameSeats({"Ann"});
    dealTo(1, {2, 1, 4, 3, 5});
    platform.forget();
    platform.onPump = [&](int pump) {
        // The nested flip pumps as well, so without the test on the pump number it would start
        // itself again from within.
        if (pump == 1) flip(4);
    };

    flip(3);

    std::vector<std::string> want = {"firstFlip=false", "disk3.shape=ellipse", "pump"};
    // Disk 4 becomes eligible only once the outer flip has revealed its 4. During the pump it is
    // still dealt, and firstFlip is already false, so the nested flip runs its animation and is
    // refused before the outer wait begins.
    for (const auto& e : laterFlipAnimation(4)) want.push_back(e);  // dealt, so refused
    want.emplace_back("ticks:51");
    want.emplace_back("disk3.shape=circle");
    want.emplace_back("disk3.revealed=true");
    EXPECT_EQ(head(platform.log, want.size()), want);
    EXPECT_EQ(numbers(table), "__4__");
    EXPECT_EQ(colours(table), ".Y.Y.");
    EXPECT_EQ(game.handTotal, 4);
}

TEST_F(TableTest, FlipNestedInALaterFlipIsTakenAndTheOuterFlipIsJudgedByTheNewStates) {
    struct Case {
        const char* what;
        Values values;
        std::string numbers, colours;
        int handTotal;
        std::size_t messages;
    };
    // The first flip at 3 reveals 1, so 1 and 5 are eligible. Then a flip of
    // 1 is asked for, and during its pump a flip of 5.
    const std::vector<Case> cases = {
        {"the nested 2 makes 1 ineligible", {4, 3, 1, 5, 2}, "__1_2", ".Y.Y.", 3, 0},
        {"the nested 5 keeps 1 eligible", {4, 3, 1, 2, 5}, "4_1_5", ".Y.Y.", 10, 0},
        {"the nested 3 ends the hand", {4, 2, 1, 5, 3}, "42153", "RR.R.", 4, 1},
    };
    nameSeats({"Ann"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dealTo(1, c.values);
        flip(3);
        ASSERT_EQ(colours(table), "Y...Y");
        bool nested = false;
        platform.onPump = [&](int) {
            if (nested) return;
            nested = true;
            flip(5);
        };

        flip(1);

        EXPECT_EQ(numbers(table), c.numbers);
        EXPECT_EQ(colours(table), c.colours);
        EXPECT_EQ(game.handTotal, c.handTotal);
        EXPECT_EQ(platform.messages.size(), c.messages);
        platform.onPump = nullptr;  // it sees this case's flag only
    }
}

TEST(Pause, BusyWaitsOnTheTickCountAcrossItsWrapAndNeverPumps) {
    struct Case {
        std::uint32_t start, step;
        std::int32_t ms;
        int reads;  // for a pause of ms <= 0: at most this many
    };
    // The first read sets the start, then reads go on until ms have passed: 50 ms at step 1 takes
    // 1 + 50 reads, and at step 7 it takes 1 + 8, since 7 steps make only 49. Starting at
    // 0xFFFFFFFF, the next tick is 0 and must count as 1 ms passed. The start at 0x7FFFFFF0
    // crosses the point where a signed tick would turn negative.
    const std::vector<Case> cases = {
        {0, 1, 50, 51},          {0xFFFFFFF0u, 1, 50, 51},     {0xFFFFFFFFu, 1, 1, 2},
        {0xFFFFFFE0u, 7, 50, 9}, {0x7FFFFFF0u, 1, 20, 21},     {100, 1, 0, 1},
        {100, 1, -1, 1},         {0xFFFFFFF0u, 1, INT_MIN, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("start " + std::to_string(c.start) + ", ms " + std::to_string(c.ms));
        Table table;
        ScriptedPlatform platform(table);
        Game game(table, platform);
        platform.tick = c.start;
        platform.tickStep = c.step;
        platform.tickReadLimit = 1000;

        game.busyWait(c.ms);

        if (c.ms > 0) {
            EXPECT_EQ(platform.tickReads, c.reads);
        } else {
            // Without a time to wait, reading the clock once or not at all is equally right, so
            // only the upper bound is checked.
            EXPECT_LE(platform.tickReads, c.reads);
        }
        // A pump inside the wait would let another flip in at a second point; the animations above
        // have their only pump before it.
        EXPECT_EQ(platform.pumps, 0);
    }
}

}  // namespace
}  // namespace tovlets::script
