// SPDX-License-Identifier: GPL-3.0-or-later
// The numbers every room of the program shares about a game: the play-to
// limit's bounds and its value before anyone sets one, and the five human
// seats the players dialog names.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

namespace tovlets {

// The play-to box steps and bounds its value to these; the limit a game
// plays to always lies between them.
inline constexpr std::int32_t kPlayToLowest = 1;
inline constexpr std::int32_t kPlayToHighest = 1000;
inline constexpr std::int32_t kPlayToDefault = 25;

// A value as the limit it gives: the nearer bound for one outside them.
constexpr std::int32_t boundedPlayTo(std::int64_t value) {
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(value, kPlayToLowest, kPlayToHighest));
}

// One thing for each human seat, seat 1 first.
inline constexpr int kHumanSeats = 5;
template <typename T>
using PerHuman = std::array<T, kHumanSeats>;
// The names typed for the human seats, as the players dialog holds them.
using HumanNames = PerHuman<std::string>;

}  // namespace tovlets
