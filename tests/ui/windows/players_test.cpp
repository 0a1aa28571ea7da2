// SPDX-License-Identifier: GPL-3.0-or-later
// The players dialog: its layout and keys, and what confirming or
// cancelling it does to the main window.
#include "uitest.h"

using namespace tovlets;
using namespace tovlets::uitest;

namespace {
using Names = std::array<std::optional<QString>, 5>;

bool columnShown(Fixture& fx, int seat) {
    const bool header = !fx.seatName(seat)->isHidden();
    const bool list = !fx.list(seat)->isHidden();
    const bool total = !fx.total(seat)->isHidden();
    return header && list && total;
}
bool columnHidden(Fixture& fx, int seat) {
    return fx.seatName(seat)->isHidden() && fx.list(seat)->isHidden() && fx.total(seat)->isHidden();
}
}  // namespace

class PlayersTest : public QObject {
    Q_OBJECT
private slots:
    void layout();
    void tabOrderAndKeys();
    void confirmed_data();
    void confirmed();
    void noTakers();
    void cancelKeepsTheNames();
    void closingTheFrameCancels();
    void confirmedMidGame();
    void everyHumanRemovedMidHand();
    void longNameCut();
    void longNameShowsItsBeginning();
    void markupShownAsTyped();
};

void PlayersTest::layout() {
    Fixture fx;
    ui::PlayersDialog& form = fx.playersDialog();
    QCOMPARE(form.windowTitle(), QStringLiteral("Human Players"));
    QCOMPARE(form.pos(), QPoint(137, 116));
    QVERIFY(form.maximumSize().width() > form.width());  // a sizeable frame
    const std::array<QPoint, 5> labels{{{106, 48}, {105, 75}, {105, 103}, {105, 130}, {105, 157}}};
    const std::array<int, 5> edits{46, 73, 101, 128, 155};
    for (int n = 1; n <= 5; ++n) {
        QCOMPARE(form.nameLabel(n)->text(), QStringLiteral("Human %1:").arg(n));
        QCOMPARE(form.nameLabel(n)->pos(), labels.at(static_cast<std::size_t>(n - 1)));
        QCOMPARE(form.nameEdit(n)->geometry(),
                 QRect(169, edits.at(static_cast<std::size_t>(n - 1)), 121, 20));
        QVERIFY(form.nameEdit(n)->text().isEmpty());
        QCOMPARE(form.nameEdit(n)->font().pixelSize(), 11);
        QVERIFY(form.nameEdit(n)->font().bold());
    }
    QCOMPARE(form.okButton()->text(), QStringLiteral("OK"));
    QCOMPARE(form.okButton()->geometry(), QRect(121, 213, 89, 24));
    QVERIFY(form.okButton()->isDefault());
    QCOMPARE(form.cancelButton()->text(), QStringLiteral("Cancel"));
    QCOMPARE(form.cancelButton()->geometry(), QRect(217, 213, 89, 24));
    QVERIFY(!form.okButton()->icon().isNull());
    QVERIFY(!form.cancelButton()->icon().isNull());
}

void PlayersTest::tabOrderAndKeys() {
    // The first showing opens in box 1; Tab walks the boxes, OK and Cancel;
    // Enter confirms, Escape cancels.
    Fixture fx;
    std::vector<QWidget*> visited;
    fx.answer.then([&](QWidget* w) {
        auto* form = qobject_cast<ui::PlayersDialog*>(w);
        visited.push_back(form->focusWidget());
        for (int i = 0; i < 7; ++i) {
            QTest::keyClick(form->windowHandle(), Qt::Key_Tab);
            visited.push_back(form->focusWidget());
        }
        QTest::keyClick(form->windowHandle(), Qt::Key_Escape);
    });
    fx.click(fx.humansButton());
    QVERIFY(fx.answer.scriptDone());
    ui::PlayersDialog& form = fx.playersDialog();
    const std::vector<QWidget*> expected{form.nameEdit(1),    form.nameEdit(2), form.nameEdit(3),
                                         form.nameEdit(4),    form.nameEdit(5), form.okButton(),
                                         form.cancelButton(), form.nameEdit(1)};
    QCOMPARE(visited, expected);
    QCOMPARE(fx.game().seatsInRotation, 0);  // Escape cancelled

    fx.answer.then([](QWidget* w) {
        auto* dialog = qobject_cast<ui::PlayersDialog*>(w);
        QTest::keyClicks(dialog->nameEdit(1), QStringLiteral("Bo"));
        QTest::keyClick(dialog->windowHandle(), Qt::Key_Return);
    });
    fx.action("changeHumansAction")->trigger();
    QVERIFY(fx.answer.scriptDone());
    QCOMPARE(fx.game().seatsInRotation, 2);  // Enter confirmed
    QCOMPARE(fx.seatName(1)->text(), QStringLiteral("Bo"));
    // Humans and Change Humans open the dialog; neither deals.
    QCOMPARE(fx.game().currentSeat, -1);
}

