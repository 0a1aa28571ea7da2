// SPDX-License-Identifier: GPL-3.0-or-later
// Whole games and the commands around them, played through the window with
// the mouse and the keys: a human against the computer to the end and its
// implosion, input while the computer plays, the number keys reaching the
// play-to box, and the menu commands.
#include "uitest.h"

using namespace tovlets;
using namespace tovlets::uitest;

namespace {

// Plays computer hands until the computer has done what a test waits for:
// the computer's hand is random, and a hand may end at its opening flip.
bool playUntil(Fixture& fx, const std::function<bool()>& happened) {
    for (int attempt = 0; attempt < 20 && !happened(); ++attempt) {
        fx.click(fx.playButton());
        if (!QTest::qWaitFor([&] { return fx.game().currentSeat == 1 && !fx.game().stepRunning(); },
                             kWait)) {
            return false;
        }
    }
    return happened();
}

int sum(ui::ScoreList* list) {
    int total = 0;
    for (int i = 0; i < list->count(); ++i) total += list->line(i).toInt();
    return total;
}
}  // namespace

class GameTest : public QObject {
    Q_OBJECT
private slots:
    void humanAgainstComputer();
    void clickDuringTheComputersHandIsDropped();
    void playDuringTheComputersHandWaits();
    void aboutDuringTheComputersHandSuspendsIt();
    void numberKeysReachThePlayToBox();
    void aKeyIsSeenOnce();
    void letterKeysOnTheToolbar();
    void computerPlaysFollowsTheModel();
    void newGameStartsAGame();
};

void GameTest::humanAgainstComputer() {
    // Set up with the mouse and the keys: the limit typed into the box, a
    // name typed into the players dialog, Play clicked. Ann flips by key, by
    // face and by disk in turn until somebody reaches the limit.
    Fixture fx;
    fx.typePlayTo(QStringLiteral("6"));
    fx.nameHumans({QStringLiteral("Ann"), {}, {}, {}, {}});
    QCOMPARE(fx.game().playTo, 6);
    ResizeLog disk1(fx.disk(1));
    fx.click(fx.playButton());

    int hands = 0;
    int flips = 0;
    const std::array<Fixture::Route, 3> routes{Fixture::Route::Key, Fixture::Route::Face,
                                               Fixture::Route::Disk};
    while (!fx.answer.sawText(kGameOver)) {
        QVERIFY2(hands < 100, "the game should have ended long ago");
        QVERIFY(fx.waitForTurnOrGameOver());
        if (fx.answer.sawText(kGameOver)) break;
        QCOMPARE(withoutIsolates(fx.status()->text()), QStringLiteral("It's Ann's turn..."));
        ++hands;
        const std::size_t boxes = fx.answer.seen().size();
        while (fx.answer.seen().size() == boxes) {
            const auto p = fx.eligible();
            QVERIFY(p.has_value());
            const int before = fx.revealedCount();
            fx.flip(*p, routes.at(static_cast<std::size_t>(flips++) % routes.size()));
            // A flip that ends the hand may see the next hands dealt and
            // played before the keys come back, so only a flip within the
            // hand is checked here.
            if (fx.answer.seen().size() != boxes) break;
            QVERIFY(fx.revealed(*p));
            QVERIFY(fx.revealedCount() > before);
        }
        const SeenBox& box = fx.answer.seen().at(boxes);
        QVERIFY(withoutIsolates(box.text).startsWith(
            QStringLiteral("Ann your hand is over. \nYou get ")));
        QCOMPARE(box.icon, QMessageBox::Information);
    }
    QCOMPARE(fx.answer.unexpected(), 0);
    QVERIFY(hands >= 1 || fx.list(0)->count() >= 1);

    // The loser's last line and total were on the table before the box.
    const int computerTotal = sum(fx.list(0));
    const int annTotal = sum(fx.list(1));
    QCOMPARE(fx.total(0)->text(), QStringLiteral("Total : %1").arg(computerTotal));
    // A column this game never wrote to shows no total (a hand of the
    // computer can end the game before Ann's first).
    QCOMPARE(fx.total(1)->text(), fx.list(1)->count() == 0
                                      ? QStringLiteral("Total : ")
                                      : QStringLiteral("Total : %1").arg(annTotal));
    QVERIFY(computerTotal >= 6 || annTotal >= 6);
    QVERIFY(std::abs(fx.list(0)->count() - fx.list(1)->count()) <= 1);
    QCOMPARE(fx.answer.seen().back().text, kGameOver);

    // Game over: the numbers and faces gone, the disks shrunk towards their
    // upper left corners, hidden, and back at their size.
    QCOMPARE(fx.status()->text(), QStringLiteral("Game Over"));
    QCOMPARE(fx.game().currentSeat, -1);
    for (int p = 1; p <= 5; ++p) {
        QVERIFY(fx.disk(p)->isHidden());
        QVERIFY(fx.number(p)->isHidden());
        QVERIFY(fx.face(p)->isHidden());
        QCOMPARE(fx.disk(p)->geometry(), QRect(fx.disk(p)->pos(), QSize(129, 114)));
    }
    // Width first, then height, 30 pixels a pass; a size below zero leaves
    // an empty rectangle. Hidden by then, disk 1 takes its size back
    // without a visible step.
    const std::vector<QSize> implosion{{99, 114}, {99, 84}, {69, 84}, {69, 54}, {39, 54},
                                       {39, 24},  {9, 24},  {9, 0},   {0, 0}};
    QVERIFY(disk1.sizes.size() >= implosion.size());
    const std::vector<QSize> last(disk1.sizes.end() - static_cast<std::ptrdiff_t>(implosion.size()),
                                  disk1.sizes.end());
    QCOMPARE(last, implosion);
    QCOMPARE(fx.disk(1)->pos(), QPoint(50, 254));
}

