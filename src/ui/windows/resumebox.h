// SPDX-License-Identifier: GPL-3.0-or-later
// The question of the start, before the table shows: whether to continue
// the game the last run left.
#pragma once

#include <QCoreApplication>
#include <QDateTime>
#include <QString>

#include "game/snapshot.h"

namespace tovlets::ui {

class ResumeBox {
    Q_DECLARE_TR_FUNCTIONS(tovlets::ui::ResumeBox)

public:
    // "Continue the game you left on <date and time> (Ann 12, Bob 7, the
    // computer 9, to 25)?": true for Yes.
    static bool askToContinue(const QDateTime& savedAt, const GameSnapshot& game);
    static QString question(const QDateTime& savedAt, const GameSnapshot& game);
    // "Ann 12, Bob 7, the computer 9, to 25": the seats on the table with
    // their totals, then the limit; the names isolated, a long one shortened.
    static QString whichGame(const GameSnapshot& game);
    // When the game was left, in the player's language and local time.
    static QString leftOn(const QDateTime& savedAt);
};

}  // namespace tovlets::ui
