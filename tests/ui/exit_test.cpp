// SPDX-License-Identifier: GPL-3.0-or-later
// Ending the program: Quit, File Exit, Alt+Q and closing the window each end
// the message loop with exit code 0 at once, also in the middle of the
// computer's hand, and nothing more happens on the table afterwards.
#include "uitest.h"

using namespace tovlets;
using namespace tovlets::uitest;

namespace {
// Once the program has ended its loop, every later modal loop of the process
// returns at once, as it should when the program ends. So each case runs in a
// process of its own (CTest starts one per case).
bool loopEnded = false;

// Runs the program's message loop as start-up does, with the player's
// action queued for when it is running.
int runLoop(const std::function<void()>& action) {
    QTimer::singleShot(0, action);
    const int code = QApplication::exec();
    loopEnded = true;
    return code;
}
}  // namespace

class ExitTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        if (loopEnded) QSKIP("run each case on its own: the program has ended in this process");
    }
    void duringAHumansHand_data();
    void duringAHumansHand();
    void duringTheComputersHand();
};

void ExitTest::duringAHumansHand_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("quit") << "quit";  // the Quit button
    QTest::newRow("exit") << "exit";  // File, Exit
    QTest::newRow("altq") << "altq";
    QTest::newRow("ctrlq") << "ctrlq";  // File, Exit's key
    QTest::newRow("close") << "close";  // the window's frame
}

void ExitTest::duringAHumansHand() {
    QFETCH(QString, how);
    Fixture fx;
    QVERIFY(fx.startHumanGame());
    fx.flip(2, Fixture::Route::Key);
    QCOMPARE(fx.revealedCount(), 1);
    const std::size_t boxes = fx.answer.seen().size();
    const int code = runLoop([&] {
        if (how == QLatin1String("quit")) {
            fx.click(fx.quitButton());
        } else if (how == QLatin1String("exit")) {
            fx.action("exitAction")->trigger();
        } else if (how == QLatin1String("altq")) {
            fx.key(Qt::Key_Q, Qt::AltModifier);
        } else if (how == QLatin1String("ctrlq")) {
            fx.key(Qt::Key_Q, Qt::ControlModifier);
        } else {
            fx.mainWindow().close();
        }
    });
    QCOMPARE(code, 0);
    QVERIFY(fx.mainWindow().quitRequested());
    QCOMPARE(fx.answer.seen().size(), boxes);  // no question asked
    QCOMPARE(fx.revealedCount(), 1);
    QCOMPARE(fx.game().currentSeat, 1);
    // Ending, the table takes no more flips.
    fx.flip(3, Fixture::Route::Key);
    QCOMPARE(fx.revealedCount(), 1);
}

void ExitTest::duringTheComputersHand() {
    // Alt+Q while the computer thinks: its hand stops where it is, no
    // message of its end appears, and no hand is dealt after it.
    Fixture fx;
    fx.nameHumans({QStringLiteral("Ann"), {}, {}, {}, {}});
    int revealedAtQuit = -1;
    std::size_t boxesAtQuit = 0;
    EveryLoopTurn poke([&] {
        if (revealedAtQuit >= 0 || fx.game().currentSeat != 0) return;
        if (fx.status()->text() != QStringLiteral("Guessing...")) return;
        revealedAtQuit = fx.revealedCount();
        boxesAtQuit = fx.answer.seen().size();
        fx.key(Qt::Key_Q, Qt::AltModifier);
    });
    int code = -1;
    for (int attempt = 0; attempt < 20 && revealedAtQuit < 0; ++attempt) {
        poke.start();
        code = runLoop([&] {
            fx.click(fx.playButton());
            // A hand that ended at its opening flip gave no moment to quit;
            // the test leaves this loop itself and plays again.
            if (revealedAtQuit < 0) QCoreApplication::exit(1);
        });
        poke.stop();
    }
    QVERIFY(revealedAtQuit >= 0);
    QCOMPARE(code, 0);
    QVERIFY(fx.mainWindow().quitRequested());
    // The pass in progress writes its last two texts and stops before its flip.
    QCOMPARE(fx.revealedCount(), revealedAtQuit);
    QCOMPARE(fx.status()->text(), QStringLiteral("Flipping..."));
    QCOMPARE(fx.answer.seen().size(), boxesAtQuit);
    QVERIFY(!fx.game().stepRunning());
    QTest::qWait(50);
    QCOMPARE(fx.revealedCount(), revealedAtQuit);
    QCOMPARE(fx.game().currentSeat, 0);
    QCOMPARE(fx.answer.seen().size(), boxesAtQuit);
}

QTEST_MAIN(ExitTest)
#include "exit_test.moc"
