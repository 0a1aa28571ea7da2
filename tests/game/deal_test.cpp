// SPDX-License-Identifier: GPL-3.0-or-later
// Dealing a hand: the shuffle, the steps of the deal in their order, the
// status line, and whose turn each deal gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "table_fixture.h"

namespace tovlets::script {
namespace {

TEST(Shuffle, TakesTheFourthDigitOfEveryDrawAndPumpsAfterEach) {
    struct Draw {
        int r;
        int yields;  // 0: drawn again
        const char* why;
    };
    const std::vector<Draw> draws = {
        {999, 0, "three digits have no fourth"},
        {1003, 3, "four digits: the units digit"},
        {4006, 0, "6 is no value"},
        {1000, 0, "0 is no value"},
        {12345, 4, "five digits: the tens digit"},
        {32766, 0, "the highest draw has 6 there"},
        {2003, 0, "3 is dealt already"},
        {7, 0, "one digit"},
        {10009, 0, "0 is no value"},
        {20014, 1, "five digits: the tens digit"},
        {1004, 0, "4 is dealt already"},
        {4001, 0, "1 is dealt already"},
        {31050, 5, "the fourth value ends the draws"},
    };
    Table table;
    ScriptedPlatform platform(table);
    Game game(table, platform);
    std::vector<std::string> want = {"reseed"};
    std::vector<int> dealt;
    std::string script;
    for (const Draw& d : draws) {
        platform.draws.push_back(d.r);
        want.push_back("randomBelow(32767)=" + std::to_string(d.r));
        want.emplace_back("pump");
        if (d.yields != 0) dealt.push_back(d.yields);
        script += std::to_string(d.r) + " -> " + std::to_string(d.yields) + " (" + d.why + ")\n";
    }
    platform.draws.push_back(1002);  // never drawn

    game.shuffleValues();

    SCOPED_TRACE(script);
    EXPECT_EQ(platform.log, want) << "one reseed, then a pump after every draw";
    EXPECT_EQ(platform.draws.size(), 1u);
    const std::vector<int> got(game.dealtValues.begin() + 1, game.dealtValues.begin() + 5);
    EXPECT_EQ(got, dealt);
    EXPECT_EQ(game.dealtValues[5], 2) << "the one value not drawn";
}

TEST_F(TableTest, DealRunsItsStepsInOrder) {
    // The table as a finished hand leaves it, every field the deal writes
    // holding something else, so that each write shows in the log.
    nameSeats({"Ann"});
    game.seatsInRotation = 2;
    game.currentSeat = 0;
    game.gameOver = true;
    table.setFirstFlip(false);
    game.handTotal = 7;
    table.setSeatShown(0, false);
    for (int p = 1; p <= 5; ++p) {
        table.setDiskState(p, DiskState::Missed);
        table.setRevealed(p, true);
        table.setMood(p, Mood::Frowning);
        table.setFaceShown(p, false);
    }
    const Values values = {2, 3, 4, 5, 1};  // each differs from the last hand's p
    platform.queueDeal(values);
    platform.forget();

    game.deal();

    std::vector<std::string> want = {"seat0.shown=true", "firstFlip=true"};
    const auto each = [&](const std::string& rest) {
        for (int p = 1; p <= 5; ++p) want.push_back("disk" + std::to_string(p) + rest);
    };
    each(".shown=false");
    each(".revealed=false");
    each(".state=dealt");
    want.emplace_back("status:Randomizing");
    want.emplace_back("reseed");
    for (int i = 0; i < 4; ++i) {
        want.push_back("randomBelow(32767)=" +
                       std::to_string(1000 + values.at(static_cast<std::size_t>(i))));
        want.emplace_back("pump");
    }
    want.emplace_back("status:Dealing...");
    for (int p = 1; p <= 5; ++p) {
        want.emplace_back("beep");
        want.emplace_back("pump");
        want.push_back("disk" + std::to_string(p) + ".shown=true");
    }
    want.emplace_back("beep");  // and no pump after the last disk
    for (int p = 1; p <= 5; ++p) {
        want.push_back("disk" + std::to_string(p) +
                       ".value=" + std::to_string(values.at(static_cast<std::size_t>(p - 1))));
    }
    each(".mood=smiling");
    each(".faceShown=true");
    want.emplace_back("status:It's Ann's turn...");
    EXPECT_EQ(platform.log, want);

    EXPECT_EQ(platform.beeps, 6);
    EXPECT_EQ(platform.pumps, 9);  // four draws and five disks
    EXPECT_EQ(game.currentSeat, 1);
    EXPECT_FALSE(game.gameOver);
    EXPECT_TRUE(table.firstFlip());
    EXPECT_EQ(game.handTotal, 0);
    for (int p = 1; p <= 5; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(game.dealtValues.at(static_cast<std::size_t>(p)),
                  values.at(static_cast<std::size_t>(p - 1)));
        EXPECT_EQ(table.disk(p).value, game.dealtValues.at(static_cast<std::size_t>(p)));
    }
    EXPECT_EQ(colours(table), "GGGGG");
    EXPECT_EQ(numbers(table), "_____");
    EXPECT_EQ(faces(table), "SSSSS");
}

// The status line names the seat whose turn it is; the window words it (and
// cuts it at 255 characters), so the seat's name reaches it whole.
TEST_F(TableTest, DealNamesTheSeatWhoseTurnItIsInTheStatusLine) {
    struct Case {
        int seat;
        std::string name;
        std::string status;
    };
    const std::vector<Case> cases = {
        {0, "", "It's Computer's turn..."},
        {1, "Ann", "It's Ann's turn..."},
        {2, "", "It's 's turn..."},
        {3, std::string(255, 'x'), "It's " + std::string(255, 'x') + "'s turn..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seat);
        if (c.seat > 0) table.setSeatName(c.seat, c.name);
        dealTo(c.seat, {1, 2, 3, 4, 5});
        // The computer goes on to play its hand; its turn text comes first.
        const auto dealing = std::find(platform.statuses.begin(), platform.statuses.end(),
                                       std::string("Dealing..."));
        ASSERT_NE(dealing, platform.statuses.end());
        ASSERT_NE(dealing + 1, platform.statuses.end());
        EXPECT_EQ(dealing[1], c.status);
        if (c.seat > 0) {
            EXPECT_EQ(table.status(), (Status{StatusKind::Turn, c.seat}));
        }
    }
}

TEST(Rotation, FollowsTheSeatCountAndComputerPlaysAtEveryDeal) {
    struct Case {
        int seatsInRotation;
        std::string marks;  // computer plays at each deal: Y yes, N no
        std::vector<int> seats;
    };
    const std::vector<Case> cases = {
        {0, "YYY", {0, 0, 0}},
        {0, "NNN", {1, 1, 1}},
        {1, "YYY", {0, 0, 0}},
        {1, "NNN", {1, 1, 1}},
        {3, "YYYYY", {0, 1, 2, 0, 1}},
        {3, "NNNNN", {1, 2, 1, 2, 1}},
        {5, "YYYYYYY", {0, 1, 2, 3, 4, 0, 1}},
        {5, "NNNNNN", {1, 2, 3, 4, 1, 2}},
        {3, "YYNNYY", {0, 1, 2, 1, 2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("seatsInRotation " + std::to_string(c.seatsInRotation) + ", marks " + c.marks);
        Table table;
        ScriptedPlatform platform(table);
        Game game(table, platform);
        game.initialise(1000);  // as Play leaves it: currentSeat -1
        game.seatsInRotation = static_cast<std::int16_t>(c.seatsInRotation);
        std::vector<int> seats;
        for (std::size_t i = 0; i < c.seats.size(); ++i) {
            const bool mark = c.marks.at(i) == 'Y';
            table.setComputerPlays(mark);
            game.deal();  // a computer hand is played here; its next deal is left posted
            seats.push_back(game.currentSeat);
            EXPECT_EQ(table.seat(0).shown, mark);
        }
        EXPECT_EQ(seats, c.seats);
    }
}

}  // namespace
}  // namespace tovlets::script
