// SPDX-License-Identifier: GPL-3.0-or-later
#include "kept/tallyrecorder.h"

#include <QGuiApplication>
#include <QWindow>

#include "kept/beertally.h"

namespace tovlets::ui {

TallyRecorder::TallyRecorder(const Table& table, std::function<QString(int)> seatName,
                             std::function<bool()> atRest, QObject* parent)
    : QObject(parent),
      table_(table),
      seatName_(std::move(seatName)),
      atRest_(std::move(atRest)),
      later_(this, [this] { write(); }) {
    // A box that closes gives the focus back: the table may be at rest now.
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this] {
        if (!problems_.isEmpty()) tellIfAtRest();
    });
}

TallyRecorder::~TallyRecorder() = default;

BeerTally& TallyRecorder::tally() {
    if (tally_ == nullptr) {
        tally_ = new BeerTally(this);
        // Never written in the middle of the end of a hand. What else is
        // recorded (a reset from its window) waits for the loop alike.
        tally_->setWritesLater(true);
        connect(tally_, &BeerTally::changed, this, [this] { later_.post(); });
        connect(tally_, &BeerTally::problem, this, &TallyRecorder::problem);
    }
    return *tally_;
}

// The computer under its own key, whatever the language: a player may be
// called "Computer" too.
QString TallyRecorder::keptName(int seat) const {
    return seat == 0 && !table_.seat(0).named ? BeerTally::computerKey() : seatName_(seat);
}

void TallyRecorder::handEnded(int seat, int points) {
    tally().recordHand(keptName(seat), points);
}

void TallyRecorder::gameEnded(int losingSeat) {
    // The game's players are the seats that played a hand of it, under the
    // names their headers show.
    QStringList players;
    for (int seat = 0; seat < Table::kSeats; ++seat) {
        if (!table_.seat(seat).scores.empty()) players << keptName(seat);
    }
    tally().recordGame(players, keptName(losingSeat));
    lastLosingSeat_ = losingSeat;
}

void TallyRecorder::flush() {
    later_.flush();
}

void TallyRecorder::write() {
    // From the main loop after the rules' step, or before a box they wait
    // on: what the write has to tell is looked at once the rules rest.
    writing_ = true;
    tally().flush();
    writing_ = false;
    tellNowIfAtRest();
}

void TallyRecorder::rulesReturned() {
    if (!problems_.isEmpty()) tellIfAtRest();
}

void TallyRecorder::problem(const QString& text) {
    problems_ << text;
    if (!writing_) tellIfAtRest();
}

void TallyRecorder::tellIfAtRest() {
    // Looked at again from the main loop, after what the rules posted:
    // the next deal runs first.
    if (tellQueued_) return;
    tellQueued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            tellQueued_ = false;
            tellNowIfAtRest();
        },
        Qt::QueuedConnection);
}

void TallyRecorder::tellNowIfAtRest() {
    // Not yet: the rules' return, or a box's closing, asks again.
    if (problems_.isEmpty() || !atRest_()) return;
    const QString text = problems_.join(QStringLiteral("\n\n"));
    problems_.clear();
    emit tell(text);
}

}  // namespace tovlets::ui
