// SPDX-License-Identifier: GPL-3.0-or-later
#include "words/tabletexts.h"

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>
#include <string>

namespace tovlets::ui {

namespace {

// The context the translators find these texts under.
class TableTexts {
    // The macro gives the class a static tr() without making it a QObject. The context written
    // here is part of the lookup for each text: if it stops matching the translation files, tr()
    // falls back to the English source text.
    Q_DECLARE_TR_FUNCTIONS(tovlets::ui::TableTexts)
};

// The window's sentences are cut as the table cuts its names.
int characters(const QString& text) {
    // toStdString() encodes as UTF-8, so the length comes from characterCount rather than from
    // QString::size(), which counts UTF-16 units.
    return characterCount(text.toStdString());
}
QString firstCharacters(const QString& text, int n) {
    return QString::fromStdString(clipText(text.toStdString(), n));
}

// The sentence with the name in it, isolated, the name shortened with an
// ellipsis until the sentence has at most kTextLimit characters (the
// isolate's invisible marks aside) and fits.
QString withName(const QString& sentence, const QString& name, const Fits& fits) {
    // The ellipsis is added only when something is cut off, so a cut name takes keep + 1
    // characters and an uncut one exactly its own length.
    auto shown = [&](int keep) {
        return keep < characters(name) ? firstCharacters(name, keep) + QChar(0x2026) : name;
    };
    auto text = [&](int keep) { return sentence.arg(isolated(shown(keep))); };
    // The limit is measured without the isolating marks, but fits gets the sentence with them, as
    // it will be shown. An empty fits leaves the limit alone to decide.
    auto good = [&](int keep) {
        return characters(sentence.arg(shown(keep))) <= kTextLimit && (!fits || fits(text(keep)));
    };
    const int whole = characters(name);
    if (good(whole)) return text(whole);
    // The longest beginning that is good, found by halving.
    int low = 0;
    // The whole name has just failed, so the search starts one below it. With a limit of 255,
    // "It's %1's turn..." uses 15 characters itself; a name of 300 then ends at keep = 239, since
    // 15 + 239 + 1 for the ellipsis is 255. Halving relies on a shorter beginning fitting wherever
    // a longer one does.
    int high = whole - 1;
    while (low < high) {
        // Rounding up is what ends the loop: with low 0 and high 1, rounding down would give mid
        // 0, and low = mid would change nothing.
        const int mid = (low + high + 1) / 2;
        if (good(mid)) {
            low = mid;
        } else {
            high = mid - 1;
        }
    }
    // A keep of 0 is returned untested, so when nothing fits the result is still a sentence, with
    // the ellipsis alone for the name. An empty name goes in as it is.
    return text(low);
}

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

// Only the turn sentence with a name in it is measured against fits; the fixed texts are returned
// whole.
QString statusText(const Table& table, const Status& status, const Fits& fits) {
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
            return withName(TableTexts::tr("It's %1's turn..."), toldSeatName(table, status.seat),
                            fits);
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
            if (message.seat == 0) {
                return TableTexts::tr("My hand is over. \nI got %n points.", nullptr,
                                      message.points);
            }
            // tr() puts the points in for %n and picks the plural form first, leaving %1 for
            // withName. The figure is therefore already counted in the limit, and only the name
            // gives way.
            return withName(TableTexts::tr("%1 your hand is over. \nYou get %n points.", nullptr,
                                           message.points),
                            toldSeatName(table, message.seat), {});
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
    // The test is whether a total is set, not whether it is nonzero: a total of 0 reads "Total :
    // 0".
    return seat.total ? TableTexts::tr("Total : %1").arg(*seat.total) : TableTexts::tr("Total : ");
}

QString diskName(const Table& table, int position) {
    const Disk& d = table.disk(position);
    // Undealt is tested before revealed, so an undealt disk never has its number told, whatever
    // its revealed flag holds.
    if (d.state == DiskState::Undealt) return TableTexts::tr("Disk %1, not dealt").arg(position);
    if (d.revealed) {
        return TableTexts::tr("Disk %1, number %2 shown").arg(position).arg(d.value);
    }
    return canBeFlipped(table, position)
               ? TableTexts::tr("Disk %1, number hidden, can be flipped").arg(position)
               : TableTexts::tr("Disk %1, number hidden").arg(position);
}

bool canBeFlipped(const Table& table, int position) {
    const Disk& d = table.disk(position);
    if (d.revealed) return false;
    // An eligible disk qualifies whatever firstFlip() says; a dealt one only while the first flip
    // is still to come. The other states never do.
    return d.state == DiskState::Eligible || (d.state == DiskState::Dealt && table.firstFlip());
}

QString diskDescription(const Disk& disk) {
    return TableTexts::tr("%1 disk").arg(colourName(disk.state));
}

QString oddsPenaltyText(const DiskOdds& odds, const QLocale& locale) {
    return locale.toString(odds.penalty.value(), 'f', 1);
}

QString oddsCleanText(const DiskOdds& odds, const QLocale& locale) {
    // Where the sign goes, and whether a space comes before it, is the language's.
    return TableTexts::tr("%1%").arg(locale.toString(odds.clean.value() * 100, 'f', 0));
}

QString oddsDiskName(const QString& diskName, const DiskOdds& odds, const QLocale& locale) {
    // Passing the three texts to one arg() call fills all the places in a single pass, so a
    // percent sign inside one of them is not taken for a place marker.
    return TableTexts::tr("%1, expected penalty %2, chance of a clean hand %3")
        .arg(diskName, oddsPenaltyText(odds, locale), oddsCleanText(odds, locale));
}

QString oddsToolTip(const DiskOdds& odds, const QLocale& locale) {
    return TableTexts::tr("Expected penalty: %1\nChance of a clean hand: %2")
        .arg(oddsPenaltyText(odds, locale), oddsCleanText(odds, locale));
}

QString expectedPenaltyWords() {
    // oddsLegend takes its words from here, but oddsDiskName and oddsToolTip have them inside
    // their own sentences, so a new wording has to be made there as well.
    return TableTexts::tr("expected penalty");
}

QString cleanHandWords() {
    return TableTexts::tr("chance of a clean hand");
}

QString oddsLegend() {
    // The second argument tells translators what the text is and is also part of the lookup, so
    // changing it separates the text from its translations.
    return TableTexts::tr("Above the face: %1. Below it: %2.",
                          "the legend of the two figures on a disk")
        .arg(expectedPenaltyWords(), cleanHandWords());
}

QString scoresName(const Table& table, int seat) {
    QStringList scores;
    for (const int score : table.seat(seat).scores) scores << QString::number(score);
    // The name and the scores go in together: with two chained arg() calls, a name containing "%2"
    // would have the scores put inside it.
    return TableTexts::tr("%1's scores: %2")
        .arg(isolated(seatName(table, seat)),
             scores.isEmpty() ? TableTexts::tr("none") : scores.join(u", "));
}

QString totalDescription(const Table& table, int seat) {
    return TableTexts::tr("%1's total").arg(isolated(seatName(table, seat)));
}

}  // namespace tovlets::ui
