// SPDX-License-Identifier: GPL-3.0-or-later
#include "session.h"

#include <QApplication>

#include "kept/beertally.h"

namespace tovlets::ui {

Session::Session()
    : platform_(table_, &stepContext_),
      game_(table_, platform_),
      // At rest: not in the middle of a deal, a hand or a box, and not
      // ending.
      recorder_(table_, [this] {
          return !platform_.quitRequested() && game_.callDepth() == 0 && !game_.stepRunning() &&
                 QApplication::activeModalWidget() == nullptr;
      }) {
    platform_.setRecorder(&recorder_);
    // The options as they were left; at their defaults nothing changes.
    platform_.setSoundOn(options_.sound());
    game_.setShrewdComputer(options_.shrewdComputer());
}

Session::~Session() = default;

BeerTally& Session::beerTally() {
    return recorder_.tally();
}

}  // namespace tovlets::ui
