// SPDX-License-Identifier: GPL-3.0-or-later
// The phones' questions answered by the game's door. Built into the program
// (and the tests), never into the phones' module: it calls the rules.
#pragma once

#include "game/game.h"
#include "game/odds.h"
#include "net/tablerules.h"

namespace tovlets::net {

class GameRules final : public TableRules {
public:
    explicit GameRules(Game& game) : game_(game) {}

    int seatToPlay() const override { return game_.seatToPlay(); }
    ShownHand shownHand() const override { return tovlets::shownHand(game_.table()); }
    HandOdds odds() const override { return handOdds(game_.table()); }
    void flip(int position) override { game_.playerFlip(position); }

private:
    Game& game_;
};

}  // namespace tovlets::net
