// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/resumebox.h"

#include <QPushButton>

#include <QStringList>
#include <numeric>

#include "desktop/language.h"
#include "windows/messagebox.h"
#include "words/names.h"

namespace tovlets::ui {

QString ResumeBox::leftOn(const QDateTime& savedAt) {
    // The date and the time are both taken from this one conversion, so they name the same local
    // moment even when savedAt is kept in UTC.
    const QDateTime local = savedAt.toLocalTime();
    // In the window's language, whatever the desktop's locale.
    const QLocale locale = languageLocale();
    return locale.toString(local.date(), QLocale::LongFormat) + QLatin1Char(' ') +
           locale.toString(local.time(), QLocale::ShortFormat);
}

QString ResumeBox::whichGame(const GameSnapshot& game) {
    // Enough of a name to know whose it is; the table shows it whole.
    constexpr int kNameShown = 40;
    const QLocale numbers = languageLocale();
    QStringList seats;
    // The humans first, in their order, then the computer.
    for (const int seat : {1, 2, 3, 4, 5, 0}) {
        const SavedSeat& saved = game.seats.at(static_cast<std::size_t>(seat));
        if (!saved.shown) continue;
        QString name;
        // An unnamed seat 0 takes the translated phrase as it is; one with a name of its own is
        // clipped and isolated like the others.
        if (seat == 0 && !saved.named) {
            name = tr("the computer");
        } else {
            name = saved.named ? QString::fromStdString(saved.name) : defaultSeatName(seat);
            const std::string whole = name.toStdString();
            // A name of exactly 40 characters stays whole; from 41 on it is clipped to 39, so that
            // the ellipsis still fits within the 40.
            if (characterCount(whole) > kNameShown) {
                name = QString::fromStdString(clipText(whole, kNameShown - 1)) + QChar(0x2026);
            }
            name = isolated(name);
        }
        // A stored total wins over the scores. Without one, scores of 5, 0 and 7 give 12, and no
        // scores at all give 0.
        const int total =
            saved.total.value_or(std::accumulate(saved.scores.begin(), saved.scores.end(), 0));
        // Name and total go in by a single arg call, so a name that itself contains %2 is not
        // taken for a placeholder.
        seats << tr("%1 %2", "a seat's name and its total").arg(name, numbers.toString(total));
    }
    return tr("%1, to %2", "the seats with their totals, then the limit played to")
        .arg(seats.join(QStringLiteral(", ")), numbers.toString(game.playTo));
}

QString ResumeBox::question(const QDateTime& savedAt, const GameSnapshot& game) {
    return tr("Continue the game you left on %1 (%2)?").arg(leftOn(savedAt), whichGame(game));
}

bool ResumeBox::askToContinue(const QDateTime& savedAt, const GameSnapshot& game) {
    ScreenCentredMessageBox box(QMessageBox::Question, tr("Tovlets for Windows"));
    box.setObjectName(QStringLiteral("resumeQuestion"));
    // Players' names are part of the question; as plain text, one holding markup is shown as it
    // was typed.
    box.setTextFormat(Qt::PlainText);
    box.showText(question(savedAt, game));
    QPushButton* yes = box.addButton(tr("&Yes"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(tr("&No"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    // Leaving the box with Escape counts as No, so askToContinue returns true only for a press of
    // Yes.
    box.setEscapeButton(no);
    box.keepTitleVisible();
    box.exec();
    return box.clickedButton() == yes;
}

}  // namespace tovlets::ui
