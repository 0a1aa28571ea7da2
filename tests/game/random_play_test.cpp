// SPDX-License-Identifier: GPL-3.0-or-later
// Random play through the game table: long seeded runs of every input the
// window can give, made between steps from the main loop and nested inside the
// game's own pumps, message boxes and the players dialog, with the table's
// invariants checked after every step and at every pump.
//
// A failing run prints its seed; TOVLETS_SEED=<seed> (and TOVLETS_STEPS=<n>)
// replays exactly that run.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "invariants.h"
#include "scripted_platform.h"

using namespace tovlets;

namespace {

// The scripted platform with the main loop of a real window: posted steps
// wait in a queue that the loop works off one at a time, interleaved with
// input, and that a pump may also work off, as the toolkit's pump does.
class LoopPlatform : public script::ScriptedPlatform {
public:
    using ScriptedPlatform::ScriptedPlatform;

    std::function<void(TablePart, int)> onChange;
    int posts = 0;

    void post(std::function<void()> step) override {
        ++posts;
        queue_.push(std::move(step));
    }
    void tableChanged(TablePart part, int index) override {
        ScriptedPlatform::tableChanged(part, index);
        if (onChange) onChange(part, index);
    }

    std::size_t queued() const { return queue_.size(); }
    bool runOne() { return queue_.runOne(); }
    // Works the queue off; false when it does not empty within limit steps.
    bool settle(int limit) {
        queue_.runAll(limit);
        return queue_.empty();
    }
    // The records of the scripted platform grow with every pump; long runs
    // drop them between steps.
    void dropLogs() {
        log.clear();
        statuses.clear();
        messages.clear();
        drawRequests.clear();
    }

private:
    PostedSteps queue_;
};

std::optional<std::uint64_t> envNumber(const char* name) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') return std::nullopt;
    return std::strtoull(text, nullptr, 0);
}

