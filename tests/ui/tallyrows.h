// SPDX-License-Identifier: GPL-3.0-or-later
// The beer tally's rows as the tests compare them.
#pragma once

#include <QList>
#include <QStringList>

#include "kept/beertally.h"

namespace tovlets::tallytest {

// "name played/lost hands/penalty", one a row, in the tally's order; the
// computer's row as "(computer)".
inline QStringList describe(const QList<ui::BeerTally::Row>& rows) {
    QStringList lines;
    for (const ui::BeerTally::Row& row : rows) {
        lines << QStringLiteral("%1 %2/%3 %4/%5")
                     .arg(row.isComputer() ? QStringLiteral("(computer)") : row.name)
                     .arg(row.gamesPlayed)
                     .arg(row.gamesLost)
                     .arg(row.handsPlayed)
                     .arg(row.penaltyPoints);
    }
    return lines;
}

}  // namespace tovlets::tallytest