void GameTest::clickDuringTheComputersHandIsDropped() {
    // While the computer plays, a player's click on an eligible disk, a face
    // or a number key changes nothing: only the seat whose hand it is plays.
    Fixture fx;
    fx.nameHumans({QStringLiteral("Ann"), {}, {}, {}, {}});
    int tries = 0;
    int dropped = 0;
    bool poking = false;  // the keys pump too, and may come back here
    EveryLoopTurn poke([&] {
        if (poking || fx.game().currentSeat != 0 || !fx.game().stepRunning()) return;
        if (fx.status()->text() != QStringLiteral("Guessing...")) return;
        std::optional<int> target;
        for (int p = 1; p <= 5; ++p) {
            if (!fx.revealed(p) && fx.table().disk(p).state == DiskState::Eligible) target = p;
        }
        if (!target) return;
        ++tries;
        const int revealed = fx.revealedCount();
        const int handTotal = fx.game().handTotal;
        poking = true;
        fx.flip(*target, static_cast<Fixture::Route>(tries % 3));
        poking = false;
        if (fx.revealedCount() == revealed && fx.game().handTotal == handTotal &&
            !fx.revealed(*target)) {
            ++dropped;
        }
    });
    poke.start();
    QVERIFY(playUntil(fx, [&] { return tries > 0; }));
    poke.stop();
    QCOMPARE(dropped, tries);
    QCOMPARE(fx.list(0)->count(), 1);
    // Ann's own clicks count again.
    QTRY_VERIFY(!fx.game().stepRunning());
    fx.flip(1, Fixture::Route::Face);  // a first flip at 1 never ends the hand
    QVERIFY(fx.revealed(1));
}

