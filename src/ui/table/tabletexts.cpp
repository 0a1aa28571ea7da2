// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/tabletexts.h"

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>
#include <string>

namespace tovlets::ui {

namespace {

// The context the translators find these texts under.
class TableTexts {
    Q_DECLARE_TR_FUNCTIONS(tovlets::ui::TableTexts)
};

// The window's sentences are cut as the table cuts its names.
int characters(const QString& text) {
    // Counting and cutting must go by the same rule, since messageText() subtracts one count from
    // another to find where to cut.
    return characterCount(text.toStdString());
}
QString firstCharacters(const QString& text, int n) {
    return QString::fromStdString(clipText(text.toStdString(), n));
}

// The words describe the disk's state as a colour for diskDescription(); a value outside the
// enumeration gives an empty text.
QString colourName(DiskState state) {
    switch (state) {
        case DiskState::Undealt:
            return TableTexts::tr("Olive");
        case DiskState::Dealt:
            return TableTexts::tr("Green");
        case DiskState::Eligible:
            return TableTexts::tr("Yellow");
        case DiskState::Ineligible:
            return TableTexts::tr("Gray");
        case DiskState::Missed:
            return TableTexts::tr("Red");
    }
    return {};
}

}  // namespace

// A name given to the seat wins, also for seat 0. Without one, seat 0 is the computer and seat 3
// is "Player 3".
QString seatName(const Table& table, int seat) {
    const Seat& s = table.seat(seat);
    if (s.named) return QString::fromStdString(s.name);
    return seat == 0 ? TableTexts::tr("Computer") : TableTexts::tr("Player %1").arg(seat);
}

QString statusText(const Table& table, const Status& status) {
    switch (status.kind) {
        case StatusKind::GameOver:
            return TableTexts::tr("Game Over");
        case StatusKind::Randomizing:
            return TableTexts::tr("Randomizing");
        case StatusKind::Dealing:
            return TableTexts::tr("Dealing...");
        case StatusKind::Turn:
            // The computer's turn is a sentence of its own: a language may
            // word a name and the computer differently ("À l'ordinateur").
            if (status.seat == 0 && !table.seat(0).named) {
                return TableTexts::tr("It's Computer's turn...");
            }
            // The limit holds for the finished sentence, so a long name costs the sentence its
            // end. messageText() shortens the name instead.
            return firstCharacters(
                TableTexts::tr("It's %1's turn...").arg(seatName(table, status.seat)), kTextLimit);
        case StatusKind::Computing:
            return TableTexts::tr("Computing...");
        case StatusKind::Guessing:
            return TableTexts::tr("Guessing...");
        case StatusKind::Sleeping:
            return TableTexts::tr("Sleeping...");
        case StatusKind::Flipping:
            return TableTexts::tr("Flipping...");
    }
    return {};
}

QString messageText(const Table& table, const Message& message) {
    switch (message.subject) {
        case Message::Subject::HandOver: {
            // The computer speaks of its own hand in the first person, even when seat 0 has been
            // given a name.
            if (message.seat == 0) {
                return TableTexts::tr("My hand is over. \nI got %n points.", nullptr,
                                      message.points);
            }
            // tr() fills in %n and picks the plural form for the points, but leaves %1 open, so
            // that the sentence can be measured with the name before the final text is made.
            const QString sentence = TableTexts::tr("%1 your hand is over. \nYou get %n points.",
                                                    nullptr, message.points);
            QString name = seatName(table, message.seat);
            const int over = characters(sentence.arg(name)) - kTextLimit;
            if (over > 0) {
                // One character more than the excess goes, to make room for the ellipsis. If the
                // sentence is 5 over and the name has 20 characters, 14 stay and the ellipsis
                // makes 15, which fits exactly. This counts on the name standing once in the
                // sentence.
                name = firstCharacters(name, characters(name) - over - 1) + QChar(0x2026);
            }
            return sentence.arg(name);
        }
        case Message::Subject::GameOver:
            return TableTexts::tr("Game Over YOU BUY THE BEER !");
        case Message::Subject::PlayToMissing:
            return TableTexts::tr("Specify the play to value first.");
        case Message::Subject::NoTakers:
            return TableTexts::tr("No Takers... Computer plays alone !");
    }
    return {};
}

QString totalText(const Seat& seat) {
    // A seat without a total shows the label alone; a total of 0 is still a total and is shown.
    return seat.total ? TableTexts::tr("Total : %1").arg(*seat.total) : TableTexts::tr("Total : ");
}

QString diskName(const Table& table, int position) {
    const Disk& d = table.disk(position);
    // Tested before the number, so an undealt disk never has its value read out.
    if (d.state == DiskState::Undealt) return TableTexts::tr("Disk %1, not dealt").arg(position);
    if (d.revealed) {
        return TableTexts::tr("Disk %1, number %2 shown").arg(position).arg(d.value);
    }
    // While firstFlip() holds, disks that are only dealt are announced as ones that can be flipped
    // too; otherwise only the Eligible state counts.
    const bool eligible =
        d.state == DiskState::Eligible || (d.state == DiskState::Dealt && table.firstFlip());
    return eligible ? TableTexts::tr("Disk %1, number hidden, can be flipped").arg(position)
                    : TableTexts::tr("Disk %1, number hidden").arg(position);
}

QString diskDescription(const Disk& disk) {
    return TableTexts::tr("%1 disk").arg(colourName(disk.state));
}

// One decimal, with the locale's own decimal sign: 2.5 reads "2.5" in English and "2,5" in German.
QString oddsPenaltyText(const DiskOdds& odds, const QLocale& locale) {
    return locale.toString(odds.penalty.value(), 'f', 1);
}

// The chance is held as a fraction and shown as a whole percentage: 0.25 becomes "25%".
QString oddsCleanText(const DiskOdds& odds, const QLocale& locale) {
    // Where the sign goes, and whether a space comes before it, is the language's.
    return TableTexts::tr("%1%").arg(locale.toString(odds.clean.value() * 100, 'f', 0));
}

QString oddsDiskName(const QString& diskName, const DiskOdds& odds, const QLocale& locale) {
    // The three texts go in with one arg() call, which replaces the markers in a single pass. The
    // chance brings a percent sign of its own, and chained calls would search the inserted texts
    // for markers again.
    return TableTexts::tr("%1, expected penalty %2, chance of a clean hand %3")
        .arg(diskName, oddsPenaltyText(odds, locale), oddsCleanText(odds, locale));
}

QString oddsToolTip(const DiskOdds& odds, const QLocale& locale) {
    return TableTexts::tr("Expected penalty: %1\nChance of a clean hand: %2")
        .arg(oddsPenaltyText(odds, locale), oddsCleanText(odds, locale));
}

// Scores are listed in their stored order, as in "3, 10", and a seat with no scores yet reads
// "none". The name and the list go in together, so a player's name that contains "%2" stays as
// typed.
QString scoresName(const Table& table, int seat) {
    QStringList scores;
    for (const int score : table.seat(seat).scores) scores << QString::number(score);
    return TableTexts::tr("%1's scores: %2")
        .arg(seatName(table, seat), scores.isEmpty() ? TableTexts::tr("none") : scores.join(u", "));
}

QString totalDescription(const Table& table, int seat) {
    return TableTexts::tr("%1's total").arg(seatName(table, seat));
}

}  // namespace tovlets::ui
