// SPDX-License-Identifier: GPL-3.0-or-later
// The texts of the table that the model does not hold word for word: the
// seats' default names, the status line, the message boxes, the totals as
// shown, and what a screen reader hears of each disk and seat. The rules name
// what happened; these functions word it in the player's language. Plain
// functions of the table, so that they can be read and tested apart from the
// widgets.
#pragma once

#include <QLocale>
#include <QString>
#include <functional>

#include "game/odds.h"
#include "game/platform.h"
#include "game/table.h"
#include "words/names.h"

namespace tovlets::ui {

// Whether a text fits where it is shown.
using Fits = std::function<bool(const QString&)>;

// "Dealing...", "It's Ann's turn...", the name isolated. A name too long for
// the 255 characters of the table's texts, or for fits when given, is
// shortened with an ellipsis, so the sentence is always whole.
QString statusText(const Table& table, const Status& status, const Fits& fits = {});

// "Ann your hand is over.\nYou get 12 points.", "Game Over YOU BUY THE BEER !",
// ... with its lines broken by '\n', the name isolated. A name too long for
// the 255 characters of a message is shortened with an ellipsis, so the
// points are always told.
QString messageText(const Table& table, const Message& message);

// "Total : 12", or "Total : " before the first game has been set up.
QString totalText(const Seat& seat);

// "Disk 3, not dealt", "Disk 3, number 4 shown", "Disk 3, number hidden,
// can be flipped" or "Disk 3, number hidden". Any hidden disk takes the first
// flip of a hand.
QString diskName(const Table& table, int position);
// Whether the disk at position may be flipped now: a dealt disk before the
// hand's first flip, a yellow one after it, its number still hidden.
bool canBeFlipped(const Table& table, int position);
// "Yellow disk": the colour the disk is shown in.
QString diskDescription(const Disk& disk);

// A disk's odds as the table shows them, in locale's number format: the
// expected penalty to one decimal ("2.4") and the chance of a clean hand in
// whole percent ("40%").
QString oddsPenaltyText(const DiskOdds& odds, const QLocale& locale);
QString oddsCleanText(const DiskOdds& odds, const QLocale& locale);
// "Disk 3, number hidden, can be flipped, expected penalty 2.4, chance of a
// clean hand 40%": what a screen reader hears of a disk that shows its odds.
QString oddsDiskName(const QString& diskName, const DiskOdds& odds, const QLocale& locale);
// The two on lines of their own, for the disk's tool tip.
QString oddsToolTip(const DiskOdds& odds, const QLocale& locale);

// What the two odds on a disk are, in words of their own that every screen
// showing the odds uses: "expected penalty", "chance of a clean hand".
QString expectedPenaltyWords();
QString cleanHandWords();
// "Above the face: expected penalty. Below it: chance of a clean hand.": the
// legend under the disks while they show their odds.
QString oddsLegend();

// "Ann's scores: 12, 3", or "Ann's scores: none" (the name isolated).
QString scoresName(const Table& table, int seat);
// "Ann's total" (the name isolated).
QString totalDescription(const Table& table, int seat);

}  // namespace tovlets::ui