void GameTest::playDuringTheComputersHandWaits() {
    // Play while the computer plays starts the new game once the hand in
    // progress has returned, not in the middle of it.
    Fixture fx;
    fx.nameHumans({QStringLiteral("Ann"), {}, {}, {}, {}});
    auto computerMessages = [&] {
        int n = 0;
        for (const SeenBox& box : fx.answer.seen()) {
            n += box.text.startsWith(QStringLiteral("My hand is over.")) ? 1 : 0;
        }
        return n;
    };
    bool pressed = false;
    bool heldBack = false;
    int messagesAtPress = 0;
    EveryLoopTurn poke([&] {
        if (pressed || fx.game().currentSeat != 0) return;
        if (fx.status()->text() != QStringLiteral("Flipping...")) return;
        pressed = true;
        messagesAtPress = computerMessages();
        const int revealed = fx.revealedCount();
        fx.key(Qt::Key_P, Qt::AltModifier);
        // Nothing of the new game yet: the same hand, its numbers still shown.
        heldBack = fx.game().currentSeat == 0 && fx.revealedCount() >= revealed &&
                   fx.list(0)->count() == static_cast<int>(fx.table().seat(0).scores.size()) &&
                   computerMessages() == messagesAtPress;
    });
    poke.start();
    QVERIFY(playUntil(fx, [&] { return pressed; }));
    poke.stop();
    QVERIFY(heldBack);
    // The interrupted hand ended with its message, then the new game began,
    // again with the computer, on emptied lists.
    QTRY_COMPARE(computerMessages(), messagesAtPress + 2);
    QTRY_VERIFY(fx.game().currentSeat == 1 && !fx.game().stepRunning());
    QTest::qWait(50);
    QCOMPARE(computerMessages(), messagesAtPress + 2);
    QCOMPARE(fx.list(0)->count(), 1);
    QCOMPARE(fx.answer.unexpected(), 0);
}

void GameTest::aboutDuringTheComputersHandSuspendsIt() {
    Fixture fx;
    fx.nameHumans({QStringLiteral("Ann"), {}, {}, {}, {}});
    bool opened = false;
    QString statusWhileOpen;
    int revealedWhileOpen = -1;
    bool unchangedWhileOpen = false;
    EveryLoopTurn poke([&] {
        if (opened || fx.game().currentSeat != 0) return;
        if (fx.status()->text() != QStringLiteral("Sleeping...")) return;
        opened = true;
        statusWhileOpen = fx.status()->text();
        revealedWhileOpen = fx.revealedCount();
        fx.answer.then([&](QWidget* w) {
            QTest::qWait(120);  // the hand would have moved on by now
            unchangedWhileOpen =
                fx.status()->text() == statusWhileOpen && fx.revealedCount() == revealedWhileOpen;
            QTest::mouseClick(qobject_cast<ui::AboutBox*>(w)->okButton(), Qt::LeftButton);
        });
        fx.action("aboutAction")->trigger();
    });
    poke.start();
    QVERIFY(playUntil(fx, [&] { return opened; }));
    poke.stop();
    QVERIFY(unchangedWhileOpen);
    QTRY_COMPARE(fx.game().currentSeat, 1);  // and then the hand went on to its end
    QCOMPARE(fx.list(0)->count(), 1);
}

void GameTest::numberKeysReachThePlayToBox() {
    // A digit typed into the play-to box flips its disk first and then
    // enters the box.
    Fixture fx;
    QVERIFY(fx.startHumanGame());
    fx.typePlayTo(QStringLiteral("4"));
    QVERIFY(fx.revealed(4));
    QCOMPARE(fx.revealedCount(), 1);
    QCOMPARE(fx.playToBox()->text(), QStringLiteral("4"));
    QCOMPARE(fx.game().playTo, 4);
    fx.type(QStringLiteral("0"));  // not a position: the box alone takes it
    QCOMPARE(fx.playToBox()->text(), QStringLiteral("40"));
    QCOMPARE(fx.revealedCount(), 1);
    // Every further digit of 1..5 is offered to the table too.
    const auto p = fx.eligible();
    QVERIFY(p.has_value());
    const std::size_t boxes = fx.answer.seen().size();
    fx.type(QString::number(*p));
    if (fx.answer.seen().size() == boxes) QVERIFY(fx.revealed(*p));  // else the hand is over
    QCOMPARE(fx.playToBox()->text(), QStringLiteral("40%1").arg(*p));
    QCOMPARE(fx.mainWindow().focusWidget(), fx.playToText());
}

