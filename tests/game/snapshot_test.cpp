// SPDX-License-Identifier: GPL-3.0-or-later
// Keeping a game and resuming it: what the rules hand over at each save
// point, what a snapshot may hold, and a resumed game that goes on exactly
// as the one it was taken from.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "game/snapshot.h"
#include "table_fixture.h"

namespace tovlets::script {
namespace {

// Everything a resume restores, in one text: every disk, every seat, the
// status line, the switches and the game variables.
std::string restorable(const Table& t, const Game& g) {
    std::ostringstream o;
    for (int p = 1; p <= 5; ++p) {
        const Disk& d = t.disk(p);
        o << d.value << ' ' << stateName(d.state) << ' ' << d.revealed << ' '
          << static_cast<int>(d.mood) << d.faceShown << ' ' << d.shown << ' '
          << static_cast<int>(d.shape) << ' ' << d.width << 'x' << d.height << '\n';
    }
    for (int s = 0; s < 6; ++s) {
        const Seat& seat = t.seat(s);
        o << '"' << seat.name << '"' << seat.named << seat.shown << " |";
        for (const int score : seat.scores) o << ' ' << score;
        o << " | " << (seat.total ? std::to_string(*seat.total) : "none") << '\n';
    }
    o << statusWords(t, t.status()) << ' ' << t.computerPlays() << t.firstFlip() << '\n';
    o << g.currentSeat << ' ' << g.seatsInRotation << ' ' << g.playTo << ' ' << g.handTotal << ' '
      << g.gameOver;
    return o.str();
}

// A second table and its rules, started as the program starts and resumed
// from a snapshot.
struct Twin {
    Table table;
    ScriptedPlatform platform{table};
    Game game{table, platform};
    Twin() { game.initialise(25); }
};

GameSnapshot soundGame() {
    GameSnapshot g;
    g.seats.at(1) = {"Ann", true, true, {3, 0, 12}, 15};
    g.seats.at(2) = {"Bob", true, true, {5, 5}, 10};
    g.seats.at(3) = {"", true, false, {}, 0};
    g.seats.at(0).scores = {7, 1};
    g.seats.at(0).total = 8;
    g.playTo = 30;
    g.seatsInRotation = 3;
    g.turn = 2;
    // Position 4 (value 2) flipped first: position 2 (value 4) is eligible.
    g.hand = SavedHand{{5, 4, 1, 2, 3}, {4}};
    return g;
}

TEST(Snapshot, HostileOrImpossibleValuesAreNotSound) {
    ASSERT_TRUE(isSound(soundGame()));
    struct Case {
        const char* what;
        std::function<void(GameSnapshot&)> change;
    };
    const std::vector<Case> cases = {
        {"a negative score", [](GameSnapshot& g) { g.seats.at(1).scores.at(0) = -3; }},
        {"a score above 15", [](GameSnapshot& g) { g.seats.at(1).scores.at(0) = 16; }},
        {"a total that does not add up", [](GameSnapshot& g) { g.seats.at(2).total = 11; }},
        {"scores without a total", [](GameSnapshot& g) { g.seats.at(2).total.reset(); }},
        {"the computer named", [](GameSnapshot& g) { g.seats.at(0).named = true; }},
        {"a name on an unnamed seat",
         [](GameSnapshot& g) {
             g.seats.at(4) = {"Eve", false, true, {}, 0};
         }},
        {"a name of 256 characters",
         [](GameSnapshot& g) { g.seats.at(1).name = std::string(256, 'x'); }},
        {"a limit of 0", [](GameSnapshot& g) { g.playTo = 0; }},
        {"a negative limit", [](GameSnapshot& g) { g.playTo = -25; }},
        {"a limit above the highest", [](GameSnapshot& g) { g.playTo = 1001; }},
        {"seven seats in rotation", [](GameSnapshot& g) { g.seatsInRotation = 7; }},
        {"a negative rotation", [](GameSnapshot& g) { g.seatsInRotation = -1; }},
        {"the turn of seat 6", [](GameSnapshot& g) { g.turn = 6; }},
        {"the turn of seat -1", [](GameSnapshot& g) { g.turn = -1; }},
        {"the computer's hand kept", [](GameSnapshot& g) { g.turn = 0; }},
        {"a value dealt twice",
         [](GameSnapshot& g) {
             g.hand->values = {5, 4, 1, 2, 2};
         }},
        {"a value of 0",
         [](GameSnapshot& g) {
             g.hand->values = {5, 4, 0, 2, 3};
         }},
        {"a value of 6",
         [](GameSnapshot& g) {
             g.hand->values = {5, 4, 6, 2, 3};
         }},
        {"a disk revealed twice",
         [](GameSnapshot& g) {
             g.hand->revealed = {4, 2, 4};
         }},
        {"position 0 revealed", [](GameSnapshot& g) { g.hand->revealed = {0}; }},
        {"position 6 revealed", [](GameSnapshot& g) { g.hand->revealed = {6}; }},
        // The first flip took 5 (value 3); only position 3 is eligible then.
        {"a flip of a disk that was not eligible",
         [](GameSnapshot& g) {
             g.hand->revealed = {5, 1};
         }},
        // 4 (value 2) then 2 (value 4): nothing hidden is eligible any more.
        {"a hand that is over",
         [](GameSnapshot& g) {
             g.hand->revealed = {4, 2};
         }},
        {"every disk revealed",
         [](GameSnapshot& g) {
             g.hand->revealed = {3, 1, 5, 4, 2};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameSnapshot g = soundGame();
        c.change(g);
        EXPECT_FALSE(isSound(g));

        // Refused whole: the table and the game stay as they were.
        Twin twin;
        const std::string before = restorable(twin.table, twin.game);
        twin.platform.forget();
        EXPECT_FALSE(twin.game.restore(g));
        EXPECT_EQ(restorable(twin.table, twin.game), before);
        EXPECT_TRUE(twin.platform.log.empty());
        EXPECT_TRUE(twin.platform.kept.empty());
    }
}

TEST(Snapshot, EligibilityFollowsTheLastRevealedNumber) {
    SavedHand hand{{5, 4, 1, 2, 3}, {}};
    EXPECT_EQ(eligibleAfter(hand), (std::array<bool, 5>{}));
    hand.revealed = {5};  // value 3: position 3 alone
    EXPECT_EQ(eligibleAfter(hand), (std::array<bool, 5>{false, false, true, false, false}));
    hand.revealed = {5, 3};  // value 1: positions 1 and 5, 5 revealed
    EXPECT_EQ(eligibleAfter(hand), (std::array<bool, 5>{true, false, false, false, false}));
    EXPECT_EQ(handTotal(hand), 4);
}

class Resume : public TableTest {
protected:
    // Ann and Bob at the table, the computer on, a game to 30.
    void seatAnnAndBob() {
        platform.names = {"Ann", "Bob"};
        platform.dialogAnswers = {true};
        game.setPlayTo(30);
        game.changePlayers();
    }

    // The last thing kept is the game as it stands, and a twin resumed from
    // it shows the same table and holds the same game.
    void expectKeptAndResumable(Twin& twin) {
        ASSERT_FALSE(platform.kept.empty());
        ASSERT_EQ(platform.kept.back(), game.snapshot());
        ASSERT_TRUE(platform.kept.back().has_value());
        ASSERT_TRUE(twin.game.restore(*platform.kept.back()));
        EXPECT_EQ(restorable(twin.table, twin.game), restorable(table, game));
        EXPECT_EQ(twin.platform.kept.back(), platform.kept.back()) << "kept again on resuming";
    }
};

TEST_F(Resume, AHumansHandComesBackExactlyAtEveryFlipAndPlaysOnAlike) {
    seatAnnAndBob();
    table.setComputerPlays(false);
    platform.queueDeal({2, 5, 1, 3, 4});
    game.startGame();  // Ann's hand
    ASSERT_EQ(game.currentSeat, 1);
    // At the deal, and after each flip that leaves the hand going. Position 4
    // holds 3 (makes 3 eligible), 3 holds 1 (makes 1 and 5), 5 holds 4 (2).
    std::vector<int> flipsSoFar;
    for (const int position : {0, 4, 3, 5}) {
        SCOPED_TRACE(position);
        if (position != 0) {
            flip(position);
            flipsSoFar.push_back(position);
        }
        Twin twin;
        expectKeptAndResumable(twin);
        ASSERT_TRUE(platform.kept.back()->hand.has_value());
        EXPECT_EQ(platform.kept.back()->hand->revealed, flipsSoFar);
        EXPECT_EQ(twin.table.firstFlip(), flipsSoFar.empty());

        // Both finish the hand with the same flip: the same score, and the
        // same next seat.
        Twin copy;
        ASSERT_TRUE(copy.game.restore(*platform.kept.back()));
        for (const int rest : {4, 3, 5, 2}) {
            if (std::find(flipsSoFar.begin(), flipsSoFar.end(), rest) == flipsSoFar.end()) {
                copy.game.playerFlip(rest);
            }
        }
        // The last flip finds the one eligible disk the last hidden one: 0 points.
        EXPECT_EQ(copy.table.seat(1).scores, (std::vector<int>{0}));
        EXPECT_EQ(copy.platform.handsEnded, (std::vector<std::pair<int, int>>{{1, 0}}));
        EXPECT_EQ(copy.platform.kept.back()->turn, 2) << "Bob's hand comes next";
        EXPECT_FALSE(copy.platform.kept.back()->hand.has_value());
    }
}

TEST_F(Resume, BetweenHandsTheNextSeatIsDealtAsItWouldHaveBeen) {
    seatAnnAndBob();
    table.setComputerPlays(false);
    platform.queueDeal({2, 5, 1, 3, 4});
    game.startGame();
    flips({4, 3, 5, 2});  // Ann's hand ends with 0 points; Bob's deal is posted
    ASSERT_EQ(platform.pendingPosts(), 1u);
    const GameSnapshot between = *platform.kept.back();
    EXPECT_EQ(between.turn, 2);
    EXPECT_FALSE(between.hand.has_value());
    EXPECT_EQ(between.seats.at(1).scores, (std::vector<int>{0}));
    EXPECT_EQ(between.seats.at(1).total, 0);

    Twin twin;
    ASSERT_TRUE(twin.game.restore(between));
    EXPECT_EQ(twin.game.snapshot(), between) << "kept as it was, the deal still due";
    platform.queueDeal({4, 1, 5, 2, 3});
    twin.platform.queueDeal({4, 1, 5, 2, 3});
    platform.runPosted();
    twin.platform.runPosted();
    EXPECT_EQ(restorable(twin.table, twin.game), restorable(table, game));
    EXPECT_EQ(twin.game.currentSeat, 2);
}

TEST_F(Resume, AHandsEndIsKeptScoredBeforeItsBoxOpens) {
    // Ann's hand ends with 12 points (3 makes only position 3 eligible), or
    // reaches the limit of 10 and ends the game; what is kept while its box
    // is open is what the box's closing leads to.
    struct Case {
        const char* name;
        int playTo;
        bool gameEnds;
    };
    for (const Case& c : {Case{"the game goes on", 25, false}, Case{"the game ends", 10, true}}) {
        SCOPED_TRACE(c.name);
        Twin twin;
        ScriptedPlatform& p = twin.platform;
        Game& g = twin.game;
        p.names = {"Ann", "Bob"};
        p.dialogAnswers = {true};
        g.setPlayTo(c.playTo);
        g.changePlayers();
        twin.table.setComputerPlays(false);
        p.queueDeal({5, 4, 3, 2, 1});
        g.startGame();
        std::optional<std::optional<GameSnapshot>> keptAtTheBox;
        p.onMessage = [&](MessageKind, const std::string&) {
            if (!keptAtTheBox) keptAtTheBox = p.kept.back();
        };
        g.playerFlip(3);
        ASSERT_TRUE(keptAtTheBox.has_value());
        if (c.gameEnds) {
            EXPECT_EQ(*keptAtTheBox, std::nullopt) << "a game that ended leaves nothing";
            continue;
        }
        ASSERT_TRUE(keptAtTheBox->has_value());
        const GameSnapshot& atTheBox = **keptAtTheBox;
        EXPECT_EQ(atTheBox.seats.at(1).scores, (std::vector<int>{12}));
        EXPECT_EQ(atTheBox.seats.at(1).total, 12);
        EXPECT_EQ(atTheBox.turn, 2) << "Bob's hand comes next";
        EXPECT_FALSE(atTheBox.hand.has_value());
        EXPECT_EQ(p.kept.back(), *keptAtTheBox) << "kept once: nothing changed while it was open";
        EXPECT_EQ(g.snapshot(), *keptAtTheBox);
    }
}

TEST_F(Resume, TheComputersHandIsDealtAgainAndAGameThatEndedLeavesNothing) {
    seatAnnAndBob();
    platform.queueDeal({1, 2, 3, 4, 5});
    platform.queueComputerOrder({1, 5, 2, 4, 3});
    game.startGame();  // the computer's hand, played inside the deal
    ASSERT_GE(platform.kept.size(), 3u);
    // Play cleared the last game: nothing to resume until the deal.
    EXPECT_EQ(platform.kept.at(platform.kept.size() - 3), std::nullopt);
    const auto atDeal = platform.kept.at(platform.kept.size() - 2);
    ASSERT_TRUE(atDeal.has_value());
    EXPECT_EQ(atDeal->turn, 0);
    EXPECT_FALSE(atDeal->hand.has_value()) << "the computer's hand is dealt again";
    // The computer's flips kept nothing; its hand's end kept Ann's turn.
    EXPECT_EQ(platform.kept.back()->turn, 1);

    Twin twin;
    ASSERT_TRUE(twin.game.restore(*atDeal));
    twin.platform.queueDeal({1, 2, 3, 4, 5});
    twin.platform.queueComputerOrder({1, 5, 2, 4, 3});
    twin.platform.runPosted();  // the computer's hand, then Ann's deal
    EXPECT_EQ(twin.table.seat(0).scores, table.seat(0).scores);
    EXPECT_NE(std::find(twin.platform.kept.begin(), twin.platform.kept.end(), platform.kept.back()),
              twin.platform.kept.end())
        << "the end of the computer's hand kept alike";

    // A limit the next hand reaches: the game ends and nothing is kept.
    game.setPlayTo(1);
    platform.queueDeal({5, 4, 3, 2, 1});
    platform.runPosted();  // Ann's deal
    flip(3);               // 3 makes only position 3 eligible: 12 points
    EXPECT_TRUE(platform.gamesEnded.size() == 1u);
    EXPECT_EQ(platform.kept.back(), std::nullopt);
    EXPECT_EQ(game.snapshot(), std::nullopt);
}

TEST_F(Resume, NamesLimitAndSwitchAreKeptAsTheyChange) {
    seatAnnAndBob();
    table.setComputerPlays(false);
    platform.queueDeal({2, 5, 1, 3, 4});
    game.startGame();
    const std::size_t before = platform.kept.size();
    game.setPlayTo(40);
    EXPECT_EQ(platform.kept.back()->playTo, 40);
    game.setPlayTo(0);  // typed over on the way to another limit
    EXPECT_EQ(platform.kept.back()->playTo, 40) << "only a limit Play would take is kept";
    game.setPlayTo(std::nullopt);
    game.toggleComputerPlays();
    EXPECT_TRUE(platform.kept.back()->computerPlays);
    platform.names = {"Ann", "Bob", "Cy"};
    platform.dialogAnswers = {true};
    game.setPlayTo(40);
    game.changePlayers();
    EXPECT_EQ(platform.kept.back()->seats.at(3).name, "Cy");
    EXPECT_EQ(platform.kept.back()->seatsInRotation, 4);
    EXPECT_EQ(platform.kept.back()->hand->values, (std::array<int, 5>{2, 5, 1, 3, 4}))
        << "the hand under way goes on";
    EXPECT_EQ(platform.kept.size(), before + 5) << "no keeping for a box without a number";
}

TEST_F(Resume, RefusedOntoNamedSeatsItDoesNotKnow) {
    GameSnapshot g = soundGame();
    g.seats.at(5) = {};
    table.setSeatName(5, "Zoe");
    const std::string before = restorable(table, game);
    EXPECT_FALSE(game.restore(g));
    EXPECT_EQ(restorable(table, game), before);
}

// Random games: at every rest in a human's hand the last thing kept is the
// game as it stands, and it resumes into the same table.
TEST(ResumeRandom, EveryRestOfAHumansHandResumesAlike) {
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        Table table;
        ScriptedPlatform platform{table, seed};
        platform.pumpLimit = 1000000;
        platform.tickReadLimit = 10000000;
        Game game{table, platform};
        game.initialise(20);
        std::mt19937 rng(seed);
        platform.names = {"Ann", "", "Cy"};
        platform.dialogAnswers = {true};
        table.setComputerPlays(seed % 2 == 0);
        game.changePlayers();
        game.startGame();
        int rests = 0;
        for (int step = 0; step < 400 && game.currentSeat >= 0; ++step) {
            platform.runPosted();
            if (game.currentSeat <= 0) continue;
            const auto now = game.snapshot();
            ASSERT_TRUE(now.has_value());
            ASSERT_EQ(platform.kept.back(), now);
            if (now->hand) {
                ++rests;
                Twin twin;
                ASSERT_TRUE(twin.game.restore(*now));
                ASSERT_EQ(restorable(twin.table, twin.game), restorable(table, game));
            }
            game.playerFlip(std::uniform_int_distribution<int>(1, 5)(rng));
        }
        EXPECT_GT(rests, 10);
    }
}

}  // namespace
}  // namespace tovlets::script
