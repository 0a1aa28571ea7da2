// SPDX-License-Identifier: GPL-3.0-or-later
// What the beer tally hears of the table: the end of every hand and of every
// game, recorded under the seats' names. What the tally has to tell the
// player (a file set aside, a folder it cannot write) is handed on once the
// table is at rest, never from inside a deal, a hand or another box.
#pragma once

#include <QObject>
#include <QStringList>
#include <functional>

#include "game/table.h"
#include "kept/keptfile.h"

namespace tovlets::ui {

class BeerTally;

class TallyRecorder : public QObject {
    Q_OBJECT

public:
    // seatName: the name a seat's header shows; atRest: whether the table
    // waits for the player now, with no box open, asked whenever there is
    // something to tell.
    TallyRecorder(const Table& table, std::function<QString(int seat)> seatName,
                  std::function<bool()> atRest, QObject* parent = nullptr);
    ~TallyRecorder() override;

    // Made at its first use: nothing of it is read before a hand ends or its
    // window opens.
    BeerTally& tally();

    // Recorded at once, written as every kept file the rules change is.
    void handEnded(int seat, int points);
    void gameEnded(int losingSeat);
    // Writes at once what waits to be written.
    void flush();
    // The seat that lost the last game that reached game over in this run;
    // -1 before the first.
    int lastLosingSeat() const { return lastLosingSeat_; }
    // The rules have returned to the main loop: the moment to tell what
    // waits, if the table is at rest.
    void rulesReturned();

signals:
    // The tally's problems since the last time, in one text, at rest.
    void tell(const QString& text);

private:
    QString keptName(int seat) const;
    void problem(const QString& text);
    void tellIfAtRest();
    void tellNowIfAtRest();
    void write();

    const Table& table_;
    std::function<QString(int)> seatName_;
    std::function<bool()> atRest_;
    BeerTally* tally_ = nullptr;
    QStringList problems_;
    bool tellQueued_ = false;
    keptfile::LaterWrite later_;
    bool writing_ = false;
    int lastLosingSeat_ = -1;
};

}  // namespace tovlets::ui
