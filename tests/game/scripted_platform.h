// SPDX-License-Identifier: GPL-3.0-or-later
// A platform for the rules' tests: it feeds chosen draws, counts pumps and
// beeps, records every status text, message and (on request) every change of
// the table in one ordered log, runs posted steps from a top-level loop of its
// own, and can inject input at a chosen pump.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "game/game.h"
#include "game/platform.h"
#include "game/table.h"
#include "posted_steps.h"
#include "wording.h"

namespace tovlets::script {

inline std::string stateName(DiskState state) {
    switch (state) {
        case DiskState::Undealt:
            return "undealt";
        case DiskState::Dealt:
            return "dealt";
        case DiskState::Eligible:
            return "eligible";
        case DiskState::Ineligible:
            return "ineligible";
        case DiskState::Missed:
            return "missed";
    }
    return "?";
}

class ScriptedPlatform : public Platform, public TableObserver {
public:
    explicit ScriptedPlatform(Table& table, std::uint32_t seed = 1) : table_(table), rng_(seed) {
        for (int p = 1; p <= Table::kPositions; ++p)
            seen_.disks.at(static_cast<std::size_t>(p - 1)) = table_.disk(p);
        for (int s = 0; s < Table::kSeats; ++s)
            seen_.seats.at(static_cast<std::size_t>(s)) = table_.seat(s);
        seen_.computerPlays = table_.computerPlays();
        seen_.firstFlip = table_.firstFlip();
        table_.setObserver(this);
    }
    ~ScriptedPlatform() override { table_.setObserver(nullptr); }

    // ---- what the test sets up
    std::deque<int> draws;  // returned by randomBelow() first; then a seeded generator
    std::uint32_t tick = 0;
    std::uint32_t tickStep = 1;  // added at every read, so every pause ends
    bool ending = false;
    std::array<std::string, 5> names{};
    std::deque<bool> dialogAnswers;  // OK (true) or Cancel; Cancel once exhausted
    std::function<void(std::array<std::string, 5>&)> onDialog;  // edits names before answering
    std::function<void(int pump)> onPump;                       // input at a chosen pump
    std::function<void(MessageKind, const std::string&)> onMessage;
    // Log every change of the table as "part.field=value", not only the
    // status texts.
    bool logChanges = false;
    // Let every pump also run the steps posted so far, as a desktop pump that
    // delivers queued calls does.
    bool runPostedInPump = false;
    // Log the ends of hands and games as "handEnded(2,12)" and
    // "gameEnded(2)" too; they are always counted below.
    bool logEnds = false;
    // A rule that never settles fails its test instead of hanging it: beyond
    // these many pumps or tick reads (0: no bound) the platform throws.
    int pumpLimit = 0;
    int tickReadLimit = 0;

    // ---- what the test reads back
    int pumps = 0;
    int beeps = 0;
    int reseeds = 0;
    int tickReads = 0;
    int focusRequests = 0;
    int dialogShows = 0;
    std::vector<int> drawRequests;  // the n of every randomBelow(n)
    std::vector<std::string> statuses;
    // Statuses and messages in the English window's words (wording.h); told
    // holds the messages as the rules named them.
    std::vector<std::pair<MessageKind, std::string>> messages;
    std::vector<Message> told;
    std::vector<std::pair<int, int>> handsEnded;  // (seat, points), in order
    std::vector<int> gamesEnded;                  // the losing seats, in order
    // What the rules asked to keep at the latest save points, in order; not
    // cleared by forget().
    std::deque<std::optional<GameSnapshot>> kept;
    // "pump", "beep", "reseed", "randomBelow(6)=2", "ticks:51" (a run of
    // tick reads), "status:...", "msg:...", "post", "dialog", "focus", and
    // with logChanges "disk3.state=eligible", "disk3.revealed=true",
    // "scores2.add(12)", "total2=12", ...
    std::vector<std::string> log;

    // Start the records afresh (the table's state stays as it is).
    void forget() {
        pumps = beeps = reseeds = tickReads = focusRequests = dialogShows = 0;
        drawRequests.clear();
        statuses.clear();
        messages.clear();
        told.clear();
        handsEnded.clear();
        gamesEnded.clear();
        log.clear();
        tickRun_ = 0;
    }

