/*
 * Plays a game with no names typed, from setup until it is over.
 */
#include <gtest/gtest.h>

#include "scripted_platform.h"

using namespace tovlets;

TEST(Smoke, ComputerAloneFinishes) {
    Table table;
    script::ScriptedPlatform platform(table);
    Game game(table, platform);
    game.FormCreate(25);
    // An empty queue would answer Cancel.
    platform.dialogAnswers.push_back(true);
    game.BitBtn1Click();
    // Throws if posted steps remain.
    platform.runPosted();
    EXPECT_EQ(game.whoseturn, -1);
    EXPECT_TRUE(game.gameover);
}