void PlayersTest::confirmed_data() {
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("seatsInRotation");
    QTest::newRow("only box 3") << QStringList{"", "", "Cleo", "", ""} << 4;
    QTest::newRow("blanks in box 1") << QStringList{"   ", "", "", "", ""} << 2;
    QTest::newRow("boxes 2 and 4") << QStringList{"", "Bo", "", "Di", ""} << 5;
    QTest::newRow("all five") << QStringList{"Ann", "Bo", "Cleo", "Di", "Ed"} << 6;
}

void PlayersTest::confirmed() {
    QFETCH(QStringList, names);
    QFETCH(int, seatsInRotation);
    Fixture fx;
    Names typed;
    for (int n = 0; n < 5; ++n) typed.at(static_cast<std::size_t>(n)) = names.at(n);
    fx.nameHumans(typed);
    QVERIFY(fx.answer.scriptDone());
    QCOMPARE(fx.answer.seen().size(), std::size_t{1});  // no other box
    QCOMPARE(fx.game().seatsInRotation, seatsInRotation);
    for (int n = 1; n <= 5; ++n) {
        QCOMPARE(fx.seatName(n)->text(), names.at(n - 1));
        if (names.at(n - 1).isEmpty()) {
            QVERIFY2(columnHidden(fx, n), qPrintable(QString::number(n)));
        } else {
            QVERIFY2(columnShown(fx, n), qPrintable(QString::number(n)));
        }
        QCOMPARE(fx.total(n)->text(), QStringLiteral("Total : 0"));
    }
    QVERIFY(columnShown(fx, 0));  // the computer's column waits for the deal
    QCOMPARE(fx.total(0)->text(), QStringLiteral("Total : 0"));
    QCOMPARE(fx.game().currentSeat, -1);
}

void PlayersTest::noTakers() {
    // All boxes empty: the computer plays alone, and the check mark is put
    // back on Computer Plays.
    Fixture fx;
    fx.action("computerPlaysAction")->trigger();
    QVERIFY(!fx.action("computerPlaysAction")->isChecked());
    QVERIFY(!fx.table().computerPlays());
    fx.nameHumans({QString(), QString(), QString(), QString(), QString()});
    QCOMPARE(fx.answer.seen().size(), std::size_t{2});
    const SeenBox& box = fx.answer.seen().at(1);
    QCOMPARE(box.title, QStringLiteral("Information"));
    QCOMPARE(box.text, QStringLiteral("No Takers... Computer plays alone !"));
    QCOMPARE(box.icon, QMessageBox::Information);
    QCOMPARE(box.buttons, QStringList{QStringLiteral("&OK")});
    QCOMPARE(fx.game().seatsInRotation, 1);
    QVERIFY(fx.table().computerPlays());
    QVERIFY(fx.action("computerPlaysAction")->isChecked());
    for (int n = 1; n <= 5; ++n) QVERIFY(columnHidden(fx, n));
}

void PlayersTest::cancelKeepsTheNames() {
    Fixture fx;
    fx.answer.then(fillPlayers({std::nullopt, QStringLiteral("Bo"), {}, {}, {}}, false));
    fx.click(fx.humansButton());
    QVERIFY(fx.answer.scriptDone());
    // The main window is as it was.
    QCOMPARE(fx.game().seatsInRotation, 0);
    for (int n = 1; n <= 5; ++n) {
        QCOMPARE(fx.seatName(n)->text(), QStringLiteral("Player %1").arg(n));
        QVERIFY(columnShown(fx, n));
        QCOMPARE(fx.total(n)->text(), QStringLiteral("Total : "));
    }
    // The name waits in its box for the next showing...
    QString seenInBox;
    fx.answer.then([&](QWidget* w) {
        seenInBox = qobject_cast<ui::PlayersDialog*>(w)->nameEdit(2)->text();
        QTest::mouseClick(qobject_cast<ui::PlayersDialog*>(w)->cancelButton(), Qt::LeftButton);
    });
    fx.click(fx.humansButton());
    QCOMPARE(seenInBox, QStringLiteral("Bo"));
    // ...and Play, finding it, deals at once without the dialog. With no
    // confirmed rotation every hand is the computer's.
    fx.answer.clear();
    fx.click(fx.playButton());
    QTRY_VERIFY(!fx.answer.seen().empty());
    QCOMPARE(fx.answer.seen().front().kind, QStringLiteral("QMessageBox"));
    QVERIFY(fx.answer.seen().front().text.startsWith(QStringLiteral("My hand is over.")));
    QCOMPARE(fx.answer.unexpected(), 0);
    // End the game quickly: the computer's hands follow each other.
    fx.typePlayTo(QStringLiteral("1"));
    QTRY_VERIFY_WITH_TIMEOUT(fx.answer.sawText(QStringLiteral("Game Over YOU BUY THE BEER !")),
                             kWait);
    QCOMPARE(fx.answer.unexpected(), 0);
}