// A UTF-8 encoding of one code point.
std::string utf8(char32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

std::string repeat(const std::string& unit, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += unit;
    return out;
}

struct Settings {
    int steps = 4000;             // top-level steps of the whole run
    double pumpInput = 0.12;      // chance that input waits at a pump
    double modalInput = 0.25;     // chance that something happens while a box or the dialog is open
    bool shrewdComputer = false;  // the computer flips the best disk at every choice
    int maxNesting = 3;           // input nested inside input nested inside ...
    double quitChance = 0.0002;
};

// One seeded run: sessions of the program, each ended by Quit, until the
// step budget is spent. The first broken invariant ends the run.
class RandomPlay {
public:
    RandomPlay(std::uint64_t seed, Settings settings)
        : seed_(seed), settings_(settings), rng_(seed) {}

    void run() {
        while (stepsTaken_ < settings_.steps && !failed_) session();
    }

    bool failed() const { return failed_; }
    std::string failure() const { return failure_; }
    int sessions() const { return sessions_; }
    long deals() const { return deals_; }
    long handsScored() const { return handsScored_; }
    long gamesOver() const { return gamesOver_; }
    long nested() const { return nestedInputs_; }
    int maxDepth() const { return maxDepth_; }

private:
    enum class Level { Top, Pump, Modal };

    // A step that never returns to the main loop is a hang; it is cut short
    // by an exception from its pump rather than left to run forever.
    struct Runaway {};
    static constexpr int kRunawayPumps = 200000;

    struct Session {
        Table table;
        LoopPlatform platform;
        Game game;
        std::unique_ptr<check::TableWatch> watch;
        explicit Session(std::uint32_t seed) : platform(table, seed), game(table, platform) {}
    };

    // ---------------------------------------------------------------- driving

    void session() {
        ++sessions_;
        s_ = std::make_unique<Session>(static_cast<std::uint32_t>(rng_()));
        Session& s = *s_;
        s.watch = std::make_unique<check::TableWatch>(
            s.table, s.game, [&s] { return s.platform.ending; },
            [this](const std::string& what) { fail(what); });
        s.platform.onChange = [this](TablePart part, int index) {
            s_->watch->onChange(part, index);
        };
        s.platform.onPump = [this](int) { atPump(); };
        s.platform.onMessage = [this](MessageKind kind, const std::string& text) {
            atMessage(kind, text);
        };
        s.platform.onDialog = [this](std::array<std::string, 5>& names) { atDialog(names); };
        s.game.initialise(pick({25, 25, 1, 3, 8, 15}));
        s.game.setShrewdComputer(settings_.shrewdComputer);

        while (stepsTaken_ < settings_.steps && !failed_ && !s.platform.ending) {
            ++stepsTaken_;
            pumpsThisStep_ = 0;
            try {
                if (s.platform.queued() > 0 && chance(0.5)) {
                    trail("main loop: posted step");
                    s.platform.runOne();
                } else {
                    act(Level::Top);
                }
            } catch (const Runaway&) {
                break;
            }
            if (s.platform.queued() > 8)
                fail(std::to_string(s.platform.queued()) + " posted steps waiting");
            s.watch->checkSettled("main loop, step " + std::to_string(stepsTaken_));
            if (stepsTaken_ % 256 == 0) s.platform.dropLogs();
        }
        if (!failed_) {
            // Quit: the loop works off what is left and the program ends.
            pumpsThisStep_ = 0;
            s.platform.ending = true;
            try {
                if (!s.platform.settle(1000)) fail("posted steps never settle after Quit");
                s.watch->checkSettled("after Quit");
            } catch (const Runaway&) {
            }
        }
        deals_ += s.watch->deals;
        handsScored_ += s.watch->handsScored;
        maxDepth_ = std::max(maxDepth_, s.watch->maxDepth);
        s_.reset();
    }

    void atPump() {
        Session& s = *s_;
        if (++pumpsThisStep_ > kRunawayPumps) {
            fail("a step pumped " + std::to_string(kRunawayPumps) +
                 " times without returning to the main loop");
            throw Runaway{};
        }
        s.watch->checkTable("pump");
        if (failed_ || nesting_ >= settings_.maxNesting || !chance(settings_.pumpInput)) return;
        nested(Level::Pump);
        s.watch->checkTable("pump, after input");
    }

    void atMessage(MessageKind kind, const std::string& text) {
        Session& s = *s_;
        s.watch->onMessage(kind, text);
        if (text == check::kGameOverText) ++gamesOver_;
        trail("  message: " + text.substr(0, 60));
        if (failed_ || nesting_ >= settings_.maxNesting || !chance(settings_.modalInput)) return;
        nested(Level::Modal);
    }

    void atDialog(std::array<std::string, 5>& names) {
        Session& s = *s_;
        s.watch->checkTable("players dialog");
        if (chance(0.7)) {
            for (std::string& name : names) {
                if (chance(0.6)) name = randomName();
            }
        }
        if (!failed_ && nesting_ < settings_.maxNesting && chance(settings_.modalInput)) {
            nested(Level::Modal);
        }
        // A dialog still open when the program is asked to end closes as if cancelled.
        const bool ok = !s.platform.ending && chance(0.6);
        trail(std::string("  dialog answered ") + (ok ? "OK" : "Cancel"));
        s.platform.dialogAnswers.assign(1, ok);
    }

    void nested(Level level) {
        ++nesting_;
        ++nestedInputs_;
        const int count = chance(0.3) ? 2 : 1;
        for (int i = 0; i < count && !failed_; ++i) act(level);
        --nesting_;
    }

    void act(Level level) {
        Session& s = *s_;
        Game& g = s.game;
        const std::string at = level == Level::Top    ? ""
                               : level == Level::Pump ? "  pump: "
                                                      : "  box: ";
        if (chance(settings_.quitChance) || (level == Level::Modal && chance(0.03))) {
            trail(at + "Quit");
            s.platform.ending = true;
            return;
        }
        if (level == Level::Modal) {
            // A box or the dialog is modal: the window takes no input while it
            // is open, but the box's own loop runs posted steps.
            trail(at + "posted steps");
            (void)s.platform.settle(50);
            return;
        }
        const int roll = uniform(0, 99);
        if (roll < 45) {
            flip(at);
        } else if (roll < 53) {
            trail(at + "Play");
            g.requestPlay();
        } else if (roll < 57) {
            if (level == Level::Top) {
                trail(at + "Play (direct)");
                g.startGame();
            } else {
                trail(at + "Play");
                g.requestPlay();
            }
        } else if (roll < 63) {
            trail(at + "Humans");
            g.changePlayers();
        } else if (roll < 68) {
            trail(at + "Computer Plays");
            g.toggleComputerPlays();
        } else if (roll < 76) {
            const std::int32_t v = playTo();
            trail(at + "play to " + std::to_string(v));
            g.setPlayTo(v);
        } else if (roll < 90 && level != Level::Top) {
            // The toolkit's pump and a box's own loop also run posted steps.
            trail(at + "posted steps");
            if (chance(0.5)) {
                s.platform.runOne();
            } else {
                (void)s.platform.settle(50);
            }
        } else {
            flip(at);
        }
    }

    void flip(const std::string& at) {
        Game& g = s_->game;
        const Table& t = s_->table;
        int position = 0;
        if (chance(0.5)) {
            // A player who plays the rules: a yellow disk, or any hidden one first.
            std::vector<int> wanted;
            for (int p = 1; p <= Table::kPositions; ++p) {
                const bool hidden = !t.disk(p).revealed;
                if (hidden && (t.disk(p).state == DiskState::Eligible || t.firstFlip()))
                    wanted.push_back(p);
            }
            position = wanted.empty() ? uniform(1, 5)
                                      : wanted.at(static_cast<std::size_t>(
                                            uniform(0, static_cast<int>(wanted.size()) - 1)));
        } else {
            position = chance(0.85) ? uniform(1, 5) : pick({0, 6, -1, 7, INT_MIN, INT_MAX});
        }
        switch (uniform(0, 2)) {
            case 0:
                trail(at + "click disk " + std::to_string(position));
                g.playerFlip(position);
                break;
            case 1:
                trail(at + "click face " + std::to_string(position));
                g.playerFlip(position);
                break;
            default: {
                char key =
                    position >= 1 && position <= 5
                        ? static_cast<char>('0' + position)
                        : static_cast<char>(pick<int>({'0', '6', 'a', ' ', '\r', '\0', -79}));
                trail(at + "key " + std::to_string(static_cast<int>(key)));
                g.keyTyped(key);
            }
        }
    }

    // ---------------------------------------------------------------- values

    std::int32_t playTo() {
        const int roll = uniform(0, 9);
        if (roll < 6) return uniform(1, 30);
        return pick<std::int32_t>({0, -1, -25, 1, 1000, 1001, 65536, 32768, INT32_MIN, INT32_MAX});
    }

    std::string randomName() {
        static const std::vector<std::string> kNames = {"",
                                                        "",
                                                        "",
                                                        " ",
                                                        "   ",
                                                        "Ann",
                                                        "Bob",
                                                        "&Quit",
                                                        "<b>bold</b>",
                                                        "a\tb\r\nc",
                                                        "Zo\xC3\xAB",
                                                        "\xE6\x9D\x8E\xE9\x9B\xB7",
                                                        "\xF0\x9F\x8E\xB2\xF0\x9F\x8E\xB2",
                                                        "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D",
                                                        "e\xCC\x81\xCC\x81",
                                                        "\xE2\x80\xAE"
                                                        "evil"};
        if (chance(0.8))
            return kNames.at(
                static_cast<std::size_t>(uniform(0, static_cast<int>(kNames.size()) - 1)));
        // Random code points of every encoded length, sometimes far past 255.
        std::string name;
        const int length = chance(0.5) ? uniform(1, 20) : uniform(250, 300);
        for (int i = 0; i < length; ++i) {
            switch (uniform(0, 4)) {
                case 0:
                    name += utf8(static_cast<char32_t>(uniform(1, 0x7F)));
                    break;
                case 1:
                    name += utf8(static_cast<char32_t>(uniform(0x80, 0x7FF)));
                    break;
                case 2:
                    name += utf8(static_cast<char32_t>(uniform(0xE000, 0xFFFD)));
                    break;
                case 3:
                    name += utf8(static_cast<char32_t>(uniform(0x10000, 0x10FFFF)));
                    break;
                default:
                    name += utf8(static_cast<char32_t>(uniform(0x300, 0x36F)));
                    break;
            }
        }
        return name;
    }

    bool chance(double p) { return std::uniform_real_distribution<double>(0.0, 1.0)(rng_) < p; }
    int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    template <typename T>
    T pick(std::initializer_list<T> values) {
        return *(values.begin() + uniform(0, static_cast<int>(values.size()) - 1));
    }

    // ---------------------------------------------------------------- reporting

    void trail(const std::string& what) {
        if (tracing_)
            std::printf("step %d: %s  [%s]\n", stepsTaken_, what.c_str(), describe().c_str());
        trail_.push_back("step " + std::to_string(stepsTaken_) + ": " + what);
        if (trail_.size() > 40) trail_.pop_front();
    }

    void fail(const std::string& what) {
        if (failed_) return;
        failed_ = true;
        std::ostringstream out;
        out << what << "\n  seed " << seed_ << ", session " << sessions_ << ", step " << stepsTaken_
            << "; replay with TOVLETS_SEED=" << seed_ << " TOVLETS_STEPS=" << settings_.steps
            << "\n  last inputs:\n";
        for (const std::string& line : trail_) out << "    " << line << "\n";
        failure_ = out.str();
    }

    // The table in one line: each position's state, number (shown in
    // brackets) and the game's variables.
    std::string describe() const {
        if (!s_) return "";
        const Table& t = s_->table;
        const Game& g = s_->game;
        std::string out;
        for (int p = 1; p <= Table::kPositions; ++p) {
            const DiskState c = t.disk(p).state;
            out += c == DiskState::Eligible     ? 'Y'
                   : c == DiskState::Ineligible ? 'g'
                   : c == DiskState::Dealt      ? 'G'
                   : c == DiskState::Missed     ? 'R'
                                                : 'o';
            const std::string value = std::to_string(t.disk(p).value);
            out += t.disk(p).revealed ? "[" + value + "] " : value + "  ";
        }
        return out + "turn " + std::to_string(g.currentSeat) + " total " +
               std::to_string(g.handTotal) + (t.firstFlip() ? " first" : "") + " depth " +
               std::to_string(g.callDepth());
    }

    const bool tracing_ = std::getenv("TOVLETS_TRACE") != nullptr;
    std::uint64_t seed_;
    Settings settings_;
    std::mt19937_64 rng_;
    std::unique_ptr<Session> s_;
    int stepsTaken_ = 0;
    int pumpsThisStep_ = 0;
    int nesting_ = 0;
    int sessions_ = 0;
    long deals_ = 0;
    long handsScored_ = 0;
    long gamesOver_ = 0;
    long nestedInputs_ = 0;
    int maxDepth_ = 0;
    bool failed_ = false;
    std::string failure_;
    std::deque<std::string> trail_;
};

void playSeeds(const std::vector<std::uint64_t>& seeds, Settings settings) {
    std::vector<std::uint64_t> run = seeds;
    if (auto seed = envNumber("TOVLETS_SEED")) run = {*seed};
    if (auto steps = envNumber("TOVLETS_STEPS")) settings.steps = static_cast<int>(*steps);
    long deals = 0;
    long hands = 0;
    long over = 0;
    long nested = 0;
    long sessions = 0;
    int depth = 0;
    for (std::uint64_t seed : run) {
        SCOPED_TRACE("seed " + std::to_string(seed) +
                     " (replay with TOVLETS_SEED=" + std::to_string(seed) + ")");
        RandomPlay play(seed, settings);
        play.run();
        EXPECT_FALSE(play.failed()) << play.failure();
        deals += play.deals();
        hands += play.handsScored();
        over += play.gamesOver();
        nested += play.nested();
        sessions += play.sessions();
        depth = std::max(depth, play.maxDepth());
    }
    std::printf(
        "%zu seeds, %d steps each: %ld sessions, %ld deals, %ld hands scored, %ld games over, "
        "%ld inputs nested, call depth up to %d\n",
        run.size(), settings.steps, sessions, deals, hands, over, nested, depth);
    // The runs must have played: hands dealt, scored, games lost, input nested.
    EXPECT_GT(deals, 10L * static_cast<long>(run.size()));
    EXPECT_GT(hands, 5L * static_cast<long>(run.size()));
    EXPECT_GT(over, 0);
    EXPECT_GT(nested, 0);
}

}  // namespace

