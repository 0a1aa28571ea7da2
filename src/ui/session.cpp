// SPDX-License-Identifier: GPL-3.0-or-later
#include "session.h"

#include "kept/beertally.h"

namespace tovlets::ui {

Session::Session() : platform_(table_, &stepContext_), game_(table_, platform_) {
    // The options as they were left; at their defaults nothing changes.
    platform_.setSoundOn(options_.sound());
}

Session::~Session() = default;

BeerTally& Session::beerTally() {
    if (!tally_) tally_ = std::make_unique<BeerTally>();
    return *tally_;
}

}  // namespace tovlets::ui
