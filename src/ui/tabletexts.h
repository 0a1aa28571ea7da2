// The texts of the table that the model does not hold word for word: the
// totals as shown, and what a screen reader hears of each disk and seat.
// Plain functions of the table, so that they can be read and tested apart
// from the widgets.
#pragma once

#include <QString>

#include "table.h"

namespace tovlets::ui {

// "Total : 12", or "Total : " before the first game has been set up.
QString totalText(const Seat& seat);

// "Disk 3, not dealt", "Disk 3, number 4 shown", "Disk 3, number hidden,
// can be flipped" or "Disk 3, number hidden". Any hidden disk takes the first
// flip of a hand, which the game knows and the table does not.
QString diskName(const Table& table, int position, bool firstFlip);
// "Yellow disk": the colour the disk is shown in.
QString diskDescription(const Disk& disk);

// "Ann's scores: 12, 3", or "Ann's scores: none".
QString scoresName(const Seat& seat);
// "Ann's total".
QString totalDescription(const Seat& seat);

}  // namespace tovlets::ui
