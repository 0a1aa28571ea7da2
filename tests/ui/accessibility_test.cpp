// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader finds on the table: every disk, face, header, score
// list, total, the status line and the play-to box named from the table and
// renamed as it changes; disks and faces that can be pressed like buttons;
// the status line announcing each new text; and a whole game played with
// the keyboard alone, choosing each flip from what the disks say.
#include <QAccessible>
#include <QAccessibleActionInterface>

#include "uitest.h"

using namespace tovlets;
using namespace tovlets::uitest;

namespace {

QAccessibleInterface* reader(QWidget* w) {
    return QAccessible::queryAccessibleInterface(w);
}
QString nameOf(QWidget* w) {
    QAccessibleInterface* i = reader(w);
    return i == nullptr ? QString() : i->text(QAccessible::Name);
}
QString descriptionOf(QWidget* w) {
    QAccessibleInterface* i = reader(w);
    return i == nullptr ? QString() : i->text(QAccessible::Description);
}

// What the disk at p should say, from the table and the game alone.
QString expectedDiskName(Fixture& fx, int p) {
    const Disk& d = fx.table().disk(p);
    if (d.state == DiskState::Undealt) return QStringLiteral("Disk %1, not dealt").arg(p);
    if (d.revealed) return QStringLiteral("Disk %1, number %2 shown").arg(p).arg(d.value);
    const bool eligible =
        d.state == DiskState::Eligible || (d.state == DiskState::Dealt && fx.table().firstFlip());
    return eligible ? QStringLiteral("Disk %1, number hidden, can be flipped").arg(p)
                    : QStringLiteral("Disk %1, number hidden").arg(p);
}

}  // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT
private slots:
    void disksBeforeAndAfterAFlip();
    void disksAndFacesArePressable();
    void facesSmileAndFrown();
    void seatsAreNamed();
    void statusLineFollowsItsText();
    void playToBox();
    void toolbarButtons();
    void wholeGameByKeyboard();
};

void AccessibilityTest::disksBeforeAndAfterAFlip() {
    Fixture fx;
    for (int p = 1; p <= 5; ++p) {
        QAccessibleInterface* disk = reader(fx.disk(p));
        QVERIFY(disk != nullptr);
        QCOMPARE(disk->role(), QAccessible::Button);
        QCOMPARE(disk->text(QAccessible::Name), QStringLiteral("Disk %1, not dealt").arg(p));
        QCOMPARE(disk->text(QAccessible::Description), QStringLiteral("Olive disk"));
    }
    // Dealt: every disk may take the first flip.
    QVERIFY(fx.startHumanGame());
    for (int p = 1; p <= 5; ++p) {
        QCOMPARE(nameOf(fx.disk(p)),
                 QStringLiteral("Disk %1, number hidden, can be flipped").arg(p));
        QCOMPARE(descriptionOf(fx.disk(p)), QStringLiteral("Green disk"));
    }
    // Disk 1 flipped: it shows its number, the rule's disks are eligible
    // (yellow) and may be flipped, the rest are ineligible (gray) and may not.
    fx.flip(1, Fixture::Route::Key);
    QVERIFY(fx.revealed(1));
    const QString value = QString::number(fx.table().disk(1).value);
    QCOMPARE(nameOf(fx.disk(1)), QStringLiteral("Disk 1, number %1 shown").arg(value));
    int flippable = 0;
    for (int p = 2; p <= 5; ++p) {
        const DiskState state = fx.table().disk(p).state;
        QCOMPARE(nameOf(fx.disk(p)), expectedDiskName(fx, p));
        QCOMPARE(descriptionOf(fx.disk(p)), state == DiskState::Eligible
                                                ? QStringLiteral("Yellow disk")
                                                : QStringLiteral("Gray disk"));
        flippable += nameOf(fx.disk(p)).endsWith(QStringLiteral("can be flipped")) ? 1 : 0;
    }
    QVERIFY(flippable <= 2);  // no longer the first flip: no disk is only dealt
}