TEST(RandomPlay, EveryInputAtEveryMomentKeepsTheTableWhole) {
    playSeeds({1, 2, 3, 20240601, 0xC0FFEE}, Settings{});
}

TEST(RandomPlay, InputPilesUpInsidePumps) {
    Settings busy;
    busy.steps = 1500;
    busy.pumpInput = 0.4;
    busy.modalInput = 0.5;
    busy.maxNesting = 5;
    playSeeds({7, 8, 9}, busy);
}

TEST(RandomPlay, TheShrewdComputerKeepsTheTableWholeToo) {
    Settings shrewd;
    shrewd.shrewdComputer = true;
    playSeeds({11, 12, 13, 20261224}, shrewd);
    shrewd.pumpInput = 0.4;
    shrewd.modalInput = 0.5;
    shrewd.maxNesting = 5;
    shrewd.steps = 1500;
    playSeeds({14, 15}, shrewd);
}

// Longer runs for the soak label; not part of the normal test run.
TEST(RandomPlaySoak, ManySeedsLongRuns) {
    Settings soak;
    soak.steps = 60000;
    std::vector<std::uint64_t> seeds;
    const auto count = envNumber("TOVLETS_SOAK_SEEDS").value_or(24);
    for (std::uint64_t i = 0; i < count; ++i) seeds.push_back(1000 + i);
    playSeeds(seeds, soak);
    soak.steps = 20000;
    soak.pumpInput = 0.4;
    soak.modalInput = 0.5;
    soak.maxNesting = 6;
    playSeeds({5001, 5002, 5003, 5004}, soak);
}

