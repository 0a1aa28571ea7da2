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

#include "game.h"
#include "platform.h"
#include "table.h"

namespace tovlets::script {

inline std::string colourName(TColor c) {
    switch (c) {
        case clOlive:
            return "olive";
        case clGreen:
            return "green";
        case clYellow:
            return "yellow";
        case clGray:
            return "gray";
        case clRed:
            return "red";
        default:
            return std::to_string(c);
    }
}

class ScriptedPlatform : public Platform, public TableObserver {
public:
    explicit ScriptedPlatform(Table& table, std::uint32_t seed = 1) : table_(table), rng_(seed) {
        for (int p = 1; p <= Table::kPositions; ++p) {
            seen_.disks.at(p - 1) = table_.disk(p);
            seen_.numbers.at(p - 1) = table_.numberLabel(p);
            seen_.faces.at(p - 1) = table_.face(p);
        }
        for (int s = 0; s < Table::kSeats; ++s) {
            seen_.headers.at(s) = table_.header(s);
            seen_.lists.at(s) = table_.scoreList(s);
            seen_.totals.at(s) = table_.totalLabel(s);
        }
        seen_.computerPlays = table_.computerPlays();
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
    // Log every change of the table as "control.Attribute=value", not only
    // the status texts.
    bool logChanges = false;
    // Let every pump also run the steps posted so far, as a desktop pump that
    // delivers queued calls does.
    bool runPostedInPump = false;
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
    std::vector<std::pair<MessageKind, std::string>> messages;
    // "pump", "beep", "reseed", "randomBelow(6)=2", "ticks:51" (a run of tick
    // reads), "status:...", "msg:...", "post", "dialog", "focus", and with
    // logChanges "tovlet3.Color=yellow", "Label3.Visible=true", ...
    std::vector<std::string> log;

    // Start the records afresh (the table's state stays as it is).
    void forget() {
        pumps = beeps = reseeds = tickReads = focusRequests = dialogShows = 0;
        drawRequests.clear();
        statuses.clear();
        messages.clear();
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
    void showMessage(MessageKind kind, const std::string& text) override {
        messages.emplace_back(kind, text);
        record("msg:" + text);
        if (onMessage) onMessage(kind, text);
    }
    void post(std::function<void()> step) override {
        posted_.push_back(std::move(step));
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

    // ---- TableObserver
    void tableChanged(Element what, int index) override {
        if (what == Element::Status) {
            statuses.push_back(table_.status().Caption);
            record("status:" + table_.status().Caption);
        } else {
            describeChange(what, index);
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
    void field(std::string& out, const std::string& control, const char* name, const T& before,
               const T& after, const std::string& value) {
        if (before == after) return;
        if (!out.empty()) out += ' ';
        out += control + "." + name + "=" + value;
    }

    // What one announced change did, read against the control as last seen;
    // logged only when asked for, but the control is always remembered.
    void describeChange(Element what, int i) {
        std::string out;
        std::string control;
        const auto p = static_cast<std::size_t>(
            what == Element::Disk || what == Element::Number || what == Element::Face ? i - 1 : i);
        switch (what) {
            case Element::Disk: {
                Disk& a = seen_.disks.at(p);
                const Disk& b = table_.disk(i);
                control = "tovlet" + std::to_string(i);
                if (logChanges) {
                    field(out, control, "Tag", a.Tag, b.Tag, std::to_string(b.Tag));
                    field(out, control, "Color", a.Color, b.Color, colourName(b.Color));
                    field(out, control, "Shape", a.Shape, b.Shape,
                          b.Shape == DiskShape::Circle ? "stCircle" : "stEllipse");
                    field(out, control, "Visible", a.Visible, b.Visible, text(b.Visible));
                    field(out, control, "Enabled", a.Enabled, b.Enabled, text(b.Enabled));
                    field(out, control, "Width", a.Width, b.Width, std::to_string(b.Width));
                    field(out, control, "Height", a.Height, b.Height, std::to_string(b.Height));
                }
                a = b;
                break;
            }
            case Element::Number:
            case Element::Face: {
                const bool number = what == Element::Number;
                TextLabel& a = number ? seen_.numbers.at(p) : seen_.faces.at(p);
                const TextLabel& b = number ? table_.numberLabel(i) : table_.face(i);
                control = (number ? "Label" : "face") + std::to_string(i);
                if (logChanges) {
                    field(out, control, "Tag", a.Tag, b.Tag, std::to_string(b.Tag));
                    field(out, control, "Caption", a.Caption, b.Caption, b.Caption);
                    field(out, control, "Visible", a.Visible, b.Visible, text(b.Visible));
                }
                a = b;
                break;
            }
            case Element::SeatName:
            case Element::Total: {
                const bool header = what == Element::SeatName;
                TextLabel& a = header ? seen_.headers.at(p) : seen_.totals.at(p);
                const TextLabel& b = header ? table_.header(i) : table_.totalLabel(i);
                const std::string n = std::to_string(i);
                control = header ? (i == 0 ? "Label7" : "playerlabel" + n)
                                 : (i == 0 ? "total" : "total" + n);
                if (logChanges) {
                    field(out, control, "Caption", a.Caption, b.Caption, b.Caption);
                    field(out, control, "Visible", a.Visible, b.Visible, text(b.Visible));
                }
                a = b;
                break;
            }
            case Element::Scores: {
                ScoreList& a = seen_.lists.at(p);
                const ScoreList& b = table_.scoreList(i);
                control = i == 0 ? "ListBox1" : "player" + std::to_string(i);
                if (logChanges && a.Items != b.Items) {
                    out = b.Items.empty() ? control + ".Clear"
                          : b.Items.size() == a.Items.size() + 1
                              ? control + ".Add(" + b.Items.back() + ")"
                              : control + ".Items changed";
                }
                if (logChanges)
                    field(out, control, "Visible", a.Visible, b.Visible, text(b.Visible));
                a = b;
                break;
            }
            case Element::ComputerPlays:
                control = "ComputerPlays1";
                if (logChanges) {
                    field(out, control, "Checked", seen_.computerPlays, table_.computerPlays(),
                          text(table_.computerPlays()));
                }
                seen_.computerPlays = table_.computerPlays();
                break;
            case Element::Status:
                break;
        }
        // A write of the value already there is still a write, in its place.
        if (logChanges) record(out.empty() ? control + " unchanged" : out);
    }

    // The controls as they were at their last announced change.
    struct Seen {
        std::array<Disk, Table::kPositions> disks;
        std::array<TextLabel, Table::kPositions> numbers, faces;
        std::array<TextLabel, Table::kSeats> headers, totals;
        std::array<ScoreList, Table::kSeats> lists;
        bool computerPlays = true;
    };

    Table& table_;
    Seen seen_;
    std::mt19937 rng_;
    std::deque<std::function<void()>> posted_;
    int tickRun_ = 0;  // tick reads in a row, kept in the last log entry
};

}  // namespace tovlets::script
