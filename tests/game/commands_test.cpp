// SPDX-License-Identifier: GPL-3.0-or-later
// The commands in the core: Play and the players dialog, and what the
// player's input does while a deal, the computer's hand or the implosion runs.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "table_fixture.h"

namespace tovlets::script {
namespace {

// Runs startGame once per case on a table that still holds an old game, then compares the
// messages, dialogs, focus requests and deals with the case's row. The cases share one fixture, so
// everything a case depends on is set again at the top of the loop.
TEST_F(TableTest, PlayClearsTheScoresChecksTheLimitAndDealsAfterTheDialogIfNeeded) {
    struct Case {
        const char* what;
        int playTo;
        // Box n is at index n - 1, and boxes a case leaves out are empty strings.
        std::array<std::string, 5> names;
        // What the players dialog answers when shown, true for confirmed; empty where no dialog is
        // expected.
        std::deque<bool> answers;
        bool computer, ending;
        std::vector<std::string> messages;
        // The first three are counts. A currentSeat of -1 is expected wherever no deal takes
        // place, and seat 0 is the computer's.
        int dialogs, focus, deals, currentSeat;
    };
    const std::string error = "Specify the play to value first.";
    const std::string alone = "No Takers... Computer plays alone !";
    // A limit of 0 or less stops Play with the error before any dialog. A single blank counts as a
    // name, so that case opens no dialog. Confirming the dialog without names brings the computer
    // in even though it was switched off, which is why that case expects seat 0.
    const std::vector<Case> cases = {
        {"playTo 0", 0, {"Ann"}, {}, true, false, {error}, 0, 1, 0, -1},
        {"playTo below 0", -3, {"Ann"}, {}, true, false, {error}, 0, 1, 0, -1},
        {"no names, dialog cancelled", 25, {}, {false}, true, false, {}, 1, 0, 0, -1},
        {"no names, dialog confirmed empty", 25, {}, {true}, false, false, {alone}, 1, 0, 1, 0},
        {"a name in box 2", 25, {"", "Bob"}, {}, false, false, {}, 0, 0, 1, 1},
        {"blanks in box 1", 25, {" "}, {}, true, false, {}, 0, 0, 1, 0},
        {"the program ending", 25, {"Ann"}, {}, true, true, {}, 0, 0, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Leaves something in all six columns, so that the clearing can be seen.
        for (int s = 0; s < 6; ++s) {
            table.addScore(s, 7);
            table.setTotal(s, 7);
        }
        game.setPlayTo(c.playTo);
        // No case expects seat 2, so a startGame that left this value alone would fail in each of
        // them.
        game.currentSeat = 2;
        game.seatsInRotation = 0;
        table.setComputerPlays(c.computer);
        platform.names = c.names;
        platform.dialogAnswers = c.answers;
        platform.ending = c.ending;
        // Has to follow the set-up, whose own calls would otherwise be mixed with those of
        // startGame.
        platform.forget();

        game.startGame();

        // Checked in every case, the refused, cancelled and ending ones included: the scores go
        // before the limit is looked at.
        EXPECT_EQ(slice(platform.log, "scores0.clear", 6),
                  (std::vector<std::string>{"scores0.clear", "scores1.clear", "scores2.clear",
                                            "scores3.clear", "scores4.clear", "scores5.clear"}));
        // The last game's totals go with its scores, back to the text of an
        // empty column; the players dialog then writes its zeros.
        EXPECT_EQ(slice(platform.log, "total0=none", 6),
                  (std::vector<std::string>{"total0=none", "total1=none", "total2=none",
                                            "total3=none", "total4=none", "total5=none"}));
        std::vector<std::string> texts;
        for (const auto& [kind, text] : platform.messages) {
            // A prefix test. These messages depend on the hand dealt, so they are left out of the
            // comparison.
            if (text.rfind("My hand", 0) == 0) continue;  // the computer's hand, once dealt
            texts.push_back(text);
            EXPECT_EQ(kind, text == error ? MessageKind::Error : MessageKind::Information);
        }
        EXPECT_EQ(texts, c.messages);
        EXPECT_EQ(platform.dialogShows, c.dialogs);
        EXPECT_EQ(platform.focusRequests, c.focus);
        if (c.focus > 0) {
            EXPECT_EQ(platform.log.back(), "focus") << "after the box is closed";
        }
        // The status line shown for a deal serves as the count of deals.
        EXPECT_EQ(countOf(platform.statuses, "Randomizing"), c.deals);
        EXPECT_EQ(game.currentSeat, c.currentSeat);
        // Only without a deal must the scores still be empty; once cards are dealt, the computer's
        // hand may already have added one.
        if (c.deals == 0) {
            for (int s = 0; s < 6; ++s) {
                EXPECT_TRUE(table.seat(s).scores.empty()) << s;
            }
        }
    }
}

TEST_F(TableTest, PlayersDialogAppliesTheNamesOnlyWhenConfirmed) {
    struct Case {
        const char* what;
        std::array<std::string, 5> names;
        int seatsInRotation;
        std::string columns;  // Y: the seat's name, scores and total shown
        bool alone;
    };
    const std::string longName(300, 'z');
    const std::vector<Case> cases = {
        {"only box 3", {"", "", "Cy"}, 4, "NNYNN", false},
        {"blanks in box 1", {"  "}, 2, "YNNNN", false},
        {"boxes 2 and 4", {"", "Bob", "", "Dee"}, 5, "NYNYN", false},
        {"all five, the last 300 long", {"A", "B", "C", "D", longName}, 6, "YYYYY", false},
        {"all empty", {}, 1, "NNNNN", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int s = 0; s < 6; ++s) {
            table.addScore(s, 7);
            table.setTotal(s, 7);
        }
        table.setComputerPlays(false);
        platform.names = c.names;
        platform.dialogAnswers = {true};
        platform.forget();

        EXPECT_TRUE(game.askForPlayers());

        EXPECT_EQ(game.seatsInRotation, c.seatsInRotation);
        std::string columns;
        for (int n = 1; n <= 5; ++n) {
            SCOPED_TRACE(n);
            const std::string& name = c.names.at(static_cast<std::size_t>(n - 1));
            EXPECT_EQ(table.seat(n).name, name.substr(0, 255));
            columns += table.seat(n).shown ? 'Y' : 'N';
        }
        EXPECT_EQ(columns, c.columns);
        for (int s = 0; s < 6; ++s) {
            EXPECT_TRUE(table.seat(s).scores.empty()) << s;
            EXPECT_EQ(table.seat(s).total, 0) << s;
        }
        EXPECT_EQ(table.computerPlays(), c.alone);
        if (c.alone) {
            EXPECT_EQ(slice(platform.log, "computerPlays=true", 2),
                      (std::vector<std::string>{"computerPlays=true",
                                                "msg:No Takers... Computer plays alone !"}));
            EXPECT_EQ(platform.messages.at(0).first, MessageKind::Information);
        } else {
            EXPECT_TRUE(platform.messages.empty());
        }
    }

    // Cancel, whatever was typed, changes nothing.
    table.addScore(2, 3);
    platform.names = {"Eve", "", "", "", "Fay"};
    platform.dialogAnswers = {false};
    const std::string before = snapshot(table, game);
    EXPECT_FALSE(game.askForPlayers());
    EXPECT_EQ(snapshot(table, game), before);
}

TEST_F(TableTest, AHandEndsUnderTheNameItBeganWithWhenTheDialogEmptiesIt) {
    // Seat 1's hand is dealt, then the players dialog is confirmed with the
    // names below; the hand goes on, and its status line and its message
    // name the seat. A name emptied during the hand leaves the hand the one
    // it began with; any other name is the seat's as it stands.
    struct Case {
        const char* label;
        bool named;  // at the deal
        std::string dealtName;
        std::array<std::string, 5> typed;  // in the dialog, mid-hand
        std::string told;
    };
    const std::vector<Case> cases = {
        {"every human removed", true, "Ann", {}, "Ann"},
        {"every human removed, the seat never named", false, "", {}, "Player 1"},
        {"renamed", true, "Ann", {"Bob"}, "Bob"},
        {"another seat named, this one emptied", true, "Ann", {"", "Bob"}, "Ann"},
        {"dealt under an empty name", true, "", {"", "Bob"}, ""},
        {"named during the hand", false, "", {"Cy"}, "Cy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Table t;
        ScriptedPlatform pf{t};
        Game g{t, pf};
        g.initialise(25);
        t.setComputerPlays(false);
        if (c.named) t.setSeatName(1, c.dealtName);
        g.seatsInRotation = 3;
        g.currentSeat = 0;
        pf.queueDeal({1, 2, 3, 4, 5});
        g.deal();
        ASSERT_EQ(g.currentSeat, 1);

        pf.names = c.typed;
        pf.dialogAnswers = {true};
        pf.forget();
        g.changePlayers();
        const bool nobody = std::all_of(c.typed.begin(), c.typed.end(),
                                        [](const std::string& n) { return n.empty(); });
        EXPECT_EQ(pf.messages.size(), nobody ? 1U : 0U);
        EXPECT_TRUE(t.seat(1).named);
        EXPECT_EQ(t.seat(1).name, c.typed.at(0));  // the header shows what was typed
        EXPECT_EQ(g.currentSeat, 1);               // and the hand goes on
        EXPECT_EQ(statusWords(t, t.status()), "It's " + c.told + "'s turn...");

        pf.forget();
        g.playerFlip(3);  // the 3 at position 3 ends the hand at once
        ASSERT_EQ(pf.told.size(), 1U);
        EXPECT_EQ(pf.told.at(0), Message::handOver(1, 12));
        EXPECT_EQ(pf.messages.at(0).second, c.told + " your hand is over. \rYou get 12 points.");
        EXPECT_EQ(t.seat(1).scores, std::vector<int>{12});
    }
}

// ------------------------------------------------ input while a step runs

TEST_F(TableTest, PlayersFlipsAreDroppedWhileADealTheComputerOrTheImplosionRuns) {
    struct Phase {
        const char* what;
        // Judged by the status line, which tells at a pump which step is under way.
        std::function<bool()> now;  // true at a pump of the step
        std::function<void()> run;  // plays up to and through the step
    };
    const std::vector<Phase> phases = {
        {"a deal", [&] { return table.status().kind == StatusKind::Dealing; },
         [&] {
             dealTo(1, {2, 1, 4, 3, 5});
         }},
        {"the computer's hand", [&] { return table.status().kind == StatusKind::Guessing; },
         [&] {
             dealTo(0, {2, 1, 4, 3, 5}, {{3, 2, 5, 1, 4}});
         }},
        {"the implosion", [&] { return table.status().kind == StatusKind::GameOver; },
         [&] {
             // These cards, opened with the 3, cost 12 in the last test of this file, which here
             // reaches the limit and ends the game.
             game.setPlayTo(12);
             dealTo(1, {2, 1, 3, 5, 4});
             flip(3);
         }},
    };
    // Both ways in must be shut. The key route turns position 3 into the character '3'.
    const std::vector<std::pair<const char*, std::function<void(int)>>> routes = {
        {"player's flip", [&](int p) { game.playerFlip(p); }},
        {"key", [&](int p) { game.keyTyped(static_cast<char>('0' + p)); }},
    };
    for (const Phase& phase : phases) {
        for (const auto& [route, request] : routes) {
            SCOPED_TRACE(std::string(phase.what) + ", " + route);
            // Makes the attempt once, at the first pump that fits, and proves afterwards that the
            // phase was reached at all; without it a phase that never came would pass unnoticed.
            bool tried = false;
            platform.onPump = [&](int) {
                if (tried || !phase.now()) return;
                tried = true;
                EXPECT_TRUE(game.stepRunning());
                // Tries all five positions, so the result does not hang on which card is still
                // covered. An unchanged log rules out even a message or a status line.
                for (int p = 1; p <= 5; ++p) {
                    const std::string before = snapshot(table, game);
                    const auto logged = platform.log.size();
                    request(p);
                    EXPECT_EQ(platform.log.size(), logged) << "position " << p;
                    EXPECT_EQ(snapshot(table, game), before) << "position " << p;
                }
            };
            phase.run();
            EXPECT_TRUE(tried);
            EXPECT_FALSE(game.stepRunning());
            // The callback holds references to locals of this pass and must not outlive it.
            platform.onPump = nullptr;
        }
    }
}

// Presses Play repeatedly while the computer's hand is being played and once more before the
// waiting Play has run, then lets the posted steps go and expects a single new game.
TEST_F(TableTest, PlayDuringAStepWaitsAndRunsOnceWhenEverythingHasReturned) {
    // The result must be the same whether posted steps may run inside a pump or wait for the main
    // loop.
    for (bool pumpRunsPosted : {false, true}) {
        SCOPED_TRACE(pumpRunsPosted ? "pumps run posted steps" : "posted steps wait for the loop");
        nameSeats({"Ann"});
        platform.names = {"Ann"};
        platform.runPostedInPump = pumpRunsPosted;
        game.seatsInRotation = 2;
        // The second pass would otherwise start with the score the first one left, and the check
        // for exactly one 12 would fail.
        table.clearScores(0);
        int asked = 0;
        platform.onPump = [&](int) {
            // Three pumps with two presses each make six requests during the step.
            if (table.status().kind != StatusKind::Computing || asked == 3) return;
            ++asked;
            const auto logged = platform.log.size();
            game.requestPlay();
            game.requestPlay();
            // Looks only at what was logged since the presses: neither a cleared score nor a new
            // deal may appear yet.
            const std::vector<std::string> since(platform.log.begin() + static_cast<long>(logged),
                                                 platform.log.end());
            EXPECT_EQ(withPrefix(since, {"scores0", "status:Randomizing"}),
                      std::vector<std::string>{})
                << "Play waits";
        };
        // The computer's opening flip of 3 at position 3 ends its hand at once.
        dealTo(0, {2, 1, 3, 5, 4}, {{3, 1, 2, 4, 5}});
        platform.onPump = nullptr;
        EXPECT_EQ(asked, 3);
        EXPECT_EQ(table.seat(0).scores, std::vector<int>{12});
        // One more press from the main loop, before the Play that waits has run.
        game.requestPlay();

        // The new game opens with the computer again, whose hand then passes the
        // turn to Ann; the deal the hand above asked for is overtaken.
        platform.queueDeal({1, 2, 3, 4, 5});
        // Runs the waiting Play and what it posts in turn, up to Ann's hand.
        platform.runPosted();

        // Seven presses in all, six during the step and one after it, come down to one cleared
        // table.
        EXPECT_EQ(countOf(platform.log, "scores0.clear"), 1) << "one Play";
        // The first line belongs to the hand before Play, the other two to the new game. Ann's
        // turn between the first two would mean that the overtaken deal had run after all.
        EXPECT_EQ(withPrefix(platform.statuses, {"It's"}),
                  (std::vector<std::string>{"It's Computer's turn...", "It's Computer's turn...",
                                            "It's Ann's turn..."}));
        // The 12 from before is gone, and one new score has taken its place.
        EXPECT_EQ(table.seat(0).scores.size(), 1u) << "the new game's first hand";
        EXPECT_EQ(game.currentSeat, 1);
        EXPECT_EQ(platform.pendingPosts(), 0u);
    }
}

}  // namespace
}  // namespace tovlets::script
