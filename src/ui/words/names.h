// SPDX-License-Identifier: GPL-3.0-or-later
// The seats' names as every window shows them: the default names in the
// player's language, and a typed name kept inside an isolate of its own so
// that it can never reorder the words around it.
#pragma once

#include <QString>

#include "game/table.h"

namespace tovlets::ui {

// The typed name, or "Computer" and "Player 2" for a seat never named.
QString seatName(const Table& table, int seat);
// The name the sentences about seat's turn and hand use (Table::toldName).
QString toldSeatName(const Table& table, int seat);
// "Computer", in the player's language.
QString computerName();
// A seat's name until it is named: "Computer", "Player 2".
QString defaultSeatName(int seat);

// A name as a sentence shows it: inside a first-strong isolate (FSI ... PDI),
// so that right-to-left letters or direction marks in it keep to the name
// and the words around it stay in their order. Isolates the name opens or
// closes itself are matched, so none reaches past it.
QString isolated(const QString& name);

}  // namespace tovlets::ui
