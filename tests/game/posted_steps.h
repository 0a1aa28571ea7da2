// SPDX-License-Identifier: GPL-3.0-or-later
// The main loop of a platform without a window: the steps the rules post
// wait in order and run one at a time, each after the one before has
// returned. Shared by the rules' tests and the benchmarks.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <utility>

namespace tovlets {

class PostedSteps {
public:
    void push(std::function<void()> step) { steps_.push_back(std::move(step)); }
    std::size_t size() const { return steps_.size(); }
    bool empty() const { return steps_.empty(); }

    // Runs the oldest step; false when none waits.
    bool runOne() {
        if (steps_.empty()) return false;
        auto step = std::move(steps_.front());
        steps_.pop_front();
        step();
        return true;
    }
    // Runs steps until none is left, or limit of them have run; returns how
    // many ran.
    int runAll(int limit) {
        int ran = 0;
        while (ran < limit && runOne()) ++ran;
        return ran;
    }

private:
    std::deque<std::function<void()>> steps_;
};

}  // namespace tovlets
