// SPDX-License-Identifier: GPL-3.0-or-later
#include "session.h"

#include <QApplication>
#include <QFileInfo>
#include <QJsonObject>
#include <QPluginLoader>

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
    platform_.setBeforeWaiting([this] { writeKeptFiles(); });
    game_.setShrewdComputer(options_.shrewdComputer());
    table_.setObserver(&observers_);
}

Session::~Session() {
    // Nothing the rules do as the program ends reaches the file any more.
    platform_.setKeeper({});
    platform_.setBeforeWaiting({});
    writeKeptFiles();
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
    refusal_ = PhonesRefusal::None;
    loadError_.clear();
    if (!QFileInfo(phonesModule_).isFile()) {
        refusal_ = PhonesRefusal::Missing;
        return nullptr;
    }
    // Loaded once and kept for the run: the server's code stays in use
    // until the session ends. The interface id is read from the file before
    // any of its code runs; a module of another version is never started.
    QPluginLoader module(phonesModule_);
    const QJsonObject about = module.metaData();
    if (about.isEmpty()) {
        refusal_ = PhonesRefusal::Unloadable;
        loadError_ = module.errorString();
        return nullptr;
    }
    if (about.value(QStringLiteral("IID")).toString() != QLatin1String(TOVLETS_PHONES_IID)) {
        refusal_ = PhonesRefusal::OtherVersion;
        return nullptr;
    }
    auto* made = qobject_cast<net::PhonesModule*>(module.instance());
    if (made == nullptr) {
        // Its id said this version, its interface another.
        refusal_ = module.isLoaded() ? PhonesRefusal::OtherVersion : PhonesRefusal::Unloadable;
        loadError_ = module.errorString();
        module.unload();
        return nullptr;
    }
    phones_.reset(made->makePhones(table_, rules_));
    // A phone's tap counts where a click would: not while a box or a
    // dialog holds the desktop.
    phones_->setDesktopTakesInput([] { return QApplication::activeModalWidget() == nullptr; });
    observers_.add(&phones_->tableObserver());
    platform_.setPhones(phones_.get());
    return phones_.get();
}

GameLines Session::gameUnderWay() const {
    GameLines game;
    game.limit = game_.limit();
    const bool over = table_.status().kind == StatusKind::GameOver;
    for (int seat = 0; seat < Table::kSeats; ++seat) {
        const Seat& s = table_.seat(seat);
        // A seat is in the game once it has played a hand of it, or, while
        // a game goes on, when it is on the table.
        if (s.scores.empty() && !(s.shown && !over)) continue;
        GameLines::Line line{seat, seatName(table_, seat), {}};
        int total = 0;
        for (const int score : s.scores) line.totals << (total += score);
        game.lines << line;
    }
    // The last game's loser while its scores are still on the table.
    const int loser = recorder_.lastLosingSeat();
    if (over && loser >= 0 && !table_.seat(loser).scores.empty()) game.loser = loser;
    return game;
}

void Session::writeKeptFiles() {
    savedGame_.flush();
    recorder_.flush();
}

QList<OfferedAddress> Session::addresses() const {
    QList<OfferedAddress> offered;
    if (phones_) {
        for (const net::LocalAddress& address : phones_->addresses())
            offered << OfferedAddress{address.address, address.interfaceName};
    }
    return offered;
}

bool Session::start(const QString& address, quint16 port) {
    return phones_ && phones_->start(address, port);
}

bool Session::listening() const {
    return phones_ && phones_->listening();
}

quint16 Session::portInUse() const {
    return phones_ ? phones_->portInUse() : 0;
}

QString Session::errorString() const {
    return phones_ ? phones_->errorString() : QString();
}

QUrl Session::invitation() const {
    return phones_ ? phones_->invitation() : QUrl();
}

QImage Session::qrCode(const QString& text) const {
    return phones_ ? phones_->qrCode(text) : QImage();
}

bool Session::seatHeld(int seat) const {
    return phones_ && phones_->seatHeld(seat);
}

bool Session::seatConnected(int seat) const {
    return phones_ && phones_->seatConnected(seat);
}

void Session::freeSeat(int seat) {
    if (phones_) phones_->freeSeat(seat);
}

bool Session::seatOpen(int seat) const {
    return !phones_ || phones_->seatOpen(seat);
}

void Session::setSeatOpen(int seat, bool open) {
    if (phones_) phones_->setSeatOpen(seat, open);
}

BeerTally& Session::beerTally() {
    return recorder_.tally();
}

}  // namespace tovlets::ui
