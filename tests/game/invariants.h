// SPDX-License-Identifier: GPL-3.0-or-later
// Watches a game table while it is played and reports every state the rules
// cannot reach: a dealt table that is no permutation or disagrees with the
// dealt values, an eligible disk over a revealed number, a hand total that is
// not the sum the flips revealed, a total that is not the sum of its scores, a
// seat out of range, a hand scored twice or not at all, a score no hand ended
// with, and any deal or flip started once the program has been asked to end.
//
// Feed it every announced change (onChange), every message box as it opens
// (onMessage) and call checkTable() wherever the table must be whole: between
// steps and at every pump. checkSettled() adds what holds only in the main loop.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/table.h"
#include "wording.h"

namespace tovlets::check {

inline bool validUtf8(const std::string& s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t extra = 0;
        std::uint32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (i + extra >= s.size()) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        static constexpr std::array<std::uint32_t, 4> kMin{0, 0x80, 0x800, 0x10000};
        if (cp < kMin.at(extra) || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

inline std::size_t codePoints(const std::string& s) {
    return static_cast<std::size_t>(std::count_if(
        s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The first n code points of a valid UTF-8 text, counted independently of the
// game's own cut.
inline std::string firstCodePoints(const std::string& s, std::size_t n) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && seen++ == n) return s.substr(0, i);
    }
    return s;
}

inline std::int32_t sumOf(const std::vector<int>& scores) {
    std::int32_t sum = 0;
    for (const int score : scores) sum += score;
    return sum;
}

inline std::string endOfHandText(const Table& table, int seat, int points) {
    return script::messageWords(table, Message::handOver(seat, points));
}

inline std::string turnText(const Table& table, int seat) {
    return script::statusWords(table, {StatusKind::Turn, seat});
}

inline const std::string kGameOverText = "Game Over YOU BUY THE BEER !";
inline const std::string kNoTakersText = "No Takers... Computer plays alone !";
inline const std::string kPlayToText = "Specify the play to value first.";

class TableWatch {
public:
    // Receives the first line of every broken invariant.
    using Report = std::function<void(const std::string&)>;

    TableWatch(const Table& table, const Game& game, std::function<bool()> ending, Report report)
        : table_(table), game_(game), ending_(std::move(ending)), report_(std::move(report)) {
        for (int p = 1; p <= Table::kPositions; ++p) shapes_.at(slot(p)) = table_.disk(p).shape;
        for (int seat = 0; seat < Table::kSeats; ++seat) {
            const auto i = static_cast<std::size_t>(seat);
            listSizes_.at(i) = table_.seat(seat).scores.size();
            totals_.at(i) = table_.seat(seat).total;
        }
    }

    // Deepest nesting of the game's routines allowed at any checkpoint.
    int depthLimit = 40;

    // ---- counts for the tests to read
    int deals = 0;         // deals begun
    int flipsStarted = 0;  // flip animations begun
    int handsScored = 0;   // end-of-hand messages matched by their score line
    int maxDepth = 0;
    int problems = 0;

    void onChange(TablePart part, int index) {
        switch (part) {
            case TablePart::Disk:
                diskChanged(index);
                numberChanged();
                break;
            case TablePart::Seat:
                seatChanged(index);
                break;
            case TablePart::Status:
                statusChanged();
                break;
            case TablePart::ComputerPlays:
            case TablePart::FirstFlip:
                break;
        }
    }

    void onMessage(MessageKind kind, const std::string& text) {
        where_ = "message box";
        if (kind == MessageKind::Error) {
            if (text != kPlayToText) fail("unexpected error box: " + text);
        } else if (text == kGameOverText) {
            if (!game_.gameOver) fail("game-over box while gameOver is false");
        } else if (text != kNoTakersText) {
            endOfHandMessage(text);
        }
        checkTable("message box");
    }

    void checkTable(const std::string& where) {
        where_ = where;
        const int depth = game_.callDepth();
        maxDepth = std::max(maxDepth, depth);
        if (depth > depthLimit) fail("call depth " + std::to_string(depth));
        if (game_.currentSeat < -1 || game_.currentSeat > 5) {
            fail("currentSeat " + std::to_string(game_.currentSeat));
        }
        if (awaitingMessage_)
            fail("a hand of seat " + std::to_string(awaitingSeat_) + " ended without its message");
        int shownSum = 0;
        int shown = 0;
        for (int p = 1; p <= Table::kPositions; ++p) {
            const Disk& d = table_.disk(p);
            if (d.state == DiskState::Eligible && d.revealed) {
                fail("eligible disk " + std::to_string(p) + " over a revealed number");
            }
            if (d.revealed) {
                ++shown;
                if (d.state != DiskState::Missed) shownSum += d.value;
            }
        }
        // Missed disks were revealed by the end of the hand, not by a flip; when
        // the last number is revealed for the player the total is set to 15.
        if (shown > 0 && game_.handTotal != shownSum) {
            fail("handTotal " + std::to_string(game_.handTotal) + " but the flips revealed " +
                 std::to_string(shownSum));
        }
        if (shown == 0 && !numbersHiddenByGameOver_ && game_.handTotal != 0) {
            fail("handTotal " + std::to_string(game_.handTotal) + " with no number shown");
        }
        if (dealt_ && !dealInProgress_) checkDealtTable();
        for (int seat = 0; seat < Table::kSeats; ++seat) {
            if (totalWritten_.at(static_cast<std::size_t>(seat))) checkTotal(seat);
            if (totalDue_.at(static_cast<std::size_t>(seat))) {
                fail("seat " + std::to_string(seat) + " got a score but no new total");
            }
            textOk("seat name " + std::to_string(seat), table_.seat(seat).name);
        }
    }

    // Holds in the main loop, with nothing of the game on the stack.
    void checkSettled(const std::string& where) {
        checkTable(where);
        if (game_.callDepth() != 0)
            fail("call depth " + std::to_string(game_.callDepth()) + " in the main loop");
        if (game_.stepRunning()) fail("a step still running in the main loop");
        if (dealInProgress_) fail("a deal left half done");
        if (!pending_.empty()) {
            fail("a hand of seat " + std::to_string(pending_.back().seat) +
                 " ended and got no score");
            pending_.clear();
        }
    }

private:
    struct Ending {
        int seat;
        int points;
    };

    static std::size_t slot(int p) { return static_cast<std::size_t>(p - 1); }

    void fail(const std::string& what) {
        ++problems;
        report_(what + " (at " + where_ + ")");
    }

    void textOk(const std::string& what, const std::string& text) {
        if (!validUtf8(text)) fail(what + " is not valid UTF-8");
        if (codePoints(text) > 255) fail(what + " is longer than 255 characters");
    }

    void diskChanged(int p) {
        auto& previous = shapes_.at(slot(p));
        const DiskShape now = table_.disk(p).shape;
        if (previous == DiskShape::Circle && now == DiskShape::Ellipse) {
            ++flipsStarted;
            if (ending_())
                fail("disk " + std::to_string(p) + " flipped after the program was asked to end");
        }
        previous = now;
    }

    void numberChanged() {
        int shown = 0;
        for (int p = 1; p <= Table::kPositions; ++p) shown += table_.disk(p).revealed ? 1 : 0;
        if (shown == Table::kPositions && shownBefore_ < Table::kPositions &&
            game_.currentSeat >= 0) {
            // Every number is shown: the hand is over and its message comes next.
            awaitingMessage_ = true;
            awaitingSeat_ = game_.currentSeat;
        }
        shownBefore_ = shown;
    }

    void seatChanged(int seat) {
        textOk("seat name " + std::to_string(seat), table_.seat(seat).name);
        const auto i = static_cast<std::size_t>(seat);
        // One change at a time: the scores, or else the total (a write of the
        // same total still counts once a score waits for it), or else the
        // name or whether the seat is shown.
        if (table_.seat(seat).scores.size() != listSizes_.at(i)) {
            scoresChanged(seat);
        } else if (table_.seat(seat).total != totals_.at(i) || totalDue_.at(i)) {
            totalChanged(seat);
        }
    }

    void scoresChanged(int seat) {
        auto& size = listSizes_.at(static_cast<std::size_t>(seat));
        const auto& scores = table_.seat(seat).scores;
        if (scores.size() == size + 1) {
            where_ = "score";
            const std::string score = std::to_string(scores.back());
            if (pending_.empty()) {
                fail("score " + score + " for seat " + std::to_string(seat) +
                     " without an ended hand");
            } else if (pending_.back().seat != seat || pending_.back().points != scores.back()) {
                fail("score " + score + " for seat " + std::to_string(seat) +
                     ", but the hand that ended was seat " + std::to_string(pending_.back().seat) +
                     " with " + std::to_string(pending_.back().points));
                pending_.pop_back();
            } else {
                pending_.pop_back();
                ++handsScored;
                totalDue_.at(static_cast<std::size_t>(seat)) = true;
            }
        } else if (!scores.empty()) {
            fail("scores of seat " + std::to_string(seat) + " changed by more than one");
        }
        size = scores.size();
        totalWritten_.at(static_cast<std::size_t>(seat)) = false;
    }

    void totalChanged(int seat) {
        const auto i = static_cast<std::size_t>(seat);
        totals_.at(i) = table_.seat(seat).total;
        totalDue_.at(i) = false;
        where_ = "total " + std::to_string(seat);
        checkTotal(seat);
        totalWritten_.at(i) = true;
    }

    void checkTotal(int seat) {
        const std::int32_t want = sumOf(table_.seat(seat).scores);
        const auto& total = table_.seat(seat).total;
        if (total != want) {
            fail("total of seat " + std::to_string(seat) + " is " +
                 (total ? std::to_string(*total) : "none") + ", its scores sum to " +
                 std::to_string(want));
        }
    }

    void statusChanged() {
        const Status& status = table_.status();
        if (status.kind == StatusKind::Randomizing) {
            where_ = "deal";
            if (ending_()) fail("a deal started after the program was asked to end");
            if (dealInProgress_) fail("a deal started inside a running deal");
            dealInProgress_ = true;
            numbersHiddenByGameOver_ = false;
            ++deals;
            ++handId_;
        } else if (status.kind == StatusKind::Turn && dealInProgress_) {
            where_ = "turn text";
            dealInProgress_ = false;
            dealt_ = true;
            if (game_.currentSeat < 0 || game_.currentSeat > 5) {
                fail("dealt to seat " + std::to_string(game_.currentSeat));
            } else if (status.seat != game_.currentSeat) {
                fail("the turn of seat " + std::to_string(status.seat) + " for seat " +
                     std::to_string(game_.currentSeat));
            }
            checkDealtTable();
        } else if (status.kind == StatusKind::GameOver) {
            numbersHiddenByGameOver_ = true;
        } else if (status.kind == StatusKind::Guessing) {
            std::array<std::int16_t, 5> order{};
            std::copy(game_.computerOrder.begin() + 1, game_.computerOrder.end(), order.begin());
            std::sort(order.begin(), order.end());
            if (order != std::array<std::int16_t, 5>{1, 2, 3, 4, 5})
                fail("computerOrder is no permutation");
        }
    }

    void checkDealtTable() {
        std::array<std::int16_t, 5> values{};
        for (int p = 1; p <= Table::kPositions; ++p) {
            const auto i = static_cast<std::size_t>(p);
            const std::int16_t v = game_.dealtValues.at(i);
            values.at(i - 1) = v;
            if (table_.disk(p).value != v) {
                fail("position " + std::to_string(p) + ": dealtValues " + std::to_string(v) +
                     ", disk value " + std::to_string(table_.disk(p).value));
            }
        }
        std::sort(values.begin(), values.end());
        if (values != std::array<std::int16_t, 5>{1, 2, 3, 4, 5})
            fail("the deal is no permutation");
    }

    void endOfHandMessage(const std::string& text) {
        where_ = "end-of-hand message";
        const int seat = game_.currentSeat;
        if (!awaitingMessage_) fail("end-of-hand message \"" + text + "\" with no hand just ended");
        awaitingMessage_ = false;
        if (seat < 0 || seat > 5) {
            fail("end-of-hand message for seat " + std::to_string(seat));
            return;
        }
        if (seat != awaitingSeat_)
            fail("the hand of seat " + std::to_string(awaitingSeat_) +
                 " ended, the message is for seat " + std::to_string(seat));
        const int points = 15 - game_.handTotal;
        if (points < 0 || points > 12) fail("a hand worth " + std::to_string(points) + " points");
        if (text != endOfHandText(table_, seat, points))
            fail("end-of-hand message \"" + text + "\"");
        if (!validUtf8(text)) fail("end-of-hand message is not valid UTF-8");
        if (!scoredHands_.insert(handId_).second)
            fail("hand " + std::to_string(handId_) + " ended twice");
        pending_.push_back(Ending{seat, points});
    }

    const Table& table_;
    const Game& game_;
    std::function<bool()> ending_;
    Report report_;
    std::string where_ = "start";

    std::array<DiskShape, Table::kPositions> shapes_{};
    std::array<std::size_t, Table::kSeats> listSizes_{};
    std::array<bool, Table::kSeats> totalWritten_{};
    std::array<std::optional<std::int32_t>, Table::kSeats> totals_{};
    std::array<bool, Table::kSeats> totalDue_{};  // a score waits for its total
    bool dealInProgress_ = false;
    bool dealt_ = false;
    bool numbersHiddenByGameOver_ = false;
    int shownBefore_ = 0;
    bool awaitingMessage_ = false;
    int awaitingSeat_ = -1;
    long handId_ = 0;
    std::set<long> scoredHands_;
    std::vector<Ending> pending_;  // innermost last: a box may open inside another
};

}  // namespace tovlets::check
