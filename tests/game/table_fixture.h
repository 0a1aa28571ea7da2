// SPDX-License-Identifier: GPL-3.0-or-later
// A dealt table and a list of flips in; disk states, texts and scores out.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "scripted_platform.h"

namespace tovlets::script {

using Values = std::array<int, 5>;  // what lies at positions 1..5, or an order of positions

// One letter per position, position 1 first, after the colour each state is
// shown in: O undealt (olive), G dealt (green), Y eligible (yellow),
// . ineligible (gray), R missed (red).
inline std::string colours(const Table& t) {
    std::string out;
    for (int p = 1; p <= 5; ++p) {
        switch (t.disk(p).state) {
            case DiskState::Undealt:
                out += 'O';
                break;
            case DiskState::Dealt:
                out += 'G';
                break;
            case DiskState::Eligible:
                out += 'Y';
                break;
            case DiskState::Ineligible:
                out += '.';
                break;
            case DiskState::Missed:
                out += 'R';
                break;
        }
    }
    return out;
}

// The value of each revealed number, '_' where the number is hidden.
inline std::string numbers(const Table& t) {
    std::string out;
    for (int p = 1; p <= 5; ++p) {
        out += t.disk(p).revealed ? std::to_string(t.disk(p).value) : "_";
    }
    return out;
}

// The faces: S smiling, F frowning, '-' where the face is hidden.
inline std::string faces(const Table& t) {
    std::string out;
    for (int p = 1; p <= 5; ++p) {
        const Disk& d = t.disk(p);
        out += d.faceShown ? (d.mood == Mood::Smiling ? 'S' : 'F') : '-';
    }
    return out;
}

// Everything the rules can see or change, to show that something changed nothing.
inline std::string snapshot(const Table& t, const Game& g) {
    std::ostringstream o;
    for (int p = 1; p <= 5; ++p) {
        const Disk& d = t.disk(p);
        o << d.value << ' ' << static_cast<int>(d.state) << ' ' << d.revealed << ' '
          << static_cast<int>(d.mood) << d.faceShown << ' ' << d.shown << ' '
          << static_cast<int>(d.shape) << ' ' << d.width << 'x' << d.height << '\n';
    }
    for (int s = 0; s < 6; ++s) {
        const Seat& seat = t.seat(s);
        o << seatWords(seat, s) << ' ' << seat.shown << " |";
        for (const int score : seat.scores) o << ' ' << score;
        o << " | " << (seat.total ? std::to_string(*seat.total) : "none") << '\n';
    }
    o << statusWords(t, t.status()) << ' ' << t.computerPlays() << '\n';
    o << g.currentSeat << ' ' << g.seatsInRotation << ' ' << g.playTo << ' ' << g.handTotal << ' '
      << t.firstFlip() << g.gameOver << g.computerHandOver;
    for (int i = 1; i <= 5; ++i)
        o << ' ' << g.dealtValues.at(static_cast<std::size_t>(i)) << '/'
          << g.computerOrder.at(static_cast<std::size_t>(i));
    return o.str();
}

inline std::vector<std::string> withPrefix(const std::vector<std::string>& log,
                                           std::initializer_list<std::string> prefixes) {
    std::vector<std::string> out;
    for (const auto& e : log) {
        if (std::any_of(prefixes.begin(), prefixes.end(),
                        [&](const std::string& p) { return e.rfind(p, 0) == 0; })) {
            out.push_back(e);
        }
    }
    return out;
}

// Up to n entries of the log from the first that equals `first` on.
inline std::vector<std::string> slice(const std::vector<std::string>& log, const std::string& first,
                                      std::size_t n) {
    auto from = std::find(log.begin(), log.end(), first);
    std::vector<std::string> out;
    for (; from != log.end() && out.size() < n; ++from) out.push_back(*from);
    return out;
}

inline int countOf(const std::vector<std::string>& v, const std::string& entry) {
    return static_cast<int>(std::count(v.begin(), v.end(), entry));
}

class TableTest : public ::testing::Test {
protected:
    TableTest() {
        game.initialise(25);
        platform.logChanges = true;
        platform.pumpLimit = 100000;
        platform.tickReadLimit = 1000000;
    }

    // Names of seats 1.. as the players dialog would leave them.
    void nameSeats(std::initializer_list<std::string> names) {
        int seat = 1;
        for (const auto& n : names) table.setSeatName(seat++, n);
    }

    // Deals `values` to `seat` (the computer, with its orders of positions,
    // plays its hand inside the deal). The records start afresh with the deal.
    void dealTo(int seat, const Values& values, std::initializer_list<Values> computerOrders = {}) {
        if (game.seatsInRotation <= seat) game.seatsInRotation = 6;
        if (seat == 0) table.setComputerPlays(true);
        game.currentSeat = static_cast<std::int16_t>(seat - 1);
        platform.queueDeal(values);
        for (const auto& order : computerOrders) platform.queueComputerOrder(order);
        platform.forget();
        game.deal();
        // The computer's hand has been played by now and may have moved the turn on.
        ASSERT_EQ(std::count(platform.statuses.begin(), platform.statuses.end(),
                             statusWords(table, {StatusKind::Turn, seat})),
                  1)
            << "the deal went to another seat";
    }

    void flip(int position) { game.playerFlip(position); }
    void flips(std::initializer_list<int> positions) {
        for (int p : positions) flip(p);
    }

    Table table;
    ScriptedPlatform platform{table};
    Game game{table, platform};
};

}  // namespace tovlets::script
