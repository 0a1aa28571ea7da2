// SPDX-License-Identifier: GPL-3.0-or-later
#include "session.h"

#include <QApplication>
#include <QLibrary>

#include "kept/beertally.h"
#include "net/phones.h"
#include "words/names.h"

#ifndef TOVLETS_PHONES_RELATIVE_PATH
#define TOVLETS_PHONES_RELATIVE_PATH "../lib/tovlets/modules/tovlets_phones.so"
#endif

namespace tovlets::ui {

Session::Session()
    : platform_(table_, &stepContext_),
      game_(table_, platform_),
      // At rest: not in the middle of a deal, a hand or a box, and not
      // ending.
      recorder_(
          table_, [this](int seat) { return seatName(table_, seat); },
          [this] {
              return !platform_.quitRequested() && game_.callDepth() == 0 && !game_.stepRunning() &&
                     QApplication::activeModalWidget() == nullptr;
          }) {
    platform_.setRecorder(&recorder_);
    // The options as they were left; at their defaults nothing changes.
    platform_.setSoundOn(options_.sound());
    table_.setComputerPlays(options_.computerPlays());
    platform_.setKeeper([this](const std::optional<GameSnapshot>& game) { savedGame_.keep(game); });
    game_.setShrewdComputer(options_.shrewdComputer());
    table_.setObserver(&observers_);
}

Session::~Session() {
    // Nothing the rules do as the program ends reaches the file any more.
    platform_.setKeeper({});
    savedGame_.flush();
    if (phones_) {
        // The windows are gone: the phones are told the table closes, and
        // nobody is left to hear of the seats.
        phones_->setSeatsChanged(nullptr);
        observers_.remove(&phones_->tableObserver());
        platform_.setPhones(nullptr);
        phones_.reset();
    }
    table_.setObserver(nullptr);
}

QString Session::defaultPhonesModule() {
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') +
           QStringLiteral(TOVLETS_PHONES_RELATIVE_PATH);
}

net::Phones* Session::invitePhones() {
    if (phones_) return phones_.get();
    // Loaded once and kept for the run: the server's code stays in use
    // until the session ends.
    QLibrary module(defaultPhonesModule());
    const auto make = reinterpret_cast<net::MakePhones>(module.resolve(net::kMakePhones));
    if (make == nullptr) {
        phonesError_ = module.errorString();
        return nullptr;
    }
    phones_.reset(make(table_, game_));
    // A phone's tap counts where a click would: not while a box or a
    // dialog holds the desktop.
    phones_->setDesktopTakesInput([] { return QApplication::activeModalWidget() == nullptr; });
    observers_.add(&phones_->tableObserver());
    platform_.setPhones(phones_.get());
    return phones_.get();
}

BeerTally& Session::beerTally() {
    return recorder_.tally();
}

}  // namespace tovlets::ui
