// SPDX-License-Identifier: GPL-3.0-or-later
// What the phones' server asks of the rules, answered by the program's one
// copy of them through the game's door. The phones' module links none of
// the rules' code: a phone's tap and a click run the same rules, whatever
// module was loaded.
#pragma once

#include "game/odds.h"

namespace tovlets::net {

class TableRules {
public:
    virtual ~TableRules() = default;

    // The human seat whose hand a player may play now (1..5), or 0.
    virtual int seatToPlay() const = 0;
    // What the table shows of the hand: the disks that may be flipped now
    // (any hidden one before the hand's first flip, an eligible one after).
    virtual ShownHand shownHand() const = 0;
    // The odds of those disks, from what the table shows.
    virtual HandOdds odds() const = 0;
    // A player's flip, entering the rules as a click does.
    virtual void flip(int position) = 0;
};

}  // namespace tovlets::net
