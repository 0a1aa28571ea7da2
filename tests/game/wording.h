// SPDX-License-Identifier: GPL-3.0-or-later
// The rules' statuses and messages in the words the English window shows, so
// that the tests' logs read as a player reads the game. The window words them
// itself, in the player's language; these words are the tests' own.
#pragma once

#include <string>

#include "game/platform.h"
#include "game/table.h"

namespace tovlets::script {

inline std::string seatWords(const Seat& seat, int index) {
    if (seat.named) return seat.name;
    return index == 0 ? "Computer" : "Player " + std::to_string(index);
}
inline std::string seatWords(const Table& table, int seat) {
    return seatWords(table.seat(seat), seat);
}
// As the sentences about its turn and hand tell it (Table::toldName).
inline std::string toldWords(const Table& table, int seat) {
    const HandSeat told = table.toldName(seat);
    if (told.named) return told.name;
    return seat == 0 ? "Computer" : "Player " + std::to_string(seat);
}

inline std::string statusWords(const Table& table, const Status& status) {
    switch (status.kind) {
        case StatusKind::GameOver:
            return "Game Over";
        case StatusKind::Randomizing:
            return "Randomizing";
        case StatusKind::Dealing:
            return "Dealing...";
        case StatusKind::Turn:
            return "It's " + toldWords(table, status.seat) + "'s turn...";
        case StatusKind::Computing:
            return "Computing...";
        case StatusKind::Guessing:
            return "Guessing...";
        case StatusKind::Sleeping:
            return "Sleeping...";
        case StatusKind::Flipping:
            return "Flipping...";
    }
    return "?";
}

inline std::string messageWords(const Table& table, const Message& message) {
    const std::string n = std::to_string(message.points);
    switch (message.subject) {
        case Message::Subject::HandOver:
            return message.seat == 0 ? "My hand is over. \rI got " + n + " points."
                                     : toldWords(table, message.seat) +
                                           " your hand is over. \rYou get " + n + " points.";
        case Message::Subject::GameOver:
            return "Game Over YOU BUY THE BEER !";
        case Message::Subject::PlayToMissing:
            return "Specify the play to value first.";
        case Message::Subject::NoTakers:
            return "No Takers... Computer plays alone !";
    }
    return "?";
}

}  // namespace tovlets::script
