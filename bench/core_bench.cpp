// SPDX-License-Identifier: GPL-3.0-or-later
// The table's own speed: the computer playing alone on a platform that costs
// nothing, beside the bare random draws the same hands make. The closer the
// two, the less the rules spend on anything but drawing. And what the odds
// cost: one table of answers, the shrewd computer's hand, and their share of
// a flip.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/odds.h"
#include "game/table.h"
#include "quiet_platform.h"

using namespace tovlets;
using tovlets::bench::QuietPlatform;

namespace {

constexpr int kPlayTo = 1000;  // the highest limit the play-to box allows

// Counts the flips the rules make: each one begins by drawing its disk as an
// ellipse.
class FlipCounter : public TableObserver {
public:
    explicit FlipCounter(const Table& table) : table_(table) {}
    long long flips = 0;
    void tableChanged(TablePart part, int index) override {
        if (part != TablePart::Disk) return;
        const bool ellipse = table_.disk(index).shape == DiskShape::Ellipse;
        bool& was = ellipse_.at(static_cast<std::size_t>(index - 1));
        if (ellipse && !was) ++flips;
        was = ellipse;
    }

private:
    const Table& table_;
    std::array<bool, 5> ellipse_{};
};

// A table with the computer alone on it, as the window would hold it.
struct Rig {
    Table table;
    QuietPlatform platform;
    Game game{table, platform};
    FlipCounter counter{table};

    explicit Rig(int playTo, bool shrewd = false) {
        game.initialise(playTo);
        game.setShrewdComputer(shrewd);
        table.setObserver(&counter);
    }

