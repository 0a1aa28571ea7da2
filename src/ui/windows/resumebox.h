// SPDX-License-Identifier: GPL-3.0-or-later
// The question of the start, before the table shows: whether to continue
// the game the last run left.
#pragma once

#include <QCoreApplication>
#include <QDateTime>
#include <QString>

namespace tovlets::ui {

class ResumeBox {
    Q_DECLARE_TR_FUNCTIONS(tovlets::ui::ResumeBox)

public:
    // "Continue the game you left on <date and time>?": true for Yes.
    static bool askToContinue(const QDateTime& savedAt);
    // When the game was left, in the player's language and local time.
    static QString leftOn(const QDateTime& savedAt);
};

}  // namespace tovlets::ui