void PlayersTest::closingTheFrameCancels() {
    Fixture fx;
    fx.answer.then([](QWidget* w) {
        auto* form = qobject_cast<ui::PlayersDialog*>(w);
        QTest::keyClicks(form->nameEdit(1), QStringLiteral("Ann"));
        form->close();
    });
    // Play with every box empty opens the dialog; cancelled, nothing is dealt.
    fx.click(fx.playButton());
    QVERIFY(fx.answer.scriptDone());
    QVERIFY(!fx.playersDialog().isVisible());
    QCOMPARE(fx.game().seatsInRotation, 0);
    QCOMPARE(fx.seatName(1)->text(), QStringLiteral("Player 1"));
    QCOMPARE(fx.game().currentSeat, -1);
    QCOMPARE(fx.status()->text(), QStringLiteral("Game Over"));
    QCOMPARE(fx.playersDialog().nameEdit(1)->text(), QStringLiteral("Ann"));
}

void PlayersTest::confirmedMidGame() {
    // All lists empty and all totals at 0 at once; the hand in play goes on
    // with the same seat.
    Fixture fx;
    fx.nameHumans({QStringLiteral("Ann"), {}, {}, {}, {}});
    fx.click(fx.playButton());
    QTRY_COMPARE(fx.game().currentSeat, 1);
    QTRY_VERIFY(!fx.game().stepRunning());
    QCOMPARE(fx.list(0)->count(), 1);
    fx.flip(1, Fixture::Route::Key);
    const int handTotal = fx.game().handTotal;
    QVERIFY(handTotal > 0);

    fx.nameHumans({QStringLiteral("Ann"), QStringLiteral("Bo"), {}, {}, {}});
    for (int seat = 0; seat < 6; ++seat) {
        QCOMPARE(fx.list(seat)->count(), 0);
        QCOMPARE(fx.total(seat)->text(), QStringLiteral("Total : 0"));
    }
    QCOMPARE(fx.game().currentSeat, 1);
    QCOMPARE(fx.game().handTotal, handTotal);
    QCOMPARE(fx.game().seatsInRotation, 3);
    QVERIFY(fx.revealed(1));
    QVERIFY(columnShown(fx, 2));
    QCOMPARE(fx.seatName(2)->text(), QStringLiteral("Bo"));

    // The same names again still empty the lists.
    while (fx.game().currentSeat == 1) {
        const auto p = fx.eligible();
        QVERIFY(p.has_value());
        fx.flip(*p, Fixture::Route::Face);
    }
    QTRY_COMPARE(fx.game().currentSeat, 2);
    QTRY_VERIFY(!fx.game().stepRunning());
    QCOMPARE(fx.list(1)->count(), 1);
    fx.nameHumans({QStringLiteral("Ann"), QStringLiteral("Bo"), {}, {}, {}});
    for (int seat = 0; seat < 6; ++seat) QCOMPARE(fx.list(seat)->count(), 0);
    QCOMPARE(fx.game().currentSeat, 2);
}

void PlayersTest::everyHumanRemovedMidHand() {
    // Ann's hand is under way when every name is taken away: the computer
    // will play alone, but her hand goes on, and its status line and its
    // message still name her, also after the table is laid out anew.
    Fixture fx;
    QVERIFY(fx.startHumanGame());
    fx.flip(*fx.eligible(), Fixture::Route::Key);
    fx.nameHumans({QString(), QString(), QString(), QString(), QString()});
    QVERIFY(fx.answer.sawText(QStringLiteral("No Takers... Computer plays alone !")));
    QCOMPARE(fx.game().currentSeat, 1);
    QVERIFY(columnHidden(fx, 1));
    fx.action(QStringLiteral("fitTableAction"))->trigger();  // every text worded again
    QCOMPARE(withoutIsolates(fx.status()->text()), QStringLiteral("It's Ann's turn..."));
    std::vector<QString> texts;
    fx.answer.onOpen = [&](QWidget* w) { texts.push_back(Answerer::describe(w).text); };
    while (fx.game().currentSeat == 1) {
        const auto p = fx.eligible();
        QVERIFY(p.has_value());
        fx.flip(*p, Fixture::Route::Key);
    }
    QVERIFY(!texts.empty());
    QVERIFY2(withoutIsolates(texts.front()).startsWith(QStringLiteral("Ann your hand is over.")),
             qPrintable(texts.front()));
    // The next hands are the computer's.
    QTRY_COMPARE(fx.game().currentSeat, 0);
    fx.action(QStringLiteral("fitTableAction"))->trigger();  // the option as it was
}

