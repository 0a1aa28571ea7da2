// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop side of the phones' end-to-end test: the whole program on the
// offscreen platform, with Ann and Bob named, a small limit, the computer
// playing and the odds shown. It invites the phones and writes the invitation's address on its
// standard output (a pipe to the test, never a file), starts the game once
// two phones hold Ann's and Bob's seats, leaves every flip and every box to
// the phones, and at the game's end writes one line of JSON with the table
// and the beer tally as the desktop has them. A line "close" on its standard
// input closes the invitation window (answered "closed"); it quits when its
// standard input ends.
#include <unistd.h>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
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

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[64];
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got <= 0) {
            window.quit();
            return;
        }
        if (QByteArray(buffer, static_cast<int>(got)).contains("close")) {
            window.invitationWindow()->hide();
            say("closed");
        }
    });
    return QApplication::exec();
}
