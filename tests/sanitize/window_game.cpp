// SPDX-License-Identifier: GPL-3.0-or-later
// A whole scripted session of the program's window, start to Quit, for the
// memory checkers: the play-to limit typed, a human named in the players
// dialog, a game against the computer played to its end by keys and clicks,
// a second game of the computer alone after the names are cleared, the About
// box and the rules window, and Quit. Every box is answered as a player
// would, by the window tests' own hand. It runs the program's own main loop
// and ends with its exit code.
#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <optional>

#include "uitest.h"

using namespace tovlets;
using namespace tovlets::uitest;

namespace {

// Generous: under valgrind every step is many times slower.
const int kSessionWait = qEnvironmentVariableIntValue("TOVLETS_WAIT") > 0
                             ? qEnvironmentVariableIntValue("TOVLETS_WAIT")
                             : 600000;

int failures = 0;

void check(bool ok, const char* what) {
    if (qEnvironmentVariableIsSet("TOVLETS_TRACE"))
        std::fprintf(stderr, "window game: %s %s\n", ok ? "ok" : "FAILED", what);
    if (ok) return;
    ++failures;
    std::fprintf(stderr, "window game: %s\n", what);
}

class Session {
public:
    explicit Session(Fixture& fx) : fx_(fx) {}

    void run() {
        check(QTest::qWaitForWindowExposed(&fx_.mainWindow()), "the window is shown");

        fx_.typePlayTo(QStringLiteral("9"));
        fx_.nameHumans({QStringLiteral("Ann"), QString(), QString(), QString(), QString()});
        check(fx_.table().seat(1).name == "Ann", "Ann is named");
        playHumanGame();

        // No names: the computer plays alone.
        fx_.nameHumans({QString(), QString(), QString(), QString(), QString()});
        check(gameOvers() == 1 &&
                  fx_.answer.count(QStringLiteral("No Takers... Computer plays alone !")) == 1,
              "no takers");
        fx_.typePlayTo(QStringLiteral("5"));
        // With no name, Play asks for the players again; they stay empty.
        fx_.answer.then(fillPlayers({QString(), QString(), QString(), QString(), QString()}));
        fx_.click(fx_.playButton());
        check(QTest::qWaitFor([this] { return gameOvers() == 2 && idle(); }, kSessionWait),
              "the computer alone finishes");

        fx_.answer.then([](QWidget* w) {
            if (auto* dialog = qobject_cast<QDialog*>(w)) dialog->reject();  // the About box
        });
        fx_.action(QStringLiteral("aboutAction"))->trigger();
        fx_.action(QStringLiteral("rulesAction"))->trigger();
        QTest::qWait(50);
        checkTotals();
        check(fx_.answer.unexpected() == 0, "every box was one the session expected");
        fx_.click(fx_.quitButton());  // ends the main loop with exit code 0
    }

private:
    int gameOvers() const { return fx_.answer.count(kGameOver); }
    int handEnds() const {
        int n = 0;
        for (const SeenBox& box : fx_.answer.seen()) {
            n += box.text.contains(QStringLiteral("hand is over")) ? 1 : 0;
        }
        return n;
    }
    bool idle() {
        return !fx_.game().stepRunning() && QApplication::activeModalWidget() == nullptr;
    }

    // Ann against the computer: the Play button, then her flips by key and
    // by clicks on the disks until the game is over.
    void playHumanGame() {
        fx_.click(fx_.playButton());
        int flips = 0;
        while (gameOvers() == 0) {
            check(QTest::qWaitFor(
                      [this] { return gameOvers() > 0 || (idle() && annMayFlip().has_value()); },
                      kSessionWait),
                  "Ann's turn comes");
            if (gameOvers() > 0 || failures > 0 || flips > 400) break;
            const int p = *annMayFlip();
            const int ends = handEnds();
            fx_.flip(p, flips++ % 2 == 0 ? Fixture::Route::Key : Fixture::Route::Disk);
            // Taken: its number is shown, or it ended the hand and the next was dealt.
            check(fx_.revealed(p) || handEnds() > ends, "Ann's flip is taken");
        }
        check(QTest::qWaitFor([this] { return idle() && fx_.game().currentSeat == -1; },
                              kSessionWait),
              "the implosion ends");
    }

    std::optional<int> annMayFlip() {
        if (fx_.game().currentSeat != 1) return std::nullopt;
        return fx_.eligible();
    }

    void checkTotals() {
        for (int seat = 0; seat < Table::kSeats; ++seat) {
            int sum = 0;
            for (const int score : fx_.table().seat(seat).scores) sum += score;
            check(fx_.table().seat(seat).scores.empty() || fx_.table().seat(seat).total == sum,
                  "each total is the sum of its scores");
        }
    }

    Fixture& fx_;
};

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::setUpApplication();
    int code = 1;
    {
        Fixture fx;
        Session session(fx);
        QTimer::singleShot(0, [&session] { session.run(); });
        code = QApplication::exec();
    }
    check(code == 0, "the program ends with exit code 0");
    return failures == 0 ? code : 1;
}
