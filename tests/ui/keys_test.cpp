// SPDX-License-Identifier: GPL-3.0-or-later
// The keys players expect, shown beside their menu items: Ctrl+N a new game,
// F1 the rules, F11 the whole screen and back (Ctrl+Q is in exit_test, as
// it ends the program). The toolbar's and the menus' letters keep working.
#include "uitest.h"
#include "windows/ruleswindow.h"

using namespace tovlets;
using namespace tovlets::uitest;

class KeysTest : public QObject {
    Q_OBJECT
private slots:
    void shownBesideTheirItems_data();
    void shownBesideTheirItems();
    void ctrlNStartsANewGame();
    void f1ShowsTheRules();
    void f11FillsTheScreenAndBack_data();
    void f11FillsTheScreenAndBack();
    void theLettersStayAsTheyWere();
};

void KeysTest::shownBesideTheirItems_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("keys");
    QTest::newRow("New Game") << "newGameAction"
                              << "Ctrl+N";
    QTest::newRow("Exit") << "exitAction"
                          << "Ctrl+Q";
    QTest::newRow("Rules of the Game") << "rulesAction"
                                       << "F1";
    QTest::newRow("Full Screen") << "fullScreenAction"
                                 << "F11";
}

void KeysTest::shownBesideTheirItems() {
    QFETCH(QString, action);
    QFETCH(QString, keys);
    Fixture fx;
    QAction* a = fx.action(action);
    QVERIFY(a != nullptr);
    QCOMPARE(a->shortcut(), QKeySequence(keys));
    QCOMPARE(a->shortcutContext(), Qt::WindowShortcut);
    // The menu draws the key beside the item's text.
    QMenu* menu = qobject_cast<QMenu*>(a->parent());
    QVERIFY(menu != nullptr);
    QVERIFY(menu->actions().contains(a));
    QCOMPARE(a->shortcut().toString(QKeySequence::NativeText), keys);
}

void KeysTest::ctrlNStartsANewGame() {
    // As Play: a game with the names typed, from the table and from the
    // play-to box alike; during a game a new one.
    Fixture fx;
    fx.nameHumans({QStringLiteral("Ann"), {}, {}, {}, {}});
    if (fx.table().computerPlays()) fx.action(QStringLiteral("computerPlaysAction"))->trigger();
    fx.key(Qt::Key_N, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(fx.game().currentSeat == 1 && !fx.game().stepRunning(), kWait);
    const auto p = fx.eligible();
    QVERIFY(p.has_value());
    fx.flip(*p, Fixture::Route::Key);
    QVERIFY(fx.revealedCount() >= 1 || !fx.table().seat(1).scores.empty());
    fx.playToText()->setFocus();
    fx.key(Qt::Key_N, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(fx.game().currentSeat == 1 && !fx.game().stepRunning() &&
                                 fx.revealedCount() == 0 && fx.table().seat(1).scores.empty(),
                             kWait);
    QCOMPARE(fx.playToText()->text(), QStringLiteral("25"));  // the N went nowhere else
}

void KeysTest::f1ShowsTheRules() {
    Fixture fx;
    QVERIFY(fx.mainWindow().rulesWindow() == nullptr);
    fx.key(Qt::Key_F1);
    QVERIFY(fx.mainWindow().rulesWindow() != nullptr);
    QTRY_VERIFY(fx.mainWindow().rulesWindow()->isVisible());
    fx.mainWindow().rulesWindow()->close();
}

void KeysTest::f11FillsTheScreenAndBack_data() {
    QTest::addColumn<bool>("fitted");
    QTest::newRow("table at its size") << false;
    QTest::newRow("table fitted") << true;
}

void KeysTest::f11FillsTheScreenAndBack() {
    QFETCH(bool, fitted);
    Fixture fx;
    if (fitted) fx.action(QStringLiteral("fitTableAction"))->trigger();
    auto* view = fx.mainWindow().tableView();
    QVERIFY(fx.mainWindow().isMaximized());
    const QSize maximizedDisk = fx.disk(1)->size();
    fx.key(Qt::Key_F11);
    QTRY_VERIFY(fx.mainWindow().isFullScreen());
    QVERIFY(fx.action(QStringLiteral("fullScreenAction"))->isChecked());
    QCOMPARE(view->isFitted(), fitted);
    if (!fitted) QCOMPARE(fx.disk(1)->size(), QSize(129, 114));
    fx.key(Qt::Key_F11);
    QTRY_VERIFY(!fx.mainWindow().isFullScreen());
    QTRY_VERIFY(fx.mainWindow().isMaximized());
    QVERIFY(!fx.action(QStringLiteral("fullScreenAction"))->isChecked());
    QTRY_COMPARE(fx.disk(1)->size(), maximizedDisk);
    if (fitted) fx.action(QStringLiteral("fitTableAction"))->trigger();
}

void KeysTest::theLettersStayAsTheyWere() {
    // Alt+H is the Humans button's, Alt+P Play's; the menus open by their
    // letters as before.
    Fixture fx;
    fx.answer.then(fillPlayers({QStringLiteral("Ann"), {}, {}, {}, {}}));
    fx.key(Qt::Key_H, Qt::AltModifier);
    QTRY_VERIFY(fx.answer.scriptDone());
    QCOMPARE(fx.table().seat(1).name, std::string("Ann"));
    if (fx.table().computerPlays()) fx.action(QStringLiteral("computerPlaysAction"))->trigger();
    fx.key(Qt::Key_P, Qt::AltModifier);
    QTRY_VERIFY_WITH_TIMEOUT(fx.game().currentSeat == 1 && !fx.game().stepRunning(), kWait);
    QCOMPARE(fx.mainWindow().findChild<QMenu*>(QStringLiteral("fileMenu"))->title(),
             QStringLiteral("&File"));
    QCOMPARE(fx.action(QStringLiteral("fullScreenAction"))->text(), QStringLiteral("F&ull Screen"));
}

QTEST_MAIN(KeysTest)
#include "keys_test.moc"
