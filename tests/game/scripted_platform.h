// A platform for the rules' tests: it feeds chosen draws, counts pumps and
// beeps, records every status text and message in one ordered log, runs
// posted steps from a top-level loop of its own, and can inject input at a
// chosen pump.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "game.h"
#include "platform.h"
#include "table.h"

namespace tovlets::script {

class ScriptedPlatform : public Platform, public TableObserver {
public:
    explicit ScriptedPlatform(Table& table, std::uint32_t seed = 1) : table_(table), rng_(seed) {
        table_.setObserver(this);
    }
    ~ScriptedPlatform() override { table_.setObserver(nullptr); }

    // ---- what the test sets up
    std::deque<int> draws;  // returned by random() first; then a seeded generator
    std::uint32_t tick = 0;
    std::uint32_t tickStep = 1;  // added at every read, so every pause ends
    bool ending = false;
    std::array<std::string, 5> names{};
    std::deque<bool> dialogAnswers;  // OK (true) or Cancel; Cancel once exhausted
    std::function<void(std::array<std::string, 5>&)> onDialog;  // edits names before answering
    std::function<void(int pump)> onPump;                        // input at a chosen pump
    std::function<void(MessageKind, const std::string&)> onMessage;
    bool logChanges = false;  // also log every table change, not only status texts

    // ---- what the test reads back
    int pumps = 0;
    int beeps = 0;
    int reseeds = 0;
    int tickReads = 0;
    int focusRequests = 0;
    int dialogShows = 0;
    std::vector<int> drawRequests;  // the n of every random(n)
    std::vector<std::string> statuses;
    std::vector<std::pair<MessageKind, std::string>> messages;
    std::vector<std::string> log;  // "beep", "pump", "status:...", "msg:...", "post", ...

    // ---- Platform
    void processMessages() override {
        ++pumps;
        log.emplace_back("pump");
        if (onPump) onPump(pumps);
    }
    void beep() override {
        ++beeps;
        log.emplace_back("beep");
    }
    std::uint32_t tickCount() override {
        ++tickReads;
        const std::uint32_t now = tick;
        tick += tickStep;
        return now;
    }
    void randomize() override {
        ++reseeds;
        log.emplace_back("randomize");
    }
    int random(int n) override {
        drawRequests.push_back(n);
        if (!draws.empty()) {
            const int v = draws.front();
            draws.pop_front();
            return v;
        }
        return std::uniform_int_distribution<int>(0, n - 1)(rng_);
    }
    void showMessage(MessageKind kind, const std::string& text) override {
        messages.emplace_back(kind, text);
        log.emplace_back("msg:" + text);
        if (onMessage) onMessage(kind, text);
    }
    void post(std::function<void()> step) override {
        posted_.push_back(std::move(step));
        log.emplace_back("post");
    }
    bool terminating() override { return ending; }
    std::array<std::string, 5> nameBoxes() override { return names; }
    bool showPlayersDialog() override {
        ++dialogShows;
        log.emplace_back("dialog");
        if (onDialog) onDialog(names);
        if (dialogAnswers.empty()) return false;
        const bool ok = dialogAnswers.front();
        dialogAnswers.pop_front();
        return ok;
    }
    void focusPlayTo() override {
        ++focusRequests;
        log.emplace_back("focus");
    }

    // ---- TableObserver
    void tableChanged(Element what, int index) override {
        if (what == Element::Status) {
            statuses.push_back(table_.status().Caption);
            log.push_back("status:" + table_.status().Caption);
        } else if (logChanges) {
            log.push_back("change:" + std::to_string(static_cast<int>(what)) + ":" +
                          std::to_string(index));
        }
    }

    // ---- the main loop: run posted steps until none is left
    int runPosted(int limit = 1000000) {
        int ran = 0;
        while (!posted_.empty()) {
            if (++ran > limit) throw std::runtime_error("posted steps never settle");
            auto step = std::move(posted_.front());
            posted_.pop_front();
            step();
        }
        return ran;
    }
    std::size_t pendingPosts() const { return posted_.size(); }

    // Draws that make getrandomarray() deal the given order: each value v is
    // fed as the four-digit draw 1000 + v, whose fourth digit is v.
    static std::vector<int> dealDraws(const std::array<int, 5>& order) {
        std::vector<int> out;
        for (int i = 0; i < 4; ++i) out.push_back(1000 + order.at(static_cast<std::size_t>(i)));
        return out;
    }
    void queueDeal(const std::array<int, 5>& order) {
        for (int d : dealDraws(order)) draws.push_back(d);
    }
    // Draws that make getcomputerhand() choose the given order of positions.
    void queueComputerOrder(const std::array<int, 5>& order) {
        for (int i = 0; i < 4; ++i) draws.push_back(order.at(static_cast<std::size_t>(i)));
    }

private:
    Table& table_;
    std::mt19937 rng_;
    std::deque<std::function<void()>> posted_;
};

}  // namespace tovlets::script