    // ---- Platform
    void processEvents() override {
        if (pumpLimit > 0 && pumps >= pumpLimit) throw std::runtime_error("pumps without end");
        ++pumps;
        record("pump");
        if (onPump) onPump(pumps);
        if (runPostedInPump) runPosted();
    }
    void beep() override {
        ++beeps;
        record("beep");
    }
    std::uint32_t elapsedMs() override {
        if (tickReadLimit > 0 && tickReads >= tickReadLimit) {
            throw std::runtime_error("a pause without end");
        }
        ++tickReads;
        if (tickRun_ > 0 && !log.empty() && log.back().rfind("ticks:", 0) == 0) {
            log.back() = "ticks:" + std::to_string(++tickRun_);
        } else {
            record("ticks:1");
            tickRun_ = 1;
        }
        const std::uint32_t now = tick;
        tick += tickStep;
        return now;
    }
    void reseed() override {
        ++reseeds;
        record("reseed");
    }
    int randomBelow(int n) override {
        drawRequests.push_back(n);
        int v = 0;
        if (!draws.empty()) {
            v = draws.front();
            draws.pop_front();
        } else {
            v = std::uniform_int_distribution<int>(0, n - 1)(rng_);
        }
        record("randomBelow(" + std::to_string(n) + ")=" + std::to_string(v));
        return v;
    }
    void tell(const Message& message) override {
        const std::string text = messageWords(table_, message);
        told.push_back(message);
        messages.emplace_back(message.kind(), text);
        record("msg:" + text);
        if (onMessage) onMessage(message.kind(), text);
    }
    void post(std::function<void()> step) override {
        posted_.push(std::move(step));
        record("post");
    }
    bool quitRequested() override { return ending; }
    std::array<std::string, 5> typedNames() override { return names; }
    bool showPlayersDialog() override {
        ++dialogShows;
        record("dialog");
        if (onDialog) onDialog(names);
        if (dialogAnswers.empty()) return false;
        const bool ok = dialogAnswers.front();
        dialogAnswers.pop_front();
        return ok;
    }
    void focusPlayTo() override {
        ++focusRequests;
        record("focus");
    }
    void handEnded(int seat, int points) override {
        handsEnded.emplace_back(seat, points);
        if (logEnds) {
            record("handEnded(" + std::to_string(seat) + "," + std::to_string(points) + ")");
        }
    }
    void keep(const std::optional<GameSnapshot>& game) override {
        kept.push_back(game);
        if (kept.size() > 64) kept.pop_front();  // long random games keep only their latest
    }
    void gameEnded(int losingSeat) override {
        gamesEnded.push_back(losingSeat);
        if (logEnds) record("gameEnded(" + std::to_string(losingSeat) + ")");
    }

    // ---- TableObserver
    void tableChanged(TablePart part, int index) override {
        if (part == TablePart::Status) {
            statuses.push_back(statusWords(table_, table_.status()));
            record("status:" + statuses.back());
        } else {
            describeChange(part, index);
        }
    }

    // ---- the main loop: run posted steps until none is left
    int runPosted(int limit = 1000000) {
        const int ran = posted_.runAll(limit);
        if (!posted_.empty()) throw std::runtime_error("posted steps never settle");
        return ran;
    }
    std::size_t pendingPosts() const { return posted_.size(); }

    // Draws that make shuffleValues() deal the given values to positions 1..5:
    // each value v is fed as the four-digit draw 1000 + v, whose fourth digit is v.
    static std::vector<int> dealDraws(const std::array<int, 5>& order) {
        std::vector<int> out;
        for (int i = 0; i < 4; ++i) out.push_back(1000 + order.at(static_cast<std::size_t>(i)));
        return out;
    }
    void queueDeal(const std::array<int, 5>& order) {
        for (int d : dealDraws(order)) draws.push_back(d);
    }
    // Draws that make chooseComputerOrder() choose the given order of positions.
    void queueComputerOrder(const std::array<int, 5>& order) {
        for (int i = 0; i < 4; ++i) draws.push_back(order.at(static_cast<std::size_t>(i)));
    }

private:
    void record(std::string entry) {
        tickRun_ = 0;
        log.push_back(std::move(entry));
    }