// ---------------------------------------------------------------- hostile names

namespace {

struct HostileName {
    const char* what;
    std::string name;
    std::string header;  // what the header must show: the name as typed, cut at 255 characters
};

std::vector<HostileName> hostileNames() {
    const std::string e = "\xC3\xA9";            // two bytes
    const std::string euro = "\xE2\x82\xAC";     // three bytes
    const std::string die = "\xF0\x9F\x8E\xB2";  // four bytes
    return {
        {"no character", "", ""},
        {"one character", "x", "x"},
        {"255 characters", repeat("a", 255), repeat("a", 255)},
        {"256 characters", repeat("a", 256), repeat("a", 255)},
        {"10,000 characters", repeat("b", 10000), repeat("b", 255)},
        {"255 two-byte characters", repeat(e, 255), repeat(e, 255)},
        {"256 two-byte characters", repeat(e, 256), repeat(e, 255)},
        {"256 three-byte characters", repeat(euro, 256), repeat(euro, 255)},
        {"10,000 four-byte characters", repeat(die, 10000), repeat(die, 255)},
        {"a four-byte character astride the cut", repeat("a", 254) + die + "b",
         repeat("a", 254) + die},
        {"a three-byte character just past the cut", repeat("a", 255) + euro, repeat("a", 255)},
        {"combining marks astride the cut", repeat("a", 254) + "e\xCC\x81\xCC\x81",
         repeat("a", 254) + "e"},
        {"markup", "<b>Bold</b> <i>&amp;</i> <a href='x'>link</a>",
         "<b>Bold</b> <i>&amp;</i> <a href='x'>link</a>"},
        {"an ampersand", "&", "&"},
        {"mnemonics", "&Play && &Quit", "&Play && &Quit"},
        {"control characters", "a\tb\nc\rd\x01\x1b[31m\x7f", "a\tb\nc\rd\x01\x1b[31m\x7f"},
        {"an embedded NUL", std::string("a\0b", 3), std::string("a\0b", 3)},
        {"right-to-left text",
         "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7",
         "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7"},
        {"a right-to-left override",
         "\xE2\x80\xAE"
         "evil"
         "\xE2\x80\xAC",
         "\xE2\x80\xAE"
         "evil"
         "\xE2\x80\xAC"},
        {"combining characters",
         "Z\xCD\xA4\xCC\xB8\xCC\xA2"
         "a\xCC\x81\xCC\x81\xCC\x81",
         "Z\xCD\xA4\xCC\xB8\xCC\xA2"
         "a\xCC\x81\xCC\x81\xCC\x81"},
        {"blanks only", "   ", "   "},
    };
}

}  // namespace

