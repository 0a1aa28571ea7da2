// SPDX-License-Identifier: GPL-3.0-or-later
// The table's announcements passed on to each of several observers.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/table.h"
#include "game/tableobservers.h"

namespace tovlets {
namespace {

// Writes each announcement as "name:part/index", the part as its enum number, into a log that
// several recorders share, so one vector shows both who was told and in what order.
struct Recorder : TableObserver {
    Recorder(std::vector<std::string>* into, std::string called, std::function<void()> then = {})
        : log(into), name(std::move(called)), onChange(std::move(then)) {}
    std::vector<std::string>* log = nullptr;
    std::string name;
    std::function<void()> onChange;
    void tableChanged(TablePart part, int index) override {
        log->push_back(name + ":" + std::to_string(static_cast<int>(part)) + "/" +
                       std::to_string(index));
        // Runs after the entry is logged, so a callback that changes the observer list still
        // leaves a record of the call that triggered it.
        if (onChange) onChange();
    }
};

TEST(TableObserversTest, EveryObserverHearsEveryChangeInTheOrderAdded) {
    std::vector<std::string> log;
    Recorder window(&log, "window");
    Recorder phones(&log, "phones");
    TableObservers observers;
    observers.add(&window);
    observers.add(&phones);
    // If this registered window twice, the log would hold "window:0/3" two times.
    observers.add(&window);  // once is enough
    Table table;
    table.setObserver(&observers);
    table.setRevealed(3, true);
    observers.remove(&phones);
    table.setTotal(2, 7);
    EXPECT_EQ(log, (std::vector<std::string>{"window:0/3", "phones:0/3", "window:1/2"}));
}

TEST(TableObserversTest, AnObserverRemovedWhileTheChangeIsToldHearsNoMore) {
    std::vector<std::string> log;
    TableObservers observers;
    Recorder phones(&log, "phones");
    Recorder window(&log, "window", [&] { observers.remove(&phones); });
    // window must come before phones: its callback then removes phones while the first change
    // still has to reach it.
    observers.add(&window);
    observers.add(&phones);
    Table table;
    table.setObserver(&observers);
    table.setMood(1, Mood::Frowning);
    // The callback runs again here, so this also covers removing an observer that is already gone.
    table.setMood(2, Mood::Frowning);
    EXPECT_EQ(log, (std::vector<std::string>{"window:0/1", "window:0/2"}));
}

}  // namespace
}  // namespace tovlets
