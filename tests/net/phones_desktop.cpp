// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop side of the phones' end-to-end test: the whole program on the
// offscreen platform, with Ann and Bob named, a small limit, the computer
// playing and the odds shown. It invites the phones and writes the invitation's address on its
// standard output (a pipe to the test, never a file), starts the game once
// two phones hold Ann's and Bob's seats, leaves every flip and every box to
// the phones, and at the game's end writes one line of JSON with the table
// and the beer tally as the desktop has them. Lines on its standard input
// act at the desktop: "close" closes the invitation window (answered
// "closed"), "rename N NAME" renames seat N in the players dialog (answered
// "renamed" and the invitation window's list of seats), "free N" frees seat
// N in the invitation window (answered "freed"), "seats" asks which seats
// phones hold ("seats" and, for each, N:connected or N:away); it quits when
// its standard input ends.
#include <unistd.h>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTimer>
#include <cstdio>

#include "kept/beertally.h"
#include "net/phones.h"
#include "program.h"
#include "table/playtobox.h"
#include "table/tableview.h"
#include "windows/invitationwindow.h"

using namespace tovlets;
using namespace tovlets::ui;

namespace {

void say(const QByteArray& line) {
    std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

QJsonObject result(Program& program) {
    const Table& table = program.session.table();
    QJsonArray seats;
    for (int seat = 0; seat <= 2; ++seat) {
        QJsonArray scores;
        for (const int score : table.seat(seat).scores) scores.append(score);
        seats.append(
            QJsonObject{{"name", QString::fromStdString(table.seat(seat).name)},
                        {"scores", scores},
                        {"total", table.seat(seat).total.value_or(-1)},
                        {"heldByPhone", program.mainWindow.tableView()->heldByPhone(seat)}});
    }
    QJsonArray tally;
    for (const BeerTally::Row& row : program.session.beerTally().rows()) {
        tally.append(QJsonObject{{"name", row.name},
                                 {"gamesPlayed", row.gamesPlayed},
                                 {"gamesLost", row.gamesLost},
                                 {"handsPlayed", row.handsPlayed},
                                 {"penaltyPoints", row.penaltyPoints}});
    }
    return {{"seats", seats}, {"tally", tally}, {"playTo", program.session.game().playTo}};
}

// The seats the invitation window lists, as it words them.
QByteArray listedSeats(const InvitationWindow& invitation) {
    QStringList listed;
    for (const QLabel* label : invitation.findChildren<QLabel*>())
        if (!label->isHidden() && label->text().contains(QLatin1Char(':'))) listed << label->text();
    return listed.join(QStringLiteral(" | ")).toUtf8();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    setUpApplication();
    Program program;
    MainWindow& window = program.mainWindow;
    window.show();
    Game& game = program.session.game();

    // Ann and Bob, named at the desktop as players name themselves.
    program.playersDialog.nameEdit(1)->setText(QStringLiteral("Ann"));
    program.playersDialog.nameEdit(2)->setText(QStringLiteral("Bob"));
    QTimer::singleShot(0, &program.playersDialog,
                       [&] { program.playersDialog.okButton()->click(); });
    window.changeHumans();
    const int limit = qEnvironmentVariableIntValue("TOVLETS_E2E_PLAY_TO");
    window.tableView()->playToBox()->setValue(limit > 0 ? limit : 13);
    window.playToChanged();
    window.setShowOdds(true);

    window.invitePlayers();
    if (window.invitationWindow() == nullptr) return 2;
    say("address " + window.invitationWindow()->address().toUtf8());

    bool started = false;
    bool told = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        net::Phones* phones = program.session.phones();
        if (!started && phones->seatConnected(1) && phones->seatConnected(2)) {
            started = true;
            window.play();
            return;
        }
        const bool over = started && game.gameOver && game.currentSeat == -1 &&
                          !game.stepRunning() && QApplication::activeModalWidget() == nullptr &&
                          program.session.table().status().kind == StatusKind::GameOver;
        if (over && !told) {
            told = true;
            say("result " + QJsonDocument(result(program)).toJson(QJsonDocument::Compact));
        }
    });
    watch.start(100);

    const auto act = [&](const QByteArray& line) {
        const QList<QByteArray> words = line.trimmed().split(' ');
        net::Phones* phones = program.session.phones();
        if (words.value(0) == "close") {
            window.invitationWindow()->hide();
            say("closed");
        } else if (words.value(0) == "rename" && words.size() >= 3) {
            const int seat = words.value(1).toInt();
            program.playersDialog.nameEdit(seat)->setText(
                QString::fromUtf8(words.mid(2).join(' ')));
            QTimer::singleShot(0, &program.playersDialog,
                               [&] { program.playersDialog.okButton()->click(); });
            window.changeHumans();
            say("renamed " + listedSeats(*window.invitationWindow()));
        } else if (words.value(0) == "free" && words.size() == 2) {
            auto* button = window.invitationWindow()->findChild<QPushButton*>(
                QStringLiteral("freeSeat%1").arg(words.value(1).toInt()));
            if (button != nullptr) button->click();
            say("freed");
        } else if (words.value(0) == "seats") {
            QByteArray held = "seats";
            for (int seat = 1; seat < Table::kSeats; ++seat) {
                if (phones == nullptr || !phones->seatHeld(seat)) continue;
                held += ' ' + QByteArray::number(seat) +
                        (phones->seatConnected(seat) ? ":connected" : ":away");
            }
            say(held);
        }
    };
    QByteArray pending;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[256];
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got <= 0) {
            input.setEnabled(false);
            window.quit();
            return;
        }
        pending.append(buffer, static_cast<int>(got));
        for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
            const QByteArray line = pending.left(end);
            pending.remove(0, end + 1);
            act(line);
        }
    });
    return QApplication::exec();
}