// The name is stored as typed, cut at 255 characters; the status line and the
// end-of-hand message name its seat, and the window words them.
TEST(HostileText, NamesAreStoredAsTypedAndCutAndTheTurnAndMessageNameTheirSeat) {
    for (const HostileName& c : hostileNames()) {
        SCOPED_TRACE(c.what);
        Table table;
        script::ScriptedPlatform platform(table);
        Game game(table, platform);
        game.initialise(25);
        platform.names = {c.name, "Two", "", "", ""};
        platform.dialogAnswers.push_back(true);
        game.changePlayers();

        const std::string& header = table.seat(1).name;
        EXPECT_EQ(header, c.header);
        EXPECT_TRUE(table.seat(1).named);
        EXPECT_TRUE(check::validUtf8(header));
        EXPECT_EQ(table.seat(1).shown, !c.name.empty());
        EXPECT_EQ(game.seatsInRotation,
                  3);  // an empty first name still keeps seat 1 in the rotation

        // Humans only, so the first hand is seat 1's; 3 under position 3 ends it at its first flip.
        game.toggleComputerPlays();
        platform.queueDeal({1, 2, 3, 4, 5});
        game.requestPlay();
        ASSERT_EQ(game.currentSeat, 1);
        EXPECT_EQ(table.status(), (Status{StatusKind::Turn, 1}));

        game.keyTyped('3');
        ASSERT_EQ(platform.told.size(), 1u);
        EXPECT_EQ(platform.told[0], Message::handOver(1, 12));
        EXPECT_EQ(table.seat(1).name, c.header) << "the end of the hand changed the name";
        EXPECT_EQ(table.seat(1).scores, std::vector<int>{12});
        EXPECT_EQ(table.seat(1).total, 12);

        if (check::codePoints(c.name) <= 200) {  // nothing to cut: byte for byte as typed
            EXPECT_EQ(header, c.name);
        }
    }
}

