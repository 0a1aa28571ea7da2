// SPDX-License-Identifier: GPL-3.0-or-later
// A platform that costs the rules nothing: pumps, beeps and message boxes do
// nothing, the tick count moves on at every read (so a pause ends after its
// first reads), and posted steps wait for a top-level loop of their own. What
// is left to measure is the rules and the random draws they make.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <utility>

#include "game/platform.h"
#include "posted_steps.h"

namespace tovlets::bench {

// The generator the rules draw from, apart so that the bare draws can be timed
// with exactly the same code.
class Generator {
public:
    // From the clock at its finest grain: hands played back to back within one
    // hundredth of a second must still be dealt differently.
    void reseed() {
        engine_.seed(static_cast<std::uint32_t>(
            std::chrono::steady_clock::now().time_since_epoch().count()));
    }
    int randomBelow(int n) { return std::uniform_int_distribution<int>(0, n - 1)(engine_); }

private:
    std::mt19937 engine_;
};

class QuietPlatform : public Platform {
public:
    // What the rules asked of the generator, for the bare-draw comparison.
    long long reseeds = 0;
    long long draws = 0;

    void processEvents() override {}
    void beep() override {}
    std::uint32_t elapsedMs() override { return tick_++; }
    void reseed() override {
        ++reseeds;
        generator_.reseed();
    }
    int randomBelow(int n) override {
        ++draws;
        return generator_.randomBelow(n);
    }
    void tell(const Message&) override {}
    void post(std::function<void()> step) override { posted_.push(std::move(step)); }
    bool quitRequested() override { return false; }
    // Nobody is named and the players dialog is confirmed empty: the computer
    // plays alone.
    std::array<std::string, 5> typedNames() override { return {}; }
    bool showPlayersDialog() override { return true; }
    void focusPlayTo() override {}

    // The main loop: one posted step, if any. With the computer alone each
    // posted step is the deal and play of one hand.
    bool runOne() { return posted_.runOne(); }
    void runAll() {
        while (runOne()) {
        }
    }

private:
    Generator generator_;
    std::uint32_t tick_ = 0;
    PostedSteps posted_;
};

}  // namespace tovlets::bench
