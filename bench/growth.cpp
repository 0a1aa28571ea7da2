// SPDX-License-Identifier: GPL-3.0-or-later
// Growth over a computer game to 1000: time, allocations and heap in use hand
// by hand, averaged over many games. The score list grows by one score a hand;
// anything else that grows shows up here as heap beyond the list's own.
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "game/game.h"
#include "game/table.h"
#include "quiet_platform.h"

namespace {
// Every allocation of this program goes through here. One thread only.
long long allocations = 0;
long long liveBytes = 0;
}  // namespace

void* operator new(std::size_t size) {
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) throw std::bad_alloc();
    ++allocations;
    liveBytes += static_cast<long long>(malloc_usable_size(p));
    return p;
}
void operator delete(void* p) noexcept {
    if (p == nullptr) return;
    liveBytes -= static_cast<long long>(malloc_usable_size(p));
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    operator delete(p);
}

namespace {

using namespace tovlets;
using Clock = std::chrono::steady_clock;

constexpr int kPlayTo = 1000;

// Sums per hand index over all games that got that far.
struct HandStats {
    long long games = 0;
    double nanoseconds = 0;
    double summing = 0;  // of which a summing of the score list as it stands after the hand
    double allocations = 0;
    double liveBytes = 0;  // in use after the hand, beyond what the table held before any game
    double listBytes = 0;  // the score list's own share of it
};

double listFootprint(const Seat& seat) {
    return static_cast<double>(seat.scores.capacity() * sizeof(int));
}

int run(int games, int block) {
    Table table;
    bench::QuietPlatform platform;
    Game game(table, platform);
    game.initialise(kPlayTo);

    // Room for the longest game there can be, so the statistics never
    // allocate while a game is measured.
    std::vector<HandStats> stats(4096);
    std::size_t longest = 0;
    double handsTotal = 0;
    const long long baseline = liveBytes;
    const std::size_t heapAtStart = mallinfo2().uordblks;
    std::size_t heapAfterFirst = 0;
    std::size_t heapAfterLast = 0;
    double lastLive = 0;
    double lastList = 0;
    // The first game starts with an empty score list; later games find the
    // room the list took before and grow into it without allocating.
    std::pair<double, double> freshFirst;
    std::pair<double, double> freshLast;
    std::size_t freshHands = 0;

    for (int g = 0; g < games; ++g) {
        std::size_t hand = 0;
        for (;;) {
            const long long allocsBefore = allocations;
            const auto start = Clock::now();
            const bool played = hand == 0 ? (game.startGame(), true) : platform.runOne();
            const auto end = Clock::now();
            if (!played) break;
            // The rules sum the seat's score list anew after every hand; time
            // one such summing again, on the list as this hand left it. It
            // writes the same total and the same game-over state once more.
            const auto sumStart = Clock::now();
            game.updateTotal(0);
            const auto sumEnd = Clock::now();
            if (hand == stats.size()) {
                std::fprintf(stderr, "a game of more than %zu hands\n", stats.size());
                return 1;
            }
            HandStats& s = stats[hand];
            ++s.games;
            s.nanoseconds += std::chrono::duration<double, std::nano>(end - start).count();
            s.summing += std::chrono::duration<double, std::nano>(sumEnd - sumStart).count();
            s.allocations += static_cast<double>(allocations - allocsBefore);
            lastLive = static_cast<double>(liveBytes - baseline);
            lastList = listFootprint(table.seat(0));
            s.liveBytes += lastLive;
            s.listBytes += lastList;
            if (hand == 0 && g == games - 1) heapAfterFirst = mallinfo2().uordblks;
            if (g == 0) {
                if (hand == 0) freshFirst = {lastLive, lastList};
                freshLast = {lastLive, lastList};
            }
            ++hand;
        }
        if (g == 0) freshHands = hand;
        handsTotal += static_cast<double>(hand);
        longest = std::max(longest, hand);
        if (g == games - 1) heapAfterLast = mallinfo2().uordblks;
    }

    std::printf("computer alone, %d games to %d, %.1f hands a game on average (at most %zu)\n\n",
                games, kPlayTo, handsTotal / games, longest);
    std::printf(
        "| hands | games | ns per hand | of it summing the list | the rest | allocations per hand "
        "| heap after, bytes | of it score list | beyond the list |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|\n");
    for (std::size_t from = 0; from < longest; from += static_cast<std::size_t>(block)) {
        const std::size_t to = std::min(longest, from + static_cast<std::size_t>(block));
        double ns = 0, summing = 0, allocs = 0, handsIn = 0;
        for (std::size_t i = from; i < to; ++i) {
            ns += stats[i].nanoseconds;
            summing += stats[i].summing;
            allocs += stats[i].allocations;
            handsIn += static_cast<double>(stats[i].games);
        }
        const HandStats& last = stats[to - 1];
        const double live = last.liveBytes / static_cast<double>(last.games);
        const double list = last.listBytes / static_cast<double>(last.games);
        std::printf("| %zu-%zu | %lld | %.0f | %.0f | %.0f | %.2f | %.0f | %.0f | %.0f |\n",
                    from + 1, to, stats[from].games, ns / handsIn, summing / handsIn,
                    (ns - summing) / handsIn, allocs / handsIn, live, list, live - list);
    }
    const HandStats& first = stats[0];
    std::printf(
        "\nheap in use after the first hand %.0f bytes (score list %.0f); after the last "
        "hand of the last game %.0f bytes (score list %.0f)\n",
        first.liveBytes / static_cast<double>(first.games),
        first.listBytes / static_cast<double>(first.games), lastLive, lastList);
    std::printf(
        "first game, from an empty score list: heap in use after hand 1 %.0f bytes (score list "
        "%.0f), after hand %zu %.0f bytes (score list %.0f)\n",
        freshFirst.first, freshFirst.second, freshHands, freshLast.first, freshLast.second);
    std::printf(
        "mallinfo2 in use: before the games %zu, after the last game's first hand %zu, "
        "after its last hand %zu\n",
        heapAtStart, heapAfterFirst, heapAfterLast);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const int games = argc > 1 ? std::atoi(argv[1]) : 2000;
    const int block = argc > 2 ? std::atoi(argv[2]) : 50;
    if (games < 1 || block < 1) {
        std::fprintf(stderr, "usage: %s [GAMES] [HANDS_PER_BLOCK]\n", argv[0]);
        return 2;
    }
    return run(games, block);
}