    // One hand: the deal the last hand posted, or a new game once it is over.
    void hand() {
        if (!platform.runOne()) game.startGame();
    }
    // A whole game; returns its number of hands.
    std::size_t wholeGame() {
        game.startGame();
        platform.runAll();
        return table.seat(0).scores.size();
    }
};

// Records every call the rules make on the generator, so that the bare draws
// can repeat exactly those calls: 0 for a reseed, n for a draw randomBelow(n).
class RecordingPlatform : public QuietPlatform {
public:
    std::vector<int> calls;
    void reseed() override {
        calls.push_back(0);
        QuietPlatform::reseed();
    }
    int randomBelow(int n) override {
        calls.push_back(n);
        return QuietPlatform::randomBelow(n);
    }
};

// The draws of several whole games to 1000, and how many hands they took.
struct DrawTrace {
    std::vector<int> calls;
    std::size_t hands = 0;
};

const DrawTrace& recordedGames() {
    static const DrawTrace trace = [] {
        constexpr int kGames = 20;
        DrawTrace t;
        Table table;
        RecordingPlatform platform;
        Game game(table, platform);
        game.initialise(kPlayTo);
        for (int g = 0; g < kGames; ++g) {
            game.startGame();
            platform.runAll();
            t.hands += table.seat(0).scores.size();
        }
        t.calls = std::move(platform.calls);
        return t;
    }();
    return trace;
}

benchmark::Counter perHand(double hands) {
    return benchmark::Counter(hands, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void computerHand(benchmark::State& state, bool shrewd) {
    Rig rig(kPlayTo, shrewd);
    for (auto _ : state) rig.hand();
    const auto hands = static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations());
    state.counters["time_per_hand"] = perHand(hands);
    state.counters["draws_per_hand"] = static_cast<double>(rig.platform.draws) / hands;
    state.counters["reseeds_per_hand"] = static_cast<double>(rig.platform.reseeds) / hands;
    state.counters["flips_per_hand"] = static_cast<double>(rig.counter.flips) / hands;
}
void BM_ComputerHand(benchmark::State& state) {
    computerHand(state, false);
}
void BM_ShrewdComputerHand(benchmark::State& state) {
    computerHand(state, true);
}
BENCHMARK(BM_ComputerHand);
BENCHMARK(BM_ShrewdComputerHand);

// Every table a player meets in play: after each flip of every deal, with
// every first flip.
std::vector<Table> tablesOfPlay() {
    std::vector<Table> tables;
    std::array<int, 5> deal = {1, 2, 3, 4, 5};
    do {
        for (int first = 1; first <= 5; ++first) {
            Table table;
            QuietPlatform platform;
            Game game(table, platform);
            game.initialise(kPlayTo);
            game.seatsInRotation = 2;
            game.currentSeat = 0;  // the deal goes to seat 1, a human
            game.deal();
            for (int p = 1; p <= 5; ++p)
                table.setDiskValue(p, deal.at(static_cast<std::size_t>(p - 1)));
            tables.push_back(table);
            game.playerFlip(first);
            for (int best = handOdds(table).best(); best != 0; best = handOdds(table).best()) {
                tables.push_back(table);
                game.playerFlip(best);
            }
        }
    } while (std::next_permutation(deal.begin(), deal.end()));
    for (Table& t : tables) t.setObserver(nullptr);
    return tables;
}

// One table of answers: what the table shows, read, and the odds of every
// disk that may be flipped, as the window asks for them after a flip.
void BM_TableOdds(benchmark::State& state) {
    const std::vector<Table> tables = tablesOfPlay();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(handOdds(tables[i]));
        if (++i == tables.size()) i = 0;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["time_per_table"] = perHand(static_cast<double>(state.iterations()));
    state.counters["tables"] = static_cast<double>(tables.size());
}
BENCHMARK(BM_TableOdds);

void BM_GameTo1000(benchmark::State& state) {
    Rig rig(kPlayTo);
    std::size_t hands = 0;
    for (auto _ : state) hands += rig.wholeGame();
    const auto games = static_cast<double>(state.iterations());
    state.SetItemsProcessed(static_cast<std::int64_t>(hands));
    state.counters["hands_per_game"] = static_cast<double>(hands) / games;
    state.counters["time_per_hand"] = perHand(static_cast<double>(hands));
}
BENCHMARK(BM_GameTo1000)->Unit(benchmark::kMillisecond);

// The recorded games' calls on the generator, made again with nothing around
// them. withReseeds false leaves out the reseeds, to show what they weigh.
void bareDraws(benchmark::State& state, bool withReseeds) {
    const DrawTrace& trace = recordedGames();
    QuietPlatform quiet;
    Platform& platform = quiet;  // reached the way the rules reach it
    for (auto _ : state) {
        for (int n : trace.calls) {
            if (n != 0) {
                benchmark::DoNotOptimize(platform.randomBelow(n));
            } else if (withReseeds) {
                platform.reseed();
            }
        }
    }
    const double hands = static_cast<double>(trace.hands) * static_cast<double>(state.iterations());
    state.SetItemsProcessed(static_cast<std::int64_t>(hands));
    state.counters["time_per_hand"] = perHand(hands);
}
void BM_BareDraws(benchmark::State& state) {
    bareDraws(state, true);
}
void BM_BareDrawsWithoutReseeds(benchmark::State& state) {
    bareDraws(state, false);
}
BENCHMARK(BM_BareDraws)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareDrawsWithoutReseeds)->Unit(benchmark::kMillisecond);

// Prints the usual table, keeps each benchmark's time per hand and closes with
// the comparison of the rules with their own draws.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    // Colours only for a terminal, so that a saved run reads cleanly.
    SummaryReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            // With repetitions, the median stands for the benchmark.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Aggregate && !median) continue;
            auto it = run.counters.find("time_per_hand");
            if (it == run.counters.end()) it = run.counters.find("time_per_table");
            if (it == run.counters.end()) continue;
            const auto flips = run.counters.find("flips_per_hand");
            if (flips != run.counters.end())
                flipsPerHand_[run.run_name.function_name] = flips->second;
            const std::string name = run.run_name.function_name;
            if (median || perHand_.count(name) == 0) perHand_[name] = it->second.value;
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto time = [this](const char* name) {
            const auto it = perHand_.find(name);
            return it == perHand_.end() ? 0.0 : it->second * 1e9;
        };
        const double hand = time("BM_ComputerHand");
        const double game = time("BM_GameTo1000");
        const double draws = time("BM_BareDraws");
        const double drawsOnly = time("BM_BareDrawsWithoutReseeds");
        if (hand <= 0 || draws <= 0) return;
        std::printf(
            "\nper hand, ns: computer hand %.0f, in a game to %d %.0f, "
            "bare draws %.0f (without reseeds %.0f)\n",
            hand, kPlayTo, game, draws, drawsOnly);
        std::printf(
            "rules / bare draws: %.2f (hand), %.2f (game to %d); the rules' own work "
            "beyond their draws: %.0f ns a hand\n",
            hand / draws, game / draws, kPlayTo, game - draws);
        const double odds = time("BM_TableOdds");
        const double shrewd = time("BM_ShrewdComputerHand");
        const double flips = flipsPerHand_["BM_ComputerHand"];
        if (odds <= 0 || flips <= 0) return;
        // A flip on the quiet platform: the hand's cost shared out over its
        // flips, the deal and the computer's draws included. On screen a flip
        // takes at least its 50 ms pause.
        const double flip = hand / flips;
        std::printf(
            "odds: one table %.0f ns; a flip %.0f ns (%.2f flips a hand), the odds %.1f %% of "
            "it, %.5f %% of a flip's 50 ms on screen; the shrewd computer's hand %.0f ns "
            "(%+.0f ns)\n",
            odds, flip, flips, 100.0 * odds / flip, 100.0 * odds / 50e6, shrewd, shrewd - hand);
    }

private:
    std::map<std::string, double> perHand_;
    std::map<std::string, double> flipsPerHand_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