void AccessibilityTest::disksAndFacesArePressable() {
    // A screen reader's press on a disk or a face flips it, as a click does;
    // each names the number key that does the same.
    Fixture fx;
    QVERIFY(fx.startHumanGame());
    QAccessibleInterface* disk = reader(fx.disk(2));
    QAccessibleActionInterface* press = disk->actionInterface();
    QVERIFY(press != nullptr);
    QCOMPARE(press->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    QCOMPARE(press->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
             QStringList{QStringLiteral("2")});
    press->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(fx.revealed(2));
    QCOMPARE(fx.revealedCount(), 1);

    const std::size_t boxes = fx.answer.seen().size();
    const auto p = fx.eligible();
    QVERIFY(p.has_value());
    QAccessibleInterface* face = reader(fx.face(*p));
    QCOMPARE(face->role(), QAccessible::Graphic);
    QVERIFY(face->actionInterface() != nullptr);
    QCOMPARE(
        face->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
        QStringList{QString::number(*p)});
    face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(fx.revealed(*p) || fx.answer.seen().size() > boxes);  // else the hand ended
}

void AccessibilityTest::facesSmileAndFrown() {
    // A hand that ends with every disk gray smiles on; one that leaves
    // numbers to the missed disks frowns on those.
    Fixture fx;
    for (int p = 1; p <= 5; ++p) {
        QCOMPARE(nameOf(fx.face(p)), QStringLiteral("Face %1, smiling").arg(p));
    }
    QVERIFY(fx.startHumanGame());
    bool frowned = false;
    QStringList wrong;
    fx.answer.onOpen = [&](QWidget*) {
        for (int p = 1; p <= 5; ++p) {
            const bool missed = fx.table().disk(p).state == DiskState::Missed;
            frowned = frowned || missed;
            const QString expected = missed ? QStringLiteral("Face %1, frowning").arg(p)
                                            : QStringLiteral("Face %1, smiling").arg(p);
            if (nameOf(fx.face(p)) != expected) wrong << nameOf(fx.face(p));
        }
    };
    // Flips until a hand ends with missed disks.
    for (int hands = 0; !frowned && hands < 40; ++hands) {
        const std::size_t boxes = fx.answer.seen().size();
        while (fx.answer.seen().size() == boxes) {
            const auto p = fx.eligible();
            QVERIFY(p.has_value());
            fx.flip(*p, Fixture::Route::Key);
        }
        QTRY_VERIFY(fx.game().currentSeat == 1 && !fx.game().stepRunning());
    }
    QVERIFY(frowned);
    QCOMPARE(wrong, QStringList{});
}

void AccessibilityTest::seatsAreNamed() {
    Fixture fx;
    const QStringList players{QStringLiteral("Computer"), QStringLiteral("Player 1"),
                              QStringLiteral("Player 2"), QStringLiteral("Player 3"),
                              QStringLiteral("Player 4"), QStringLiteral("Player 5")};
    for (int seat = 0; seat < 6; ++seat) {
        const QString player = players.at(seat);
        QCOMPARE(nameOf(fx.seatName(seat)), player);
        QCOMPARE(nameOf(fx.list(seat)),
                 QStringLiteral("\u2068%1\u2069's scores: none").arg(player));
        QCOMPARE(nameOf(fx.total(seat)), QStringLiteral("Total : "));
        QCOMPARE(descriptionOf(fx.total(seat)),
                 QStringLiteral("\u2068%1\u2069's total").arg(player));
    }
    // Named players and the scores of their hands, as the table shows them.
    QVERIFY(fx.startHumanGame(QStringLiteral("Ann")));
    QCOMPARE(nameOf(fx.seatName(1)), QStringLiteral("Ann"));
    QCOMPARE(descriptionOf(fx.total(1)), QStringLiteral("\u2068Ann\u2069's total"));
    for (int hand = 0; hand < 2; ++hand) {
        const std::size_t boxes = fx.answer.seen().size();
        while (fx.answer.seen().size() == boxes) fx.flip(*fx.eligible(), Fixture::Route::Key);
        QTRY_VERIFY(fx.game().currentSeat == 1 && !fx.game().stepRunning());
    }
    QStringList lines;
    for (int i = 0; i < fx.list(1)->count(); ++i) lines << fx.list(1)->line(i);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(nameOf(fx.list(1)),
             QStringLiteral("\u2068Ann\u2069's scores: %1").arg(lines.join(u", ")));
    QCOMPARE(nameOf(fx.total(1)), fx.total(1)->text());
    QVERIFY(fx.total(1)->text().startsWith(QStringLiteral("Total : ")));
    QCOMPARE(reader(fx.list(1))->role(), QAccessible::List);
}

void AccessibilityTest::statusLineFollowsItsText() {
    // The status line is static text whose name is its text. Setting the
    // name is what tells a screen reader of the change, so at every pump of
    // a deal, where a reader could look, the name is the text on screen.
    Fixture fx;
    QAccessibleInterface* status = reader(fx.status());
    QCOMPARE(status->role(), QAccessible::StaticText);
    QCOMPARE(status->text(QAccessible::Name), QStringLiteral("Game Over"));
    QCOMPARE(status->text(QAccessible::Description), QStringLiteral("Status"));
    QStringList heard;
    int stale = 0;
    EveryLoopTurn look([&] {
        const QString name = nameOf(fx.status());
        // Set on the label itself, not only read from its text: setting it
        // is what sends the change to a screen reader.
        if (name != fx.status()->text() || fx.status()->accessibleName() != name) ++stale;
        if (heard.isEmpty() || heard.back() != name) heard << name;
    });
    look.start();
    QVERIFY(fx.startHumanGame());
    QTest::qWait(10);
    look.stop();
    QCOMPARE(stale, 0);
    QVERIFY(heard.contains(QStringLiteral("Randomizing")));
    QVERIFY(heard.contains(QStringLiteral("Dealing...")));
    QCOMPARE(withoutIsolates(heard.back()), QStringLiteral("It's Ann's turn..."));
    QVERIFY(heard.indexOf(QStringLiteral("Randomizing")) <
            heard.indexOf(QStringLiteral("Dealing...")));
}

void AccessibilityTest::playToBox() {
    // The text box holds the focus for the play-to box, so it carries the
    // name; its value is the limit.
    Fixture fx;
    QAccessibleInterface* box = reader(fx.playToText());
    QCOMPARE(box->role(), QAccessible::EditableText);
    QCOMPARE(box->text(QAccessible::Name), QStringLiteral("Play to"));
    QCOMPARE(box->text(QAccessible::Description),
             QStringLiteral("The total that loses the game, 1 to 1000"));
    QCOMPARE(box->text(QAccessible::Value), QStringLiteral("25"));
    QCOMPARE(nameOf(fx.playToBox()), QStringLiteral("Play to"));
    fx.typePlayTo(QStringLiteral("40"));
    QCOMPARE(reader(fx.playToText())->text(QAccessible::Value), QStringLiteral("40"));
    QCOMPARE(nameOf(fx.find(QStringLiteral("playToUp"))), QStringLiteral("Up"));
    QCOMPARE(nameOf(fx.find(QStringLiteral("playToDown"))), QStringLiteral("Down"));
    // The caption beside it says what it is for.
    bool byCaption = false;
    for (const auto& [other, relation] : reader(fx.playToBox())->relations(QAccessible::Label)) {
        byCaption = byCaption || other->text(QAccessible::Name) == QStringLiteral("Play to:");
    }
    QVERIFY(byCaption);
}

void AccessibilityTest::toolbarButtons() {
    // Named by their captions without the mnemonic's mark; a press clicks.
    Fixture fx;
    const std::vector<std::pair<QWidget*, QString>> buttons{
        {fx.quitButton(), "Quit"}, {fx.playButton(), "Play"}, {fx.humansButton(), "Humans"}};
    for (const auto& [button, name] : buttons) {
        QCOMPARE(reader(button)->role(), QAccessible::Button);
        QCOMPARE(nameOf(button), name);
    }
    fx.answer.then(fillPlayers({QStringLiteral("Bo"), {}, {}, {}, {}}));
    reader(fx.humansButton())
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    QTRY_VERIFY(fx.answer.scriptDone());
    QTRY_COMPARE(nameOf(fx.seatName(1)), QStringLiteral("Bo"));
}

void AccessibilityTest::wholeGameByKeyboard() {
    // No mouse at all: Tab to the play-to box and type the limit, Alt+H for
    // the players dialog, Enter for OK, the File menu by its letters for a
    // new game, and for each flip the number key of a disk whose name says
    // it can be flipped. Every box is closed with Enter.
    Fixture fx;
    QWidget* focus = nullptr;
    for (int tabs = 0; tabs < 12 && focus != fx.playToText(); ++tabs) {
        fx.key(Qt::Key_Tab);
        focus = fx.mainWindow().focusWidget();
    }
    QCOMPARE(focus, fx.playToText());
    fx.key(Qt::Key_A, Qt::ControlModifier);
    fx.type(QStringLiteral("20"));  // above one hand's 15: Ann plays at least once
    QCOMPARE(fx.game().playTo, 20);
    fx.key(Qt::Key_Tab);  // on to the first score list, where digits only flip
    QCOMPARE(fx.mainWindow().focusWidget(), fx.list(0));

    fx.answer.then([](QWidget* w) {
        auto* form = qobject_cast<ui::PlayersDialog*>(w);
        QVERIFY(form != nullptr);
        QCOMPARE(form->focusWidget(), form->nameEdit(1));
        for (QChar c : QStringLiteral("Ann")) QTest::keyClick(form->windowHandle(), c.toLatin1());
        QTest::keyClick(form->windowHandle(), Qt::Key_Return);
    });
    // Every box after it: Enter on its default button, and the same again
    // for the next one.
    Answerer::Answer enter;
    enter = [&fx, &enter](QWidget* w) {
        fx.answer.then(enter);
        QTest::keyClick(w->windowHandle(), Qt::Key_Return);
    };
    fx.answer.then(enter);
    fx.key(Qt::Key_H, Qt::AltModifier);
    QCOMPARE(fx.seatName(1)->text(), QStringLiteral("Ann"));
    QCOMPARE(fx.mainWindow().focusWidget(), fx.list(0));

    fx.key(Qt::Key_F, Qt::AltModifier);
    QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_N);  // New Game

    int flips = 0;
    while (!fx.answer.sawText(kGameOver)) {
        QVERIFY2(flips < 500, "the game should have ended long ago");
        QVERIFY(fx.waitForTurnOrGameOver());
        if (fx.answer.sawText(kGameOver)) break;
        int chosen = 0;
        for (int p = 1; p <= 5 && chosen == 0; ++p) {
            if (nameOf(fx.disk(p)).endsWith(QStringLiteral("can be flipped"))) chosen = p;
        }
        QVERIFY2(chosen != 0, "a hand in play has a disk to flip");
        QCOMPARE(std::optional<int>(chosen), fx.eligible());
        fx.key(static_cast<Qt::Key>(Qt::Key_0 + chosen));
        ++flips;
    }
    QCOMPARE(fx.answer.unexpected(), 0);
    QCOMPARE(fx.answer.seen().back().text, kGameOver);
    QCOMPARE(fx.status()->text(), QStringLiteral("Game Over"));
    QCOMPARE(fx.game().currentSeat, -1);
    int sum0 = 0;
    int sum1 = 0;
    for (int i = 0; i < fx.list(0)->count(); ++i) sum0 += fx.list(0)->line(i).toInt();
    for (int i = 0; i < fx.list(1)->count(); ++i) sum1 += fx.list(1)->line(i).toInt();
    QVERIFY(sum0 >= 20 || sum1 >= 20);
    QVERIFY(fx.list(1)->count() >= 1);
    QCOMPARE(fx.playToBox()->text(), QStringLiteral("20"));  // no digit reached the box
}

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
