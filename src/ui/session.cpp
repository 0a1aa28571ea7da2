// SPDX-License-Identifier: GPL-3.0-or-later
#include "session.h"

#include <QApplication>

#include "kept/beertally.h"
#include "net/phoneserver.h"

namespace tovlets::ui {

Session::Session() : platform_(table_, &stepContext_), game_(table_, platform_) {
    // The options as they were left; at their defaults nothing changes.
    platform_.setSoundOn(options_.sound());
    table_.setObserver(&observers_);
}

Session::~Session() {
    if (phones_) {
        observers_.remove(phones_.get());
        platform_.setPhones(nullptr);
        phones_.reset();
    }
    table_.setObserver(nullptr);
}

net::PhoneServer& Session::invitePhones() {
    if (!phones_) {
        phones_ = std::make_unique<net::PhoneServer>(table_, game_);
        // A phone's tap counts where a click would: not while a box or a
        // dialog holds the desktop.
        phones_->setDesktopTakesInput([] { return QApplication::activeModalWidget() == nullptr; });
        observers_.add(phones_.get());
        platform_.setPhones(phones_.get());
    }
    return *phones_;
}

BeerTally& Session::beerTally() {
    if (!tally_) tally_ = std::make_unique<BeerTally>();
    return *tally_;
}

}  // namespace tovlets::ui