TEST(HostileText, TheCutKeepsWholeCodePointsAndNothingMore) {
    // 255 characters exactly, however many bytes each takes, and never half of one.
    const std::vector<std::string> units = {"a", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x8E\xB2"};
    for (const std::string& unit : units) {
        for (int length : {0, 1, 254, 255, 256, 1000}) {
            SCOPED_TRACE(std::to_string(unit.size()) + "-byte characters, " +
                         std::to_string(length));
            const std::string cut = clipText(repeat(unit, length));
            EXPECT_EQ(cut, repeat(unit, std::min(length, 255)));
            EXPECT_TRUE(check::validUtf8(cut));
        }
    }
    // Mixed widths: the cut lands after the 255th character wherever its bytes end.
    std::string mixed;
    for (int i = 0; i < 300; ++i) mixed += units.at(static_cast<std::size_t>(i % 4));
    const std::string cut = clipText(mixed);
    EXPECT_EQ(check::codePoints(cut), 255u);
    EXPECT_EQ(cut, mixed.substr(0, cut.size()));
    EXPECT_TRUE(check::validUtf8(cut));
}

// ---------------------------------------------------------------- long games

namespace {

// The bytes of the seats' names and lists but the computer's scores, which
// alone grow (one a hand).
std::size_t textBytes(const Table& t) {
    std::size_t bytes = 0;
    for (int seat = 0; seat < Table::kSeats; ++seat) {
        bytes += t.seat(seat).name.size();
        if (seat == 0) continue;
        bytes += t.seat(seat).scores.size() * sizeof(int);
    }
    return bytes;
}

}  // namespace

TEST(LongGame, ComputerAloneTo1000KeepsItsDepthAndSizeToTheLastHand) {
    Table table;
    LoopPlatform platform(table, 1000);
    Game game(table, platform);
    std::vector<std::string> problems;
    check::TableWatch watch(
        table, game, [] { return false; },
        [&](const std::string& what) { problems.push_back(what); });
    platform.onChange = [&](TablePart part, int index) { watch.onChange(part, index); };

    struct Hand {
        int depth;
        std::size_t waiting;
        std::size_t bytes;
        std::size_t lines;
    };
    std::vector<Hand> hands;
    int ticksAtPump = 0;
    int longestStretch = 0;  // tick reads between two pumps: the longest the window is deaf
    platform.onPump = [&](int pumps) {
        if (pumps > 10'000'000) throw std::runtime_error("the game never ends");
        watch.checkTable("pump");
        longestStretch = std::max(longestStretch, platform.tickReads - ticksAtPump);
        ticksAtPump = platform.tickReads;
    };
    platform.onMessage = [&](MessageKind kind, const std::string& text) {
        watch.onMessage(kind, text);
        ticksAtPump = platform.tickReads;  // a box runs a loop of its own
        if (text.rfind("My hand is over.", 0) == 0) {
            hands.push_back(Hand{game.callDepth(), platform.queued(), textBytes(table),
                                 table.seat(0).scores.size()});
        }
    };

    game.initialise(1000);
    platform.dialogAnswers.push_back(true);  // no names: the computer plays alone
    game.requestPlay();
    ASSERT_TRUE(platform.settle(100000));
    watch.checkSettled("game over");

    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_EQ(game.currentSeat, -1);
    EXPECT_TRUE(game.gameOver);
    EXPECT_GE(check::sumOf(table.seat(0).scores), 1000);
    EXPECT_EQ(table.seat(0).total, check::sumOf(table.seat(0).scores));
    ASSERT_GT(hands.size(), 80u);  // 12 points a hand at most
    EXPECT_EQ(hands.size(), table.seat(0).scores.size());
    EXPECT_EQ(watch.handsScored, static_cast<int>(hands.size()));
    // The first hand runs inside Play, one routine deeper; every later one
    // starts from the main loop.
    EXPECT_EQ(hands.front().depth, hands[1].depth + 1);
    EXPECT_EQ(hands.back().depth, hands[1].depth);
    for (std::size_t i = 0; i < hands.size(); ++i) {
        SCOPED_TRACE("hand " + std::to_string(i + 1));
        if (i > 0) {
            EXPECT_EQ(hands[i].depth, hands[1].depth);
        }
        EXPECT_EQ(hands[i].waiting, hands.front().waiting);
        EXPECT_EQ(hands[i].bytes, hands.front().bytes);
        EXPECT_EQ(hands[i].lines, i);
        if (HasFailure()) break;
    }
    EXPECT_EQ(game.callDepth(), 0);
    EXPECT_EQ(platform.queued(), 0u);
    // One pause of a flip (50 ms) at most between two pumps.
    EXPECT_LE(longestStretch, 52);
}

// ---------------------------------------------------------------- faults found by random play

namespace {

// A human's game with seats 0 to 2 named "Ann" and "Bob"; the computer as given.
struct HumansTable {
    Table table;
    script::ScriptedPlatform platform{table, 5};
    Game game{table, platform};
    explicit HumansTable(bool computer) {
        game.initialise(25);
        platform.names = {"Ann", "Bob", "", "", ""};
        platform.dialogAnswers.push_back(true);
        game.changePlayers();
        if (!computer) game.toggleComputerPlays();
    }
    int linesOf(int seat) const { return static_cast<int>(table.seat(seat).scores.size()); }
    int endOfHandMessages() const {
        int count = 0;
        for (const auto& m : platform.messages)
            count += m.second.find("hand is over") != std::string::npos;
        return count;
    }
};

}  // namespace

// Play pressed while a human's first flip pumps deals a new hand before the
// flip goes on. The flip belonged to the hand that is gone: it must not reveal
// a number of the new hand, nor add the old hand's value to the new total.
TEST(FlipOverTakenByPlay, FirstFlipOfAReplacedHandIsRefused) {
    HumansTable t(false);
    t.platform.queueDeal({1, 2, 3, 4, 5});
    t.game.requestPlay();
    ASSERT_EQ(t.game.currentSeat, 1);
    t.platform.queueDeal({5, 4, 3, 2, 1});
    bool pressed = false;
    t.platform.onPump = [&](int) {
        if (pressed) return;
        pressed = true;
        t.game.requestPlay();  // from the pump of the flip below
    };
    t.game.keyTyped('1');
    ASSERT_TRUE(pressed);
    EXPECT_EQ(t.table.disk(1).value, 5);  // the new hand is on the table
    EXPECT_FALSE(t.table.disk(1).revealed);
    EXPECT_EQ(t.game.handTotal, 0);
    EXPECT_TRUE(t.table.firstFlip());  // the new hand's first flip is still to come
    for (int p = 1; p <= 5; ++p) EXPECT_EQ(t.table.disk(p).state, DiskState::Dealt) << p;
}

// The same with the computer next: the new deal plays the computer's whole
// hand inside the pump. The flip that resumes afterwards must not end that
// hand a second time (a second message, a second score line, a wrong score).
TEST(FlipOverTakenByPlay, ComputerHandPlayedMeanwhileIsScoredOnce) {
    HumansTable t(true);
    t.game.requestPlay();  // the computer's hand, then seat 1's is posted
    t.platform.runPosted();
    ASSERT_EQ(t.game.currentSeat, 1);
    t.platform.messages.clear();
    bool pressed = false;
    t.platform.onPump = [&](int) {
        if (pressed) return;
        pressed = true;
        t.game.requestPlay();  // a new game: the computer's hand is played at once
    };
    t.game.keyTyped('2');
    ASSERT_TRUE(pressed);
    EXPECT_EQ(t.endOfHandMessages(), 1);
    EXPECT_EQ(t.linesOf(0), 1);
    EXPECT_EQ(t.table.seat(0).total, t.table.seat(0).scores.at(0));
    t.platform.runPosted();
    EXPECT_EQ(t.game.currentSeat, 1);  // and the rotation goes on to seat 1 once
    EXPECT_EQ(t.linesOf(0), 1);
}
