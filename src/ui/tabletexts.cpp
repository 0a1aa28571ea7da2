/*
 * Puts the state of disks and seats into translated sentences, reading only the arguments and
 * keeping nothing between calls.
 */
#include "tabletexts.h"

#include <QCoreApplication>
#include <QStringList>

namespace tovlets::ui {

namespace {

// Free functions have no tr() of their own, so the context is named by hand. The lookup finds only
// entries filed under that exact name; without a match the source text comes back.
QString tr(const char* text) {
    return QCoreApplication::translate("tovlets::ui::TableView", text);
}

QString colourName(DiskState state) {
    switch (state) {
        case DiskState::Undealt:
            return tr("Olive");
        case DiskState::Dealt:
            return tr("Green");
        case DiskState::Eligible:
            return tr("Yellow");
        case DiskState::Ineligible:
            return tr("Gray");
        case DiskState::Missed:
            return tr("Red");
    }
    return {};
}

}  // namespace

QString totalText(const Seat& seat) {
    return seat.total ? tr("Total : %1").arg(*seat.total) : tr("Total : ");
}

QString diskName(const Table& table, int position, bool firstFlip) {
    const Disk& d = table.disk(position);
    // Tested before revealed, so an undealt disk never gives its number away.
    if (d.state == DiskState::Undealt) return tr("Disk %1, not dealt").arg(position);
    if (d.revealed) return tr("Disk %1, number %2 shown").arg(position).arg(d.value);
    // A Dealt disk counts only while firstFlip is true, an Eligible one at any time.
    const bool eligible =
        d.state == DiskState::Eligible || (d.state == DiskState::Dealt && firstFlip);
    return eligible ? tr("Disk %1, number hidden, can be flipped").arg(position)
                    : tr("Disk %1, number hidden").arg(position);
}

QString diskDescription(const Disk& disk) {
    return tr("%1 disk").arg(colourName(disk.state));
}

QString scoresName(const Seat& seat) {
    QStringList scores;
    for (const int score : seat.scores) scores << QString::number(score);
    // Both texts go in with one arg() call, so a "%2" inside a player's name is not taken for the
    // scores' place.
    return tr("%1's scores: %2")
        .arg(QString::fromStdString(seat.name), scores.isEmpty() ? tr("none") : scores.join(u", "));
}

QString totalDescription(const Seat& seat) {
    return tr("%1's total").arg(QString::fromStdString(seat.name));
}

}  // namespace tovlets::ui
