// SPDX-License-Identifier: GPL-3.0-or-later
// What skill is worth: games to 1000 between the computer in its random order
// and the shrewd computer. Each plays its hands through the rules on a table
// of its own; they take hands in turn, the one that opened a game opening
// the next as the other, and the first whose total reaches 1000 loses, as at
// the table. Prints how often each lost, beside the exact averages the odds
// give for a hand.
//
//     core_duel [games]     (1000 unless given)
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/game.h"
#include "game/odds.h"
#include "game/table.h"
#include "quiet_platform.h"

namespace {

using namespace tovlets;

constexpr int kPlayTo = 1000;

// One computer, alone at a table whose own game never ends: the duel keeps
// the score.
struct Player {
    Table table;
    bench::QuietPlatform platform;
    Game game{table, platform};
    long long hands = 0;
    long long points = 0;
    long long clean = 0;
    int lost = 0;

    explicit Player(bool shrewd) {
        game.initialise(2'000'000'000);
        game.setShrewdComputer(shrewd);
    }
    // The next hand, or the first of a new game (its scores start afresh);
    // its points.
    int hand(bool newGame) {
        if (newGame || !platform.runOne()) game.startGame();
        const int p = table.seat(0).scores.back();
        ++hands;
        points += p;
        clean += p == 0 ? 1 : 0;
        return p;
    }
};

void report(const char* name, const Player& p, int games, Fraction exact) {
    std::printf("| %s | %d | %.1f %% | %.3f | %.3f (%lld/%lld) | %.1f %% |\n", name, p.lost,
                100.0 * p.lost / games,
                static_cast<double>(p.points) / static_cast<double>(p.hands), exact.value(),
                static_cast<long long>(exact.numerator()),
                static_cast<long long>(exact.denominator()),
                100.0 * static_cast<double>(p.clean) / static_cast<double>(p.hands));
}

}  // namespace

int main(int argc, char** argv) {
    const int games = argc > 1 ? std::atoi(argv[1]) : 1000;
    if (games < 1) {
        std::fprintf(stderr, "usage: %s [games, at least 1]\n", argv[0]);
        return 2;
    }
    Player random(false);
    Player shrewd(true);
    long long hands = 0;
    for (int g = 0; g < games; ++g) {
        Player& first = g % 2 == 0 ? random : shrewd;
        Player& second = g % 2 == 0 ? shrewd : random;
        long long firstTotal = 0;
        long long secondTotal = 0;
        for (bool newGame = true;; newGame = false) {
            firstTotal += first.hand(newGame);
            ++hands;
            if (firstTotal >= kPlayTo) break;
            secondTotal += second.hand(newGame);
            ++hands;
            if (secondTotal >= kPlayTo) break;
        }
        ++(firstTotal >= kPlayTo ? first : second).lost;
    }
    std::printf("%d games to %d, %.1f hands a game\n\n", games, kPlayTo,
                static_cast<double>(hands) / games);
    std::printf(
        "| computer | games lost | share | points a hand, played | exact | clean hands |\n"
        "|---|---|---|---|---|---|\n");
    report("random order", random, games, averagePenalty(Play::Random));
    report("shrewd", shrewd, games, averagePenalty(Play::Best));
    return 0;
}