void GameTest::aKeyIsSeenOnce() {
    // A digit that the focused control does not want travels on to the
    // window; the table still sees it once. A refused flip shows each time
    // it is asked for by hiding its disk for a moment.
    Fixture fx;
    QVERIFY(fx.startHumanGame());
    fx.flip(1, Fixture::Route::Key);
    int gray = 0;
    for (int p = 2; p <= 5 && gray == 0; ++p) {
        if (!fx.revealed(p) && fx.table().disk(p).state == DiskState::Ineligible) gray = p;
    }
    QVERIFY(gray != 0);  // after 1 is revealed, at most two disks are yellow
    for (QWidget* focus : std::initializer_list<QWidget*>{fx.playButton(), fx.list(3)}) {
        focus->setFocus();
        ResizeLog disk(fx.disk(gray));
        fx.key(static_cast<Qt::Key>(Qt::Key_0 + gray));
        QCOMPARE(disk.hides, 1);
        QVERIFY(!fx.revealed(gray));
    }
}

void GameTest::letterKeysOnTheToolbar() {
    // Without Alt, P, Q and H click their buttons only while a toolbar
    // button has the focus; elsewhere they are just letters.
    Fixture fx;
    fx.list(0)->setFocus();
    fx.key(Qt::Key_H);
    QVERIFY(fx.answer.seen().empty());
    fx.playButton()->setFocus();
    fx.answer.then(fillPlayers({QStringLiteral("Ann"), {}, {}, {}, {}}));
    fx.key(Qt::Key_H);
    QVERIFY(fx.answer.scriptDone());
    QCOMPARE(fx.game().seatsInRotation, 2);
    QCOMPARE(fx.mainWindow().focusWidget(), fx.playButton());
    fx.action("computerPlaysAction")->trigger();
    fx.humansButton()->setFocus();
    fx.key(Qt::Key_P);
    QTRY_COMPARE(fx.game().currentSeat, 1);
    QCOMPARE(fx.mainWindow().focusWidget(), fx.humansButton());
}

void GameTest::computerPlaysFollowsTheModel() {
    Fixture fx;
    QAction* item = fx.action("computerPlaysAction");
    for (bool expected : {false, true, false}) {
        item->trigger();
        QCOMPARE(item->isChecked(), expected);
        QCOMPARE(fx.table().computerPlays(), expected);
    }
    // Without the computer the game opens with seat 1 and hides its column.
    QVERIFY(fx.startHumanGame());
    QVERIFY(fx.list(0)->isHidden());
    QVERIFY(fx.seatName(0)->isHidden());
    QVERIFY(fx.total(0)->isHidden());
    // Switching it on mid-hand changes nothing until the next deal.
    item->trigger();
    QVERIFY(fx.table().computerPlays());
    QVERIFY(fx.list(0)->isHidden());
    QCOMPARE(fx.game().currentSeat, 1);
}

void GameTest::newGameStartsAGame() {
    Fixture fx;
    QVERIFY(fx.startHumanGame());
    fx.flip(1, Fixture::Route::Key);
    QCOMPARE(fx.revealedCount(), 1);
    fx.action("newGameAction")->trigger();
    QTRY_COMPARE(fx.game().currentSeat, 1);
    QCOMPARE(fx.revealedCount(), 0);
    QVERIFY(fx.table().firstFlip());
    for (int p = 1; p <= 5; ++p) QCOMPARE(fx.table().disk(p).state, DiskState::Dealt);
}

QTEST_MAIN(GameTest)
#include "game_test.moc"