    static std::string text(bool b) { return b ? "true" : "false"; }

    template <typename T>
    void field(std::string& out, const std::string& part, const char* name, const T& before,
               const T& after, const std::string& value) {
        if (before == after) return;
        if (!out.empty()) out += ' ';
        out += part + "." + name + "=" + value;
    }
    void entry(std::string& out, const std::string& text) {
        if (!out.empty()) out += ' ';
        out += text;
    }

    // What one announced change did, read against the part as last seen;
    // logged only when asked for, but the part is always remembered.
    void describeChange(TablePart part, int i) {
        std::string out;
        std::string name;
        switch (part) {
            case TablePart::Disk: {
                Disk& a = seen_.disks.at(static_cast<std::size_t>(i - 1));
                const Disk& b = table_.disk(i);
                name = "disk" + std::to_string(i);
                if (logChanges) {
                    field(out, name, "value", a.value, b.value, std::to_string(b.value));
                    field(out, name, "state", a.state, b.state, stateName(b.state));
                    field(out, name, "revealed", a.revealed, b.revealed, text(b.revealed));
                    field(out, name, "mood", a.mood, b.mood,
                          b.mood == Mood::Smiling ? "smiling" : "frowning");
                    field(out, name, "faceShown", a.faceShown, b.faceShown, text(b.faceShown));
                    field(out, name, "shown", a.shown, b.shown, text(b.shown));
                    field(out, name, "shape", a.shape, b.shape,
                          b.shape == DiskShape::Circle ? "circle" : "ellipse");
                    field(out, name, "width", a.width, b.width, std::to_string(b.width));
                    field(out, name, "height", a.height, b.height, std::to_string(b.height));
                }
                a = b;
                break;
            }
            case TablePart::Seat: {
                Seat& a = seen_.seats.at(static_cast<std::size_t>(i));
                const Seat& b = table_.seat(i);
                const std::string n = std::to_string(i);
                name = "seat" + n;
                if (logChanges) {
                    field(out, name, "name", seatWords(a, i), seatWords(b, i), seatWords(b, i));
                    field(out, name, "shown", a.shown, b.shown, text(b.shown));
                    if (a.scores != b.scores) {
                        entry(out,
                              b.scores.empty() ? "scores" + n + ".clear"
                              : b.scores.size() == a.scores.size() + 1
                                  ? "scores" + n + ".add(" + std::to_string(b.scores.back()) + ")"
                                  : "scores" + n + " changed");
                    }
                    if (a.total != b.total) {
                        entry(out,
                              "total" + n + "=" + (b.total ? std::to_string(*b.total) : "none"));
                    }
                }
                a = b;
                break;
            }
            case TablePart::ComputerPlays:
                name = "computerPlays";
                if (logChanges && seen_.computerPlays != table_.computerPlays()) {
                    out = "computerPlays=" + text(table_.computerPlays());
                }
                seen_.computerPlays = table_.computerPlays();
                break;
            case TablePart::FirstFlip:
                name = "firstFlip";
                if (logChanges && seen_.firstFlip != table_.firstFlip()) {
                    out = "firstFlip=" + text(table_.firstFlip());
                }
                seen_.firstFlip = table_.firstFlip();
                break;
            case TablePart::Status:
                break;
        }
        // A write of the value already there is still a write, in its place.
        if (logChanges) record(out.empty() ? name + " unchanged" : out);
    }

    // The parts as they were at their last announced change.
    struct Seen {
        std::array<Disk, Table::kPositions> disks;
        std::array<Seat, Table::kSeats> seats;
        bool computerPlays = true;
        bool firstFlip = false;
    };

    Table& table_;
    Seen seen_;
    std::mt19937 rng_;
    PostedSteps posted_;
    int tickRun_ = 0;  // tick reads in a row, kept in the last log entry
};

}  // namespace tovlets::script
