// SPDX-License-Identifier: GPL-3.0-or-later
// The table's own speed: the computer playing alone on a platform that costs
// nothing, beside the bare random draws the same hands make. The closer the
// two, the less the rules spend on anything but drawing.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/table.h"
#include "quiet_platform.h"

using namespace tovlets;
using tovlets::bench::QuietPlatform;

namespace {

constexpr int kPlayTo = 1000;  // the highest limit the play-to box allows

// A table with the computer alone on it, as the window would hold it.
struct Rig {
    Table table;
    QuietPlatform platform;
    Game game{table, platform};

    explicit Rig(int playTo) { game.initialise(playTo); }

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

void BM_ComputerHand(benchmark::State& state) {
    Rig rig(kPlayTo);
    for (auto _ : state) rig.hand();
    const auto hands = static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations());
    state.counters["time_per_hand"] = perHand(hands);
    state.counters["draws_per_hand"] = static_cast<double>(rig.platform.draws) / hands;
    state.counters["reseeds_per_hand"] = static_cast<double>(rig.platform.reseeds) / hands;
}
BENCHMARK(BM_ComputerHand);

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
            const auto it = run.counters.find("time_per_hand");
            if (it == run.counters.end()) continue;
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
    }

private:
    std::map<std::string, double> perHand_;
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