void PlayersTest::longNameCut() {
    Fixture fx;
    const QString name = QString(300, QLatin1Char('n'));
    fx.answer.then([&](QWidget* w) {
        qobject_cast<ui::PlayersDialog*>(w)->nameEdit(4)->setText(name);  // pasted in one go
        QTest::mouseClick(qobject_cast<ui::PlayersDialog*>(w)->okButton(), Qt::LeftButton);
    });
    fx.click(fx.humansButton());
    QCOMPARE(fx.seatName(4)->text(), name.left(255));
    QCOMPARE(fx.playersDialog().nameEdit(4)->text(), name);  // the box keeps what was typed
    QCOMPARE(fx.game().seatsInRotation, 5);
}

void PlayersTest::longNameShowsItsBeginning() {
    // Too wide for its column even in the narrowest font: the header shows
    // the name's beginning and an ellipsis, never a slice of its middle, and
    // the whole name in its tooltip and to a screen reader.
    Fixture fx;
    // The default headers, narrowed to fit, are never cut.
    for (int seat = 0; seat < 6; ++seat) {
        auto* header = qobject_cast<ui::FittedLabel*>(fx.seatName(seat));
        QCOMPARE(header->shownText(), header->text());
        QVERIFY(header->toolTip().isEmpty());
    }
    const QString name = QStringLiteral("Wolfgang Amadeus Mozart der Zweite");
    fx.nameHumans({name, QStringLiteral("Ann"), {}, {}, {}});
    auto* header = qobject_cast<ui::FittedLabel*>(fx.seatName(1));
    QVERIFY(header != nullptr);
    QTRY_VERIFY(!header->toolTip().isEmpty());
    const QString shown = header->shownText();
    QVERIFY2(shown.startsWith(QStringLiteral("Wolfgang")), qPrintable(shown));
    QVERIFY2(shown.endsWith(QChar(0x2026)), qPrintable(shown));
    QVERIFY(shown.size() < name.size());
    QVERIFY(header->fontMetrics().horizontalAdvance(shown) <= header->contentsRect().width());
    QCOMPARE(header->toolTip(), name);
    QCOMPARE(header->accessibleName(), name);
    QCOMPARE(header->text(), name);
    // A name that fits is shown whole, without a tooltip.
    auto* fits = qobject_cast<ui::FittedLabel*>(fx.seatName(2));
    QCOMPARE(fits->shownText(), QStringLiteral("Ann"));
    QVERIFY(fits->toolTip().isEmpty());
    // Renamed to a short name, the tooltip goes.
    fx.nameHumans({QStringLiteral("Wolf"), QStringLiteral("Ann"), {}, {}, {}});
    QTRY_COMPARE(header->shownText(), QStringLiteral("Wolf"));
    QVERIFY(header->toolTip().isEmpty());
}

void PlayersTest::markupShownAsTyped() {
    // A name is text, never markup: in its header, in the status line and
    // in the end-of-hand message.
    Fixture fx;
    const QString name = QStringLiteral("<b>x</b>");
    QVERIFY(fx.startHumanGame(name));
    QCOMPARE(fx.seatName(1)->text(), name);
    QCOMPARE(fx.seatName(1)->textFormat(), Qt::PlainText);
    QCOMPARE(fx.status()->text(), QStringLiteral("It's \u2068<b>x</b>\u2069's turn..."));
    QCOMPARE(fx.status()->textFormat(), Qt::PlainText);
    fx.answer.clear();
    while (fx.game().currentSeat == 1 && fx.answer.seen().empty()) {
        const auto p = fx.eligible();
        QVERIFY(p.has_value());
        fx.flip(*p, Fixture::Route::Key);
    }
    QVERIFY(!fx.answer.seen().empty());
    const SeenBox& box = fx.answer.seen().front();
    QCOMPARE(box.format, Qt::PlainText);
    QCOMPARE(box.title, QStringLiteral("Information"));
    // The carriage return of the message shows as a line break.
    const QString points = fx.list(1)->line(0);
    QCOMPARE(
        box.text,
        QStringLiteral("\u2068<b>x</b>\u2069 your hand is over. \nYou get %1 points.").arg(points));
}

QTEST_MAIN(PlayersTest)
#include "players_test.moc"
