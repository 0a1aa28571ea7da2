// SPDX-License-Identifier: GPL-3.0-or-later
// The play-to box in the window: loose text while it has the focus, the
// bounds when the focus leaves and when it is stepped, refused characters,
// every change reaching playTo, and Play's check of the limit.
#include <QLocale>
#include <QSignalSpy>
#include <chrono>
#include <map>
#include <thread>

#include "uitest.h"

using namespace tovlets;
using namespace tovlets::uitest;

class PlayToTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void typedThenLeft_data();
    void typedThenLeft();
    void leftByMouse();
    void refusedCharacters();
    void stepped_data();
    void stepped();
    void steppedByButtons();
    void zeroThenAltP();
    void zeroThenClickOnPlay();
    void wholeValueKept_data();
    void wholeValueKept();
    void noWholeNumberRefused_data();
    void noWholeNumberRefused();
    void noWholeNumberDuringAGame_data();
    void noWholeNumberDuringAGame();
    void fastTyping_data();
    void fastTyping();
};

void PlayToTest::typedThenLeft_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("whileFocused");
    QTest::addColumn<QString>("afterwards");
    QTest::addColumn<int>("playTo");
    const std::vector<std::tuple<const char*, const char*, int, const char*, int>> rows{
        {"in range", "12", 12, "12", 12},
        {"upper bound", "1000", 1000, "1000", 1000},
        {"zero", "0", 0, "1", 1},
        {"negative", "-5", -5, "1", 1},
        {"above the bound", "5000", 5000, "1000", 1000},
        {"65536", "65536", 65536, "1000", 1000},
        // Text that is no whole number keeps the last whole number typed, or
        // the 25 the box held before it was emptied.
        {"lone sign", "-", 25, "-", 25},
        {"decimal", "2.5", 2, "2.5", 2},
        {"beyond 32 bits", "99999999999", 999999999, "99999999999", 999999999},
        {"signs only", "+-", 25, "+-", 25},
    };
    for (const auto& [name, typed, during, after, playTo] : rows) {
        QTest::newRow(name) << QString::fromLatin1(typed) << during << QString::fromLatin1(after)
                            << playTo;
    }
}

void PlayToTest::typedThenLeft() {
    // Typing does not bound the value; leaving the box does, and leaves text
    // that is no number as it is, and the limit in force with it.
    QFETCH(QString, typed);
    QFETCH(int, whileFocused);
    QFETCH(QString, afterwards);
    QFETCH(int, playTo);
    Fixture fx;
    QSignalSpy changes(fx.playToBox(), &ui::PlayToBox::changed);
    fx.typePlayTo(typed);
    QCOMPARE(fx.playToBox()->text(), typed);
    QCOMPARE(fx.game().playTo, whileFocused);
    // One change for the emptied box and one per character typed.
    QCOMPARE(changes.count(), 1 + typed.size());
    fx.key(Qt::Key_Tab);
    QVERIFY(fx.mainWindow().focusWidget() != fx.playToText());
    QCOMPARE(fx.playToBox()->text(), afterwards);
    QCOMPARE(fx.game().playTo, playTo);
    QCOMPARE(changes.count(), 1 + typed.size() + (afterwards != typed ? 1 : 0));
}

void PlayToTest::leftByMouse() {
    Fixture fx;
    fx.typePlayTo(QStringLiteral("-7"));
    QCOMPARE(fx.game().playTo, -7);
    fx.click(fx.list(2));
    QCOMPARE(fx.mainWindow().focusWidget(), fx.list(2));
    QCOMPARE(fx.playToBox()->text(), QStringLiteral("1"));
    QCOMPARE(fx.game().playTo, 1);
    // A box opening over the window takes the focus for a while only.
    fx.typePlayTo(QStringLiteral("0"));
    fx.answer.then([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    fx.action("aboutAction")->trigger();
    QVERIFY(fx.answer.scriptDone());
    QCOMPARE(fx.playToBox()->text(), QStringLiteral("0"));
    QCOMPARE(fx.game().playTo, 0);
}

void PlayToTest::refusedCharacters() {
    Fixture fx;
    fx.typePlayTo(QStringLiteral("2"));
    QSignalSpy refused(fx.playToBox(), &ui::PlayToBox::refused);
    QSignalSpy changes(fx.playToBox(), &ui::PlayToBox::changed);
    for (char c : std::string("a Z=x/")) {
        fx.type(QString(QLatin1Char(c)));
    }
    fx.key(Qt::Key_Return);
    fx.key(Qt::Key_Enter);
    QCOMPARE(refused.count(), 8);
    QCOMPARE(changes.count(), 0);
    QCOMPARE(fx.playToBox()->text(), QStringLiteral("2"));
    // Digits, signs, the decimal separator and control characters get in.
    fx.type(QStringLiteral("5+-."));
    QCOMPARE(fx.playToBox()->text(), QStringLiteral("25+-."));
    fx.key(Qt::Key_Backspace);
    fx.key(Qt::Key_Backspace);
    fx.key(Qt::Key_Backspace);
    QCOMPARE(fx.playToBox()->text(), QStringLiteral("25"));
    QCOMPARE(refused.count(), 8);
    QCOMPARE(fx.game().playTo, 25);
    // Refusals sound the beep and nothing else happens in the game.
    QCOMPARE(fx.game().currentSeat, -1);
    QVERIFY(fx.answer.seen().empty());
}

void PlayToTest::stepped_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("afterwards");
    const std::vector<std::tuple<const char*, const char*, Qt::Key, const char*>> rows{
        {"up", "25", Qt::Key_Up, "26"},
        {"down", "25", Qt::Key_Down, "24"},
        {"up at the top", "1000", Qt::Key_Up, "1000"},
        {"down at the bottom", "1", Qt::Key_Down, "1"},
        {"up from zero", "0", Qt::Key_Up, "1"},
        {"down from zero", "0", Qt::Key_Down, "1"},
        {"down from far above", "5000", Qt::Key_Down, "1000"},
        {"up from no number", "-", Qt::Key_Up, "2"},
        {"down from a decimal", "1.5", Qt::Key_Down, "1"},
    };
    for (const auto& [name, typed, key, after] : rows) {
        QTest::newRow(name) << QString::fromLatin1(typed) << int(key) << QString::fromLatin1(after);
    }
}

void PlayToTest::stepped() {
    QFETCH(QString, typed);
    QFETCH(int, key);
    QFETCH(QString, afterwards);
    Fixture fx;
    fx.typePlayTo(typed);
    fx.key(static_cast<Qt::Key>(key));
    QCOMPARE(fx.playToBox()->text(), afterwards);
    QCOMPARE(fx.game().playTo, afterwards.toInt());
    QCOMPARE(fx.mainWindow().focusWidget(), fx.playToText());
}

void PlayToTest::steppedByButtons() {
    Fixture fx;
    fx.list(0)->setFocus();
    QToolButton* up = fx.playToBox()->upButton();
    QToolButton* down = fx.playToBox()->downButton();
    fx.click(up);
    QCOMPARE(fx.playToBox()->text(), QStringLiteral("26"));
    QCOMPARE(fx.game().playTo, 26);
    // The buttons take the focus to the box's text.
    QCOMPARE(fx.mainWindow().focusWidget(), fx.playToText());
    fx.click(down);
    fx.click(down);
    QCOMPARE(fx.playToBox()->text(), QStringLiteral("24"));
    QCOMPARE(fx.game().playTo, 24);
}

void PlayToTest::zeroThenAltP() {
    // Alt+P clicks Play while the box keeps the focus, so the 0 is not yet
    // bounded: Play refuses it, after emptying the lists, and deals nothing.
    Fixture fx;
    fx.nameHumans({QStringLiteral("Ann"), {}, {}, {}, {}});
    fx.click(fx.playButton());  // the computer's hand, then Ann's turn
    QTRY_COMPARE(fx.game().currentSeat, 1);
    QTRY_VERIFY(!fx.game().stepRunning());
    QCOMPARE(fx.list(0)->count(), 1);
    std::array<DiskState, 5> colours{};
    for (int p = 1; p <= 5; ++p)
        colours.at(static_cast<std::size_t>(p - 1)) = fx.table().disk(p).state;
    fx.answer.clear();

    fx.typePlayTo(QStringLiteral("0"));
    QCOMPARE(fx.game().playTo, 0);
    fx.key(Qt::Key_P, Qt::AltModifier);
    QCOMPARE(fx.answer.seen().size(), std::size_t{1});
    const SeenBox& box = fx.answer.seen().front();
    QCOMPARE(box.title, QStringLiteral("Error"));
    QCOMPARE(box.text, QStringLiteral("Specify the play to value first."));
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.buttons, QStringList{QStringLiteral("&OK")});
    QCOMPARE(box.format, Qt::PlainText);
    for (int seat = 0; seat < 6; ++seat) QCOMPARE(fx.list(seat)->count(), 0);
    QCOMPARE(fx.game().currentSeat, -1);
    for (int p = 1; p <= 5; ++p)
        QCOMPARE(fx.table().disk(p).state, colours.at(static_cast<std::size_t>(p - 1)));
    QCOMPARE(fx.mainWindow().focusWidget(), fx.playToText());
    QCOMPARE(fx.playToBox()->text(), QStringLiteral("0"));
    QTest::qWait(50);
    QCOMPARE(fx.game().currentSeat, -1);  // nothing dealt later either
}

void PlayToTest::zeroThenClickOnPlay() {
    // A click on Play takes the focus from the box first: the box writes 1
    // and the game is played to 1.
    Fixture fx;
    fx.nameHumans({QStringLiteral("Ann"), {}, {}, {}, {}});
    fx.typePlayTo(QStringLiteral("0"));
    fx.click(fx.playButton());
    QCOMPARE(fx.playToBox()->text(), QStringLiteral("1"));
    QCOMPARE(fx.game().playTo, 1);
    QVERIFY(!fx.answer.sawText(QStringLiteral("Specify the play to value first.")));
    // The computer's hand was played and scored against the limit of 1.
    QTRY_VERIFY(fx.answer.seen().size() >= 2);
    QCOMPARE(fx.answer.seen().at(1).text.left(17), QStringLiteral("My hand is over. "));
    QCOMPARE(fx.list(0)->count(), 1);
    const bool lost = fx.list(0)->line(0).toInt() >= 1;
    QCOMPARE(fx.answer.sawText(QStringLiteral("Game Over YOU BUY THE BEER !")), lost);
}

void PlayToTest::wholeValueKept_data() {
    QTest::addColumn<QString>("typed");
    QTest::newRow("65536 is not 0") << "65536";
    QTest::newRow("40000 is not negative") << "40000";
    QTest::newRow("32768") << "32768";
}

void PlayToTest::wholeValueKept() {
    // playTo keeps the box's whole value, so Play goes ahead with it.
    QFETCH(QString, typed);
    Fixture fx;
    fx.nameHumans({QStringLiteral("Ann"), {}, {}, {}, {}});
    fx.typePlayTo(typed);
    QCOMPARE(fx.game().playTo, typed.toInt());
    fx.key(Qt::Key_P, Qt::AltModifier);
    QVERIFY(!fx.answer.sawText(QStringLiteral("Specify the play to value first.")));
    QTRY_COMPARE(fx.game().currentSeat, 1);  // the computer played, then Ann
    QCOMPARE(fx.playToBox()->text(), typed);
    QVERIFY(!fx.answer.sawText(QStringLiteral("Game Over YOU BUY THE BEER !")));
}

void PlayToTest::noWholeNumberRefused_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("byMouse");
    for (const char* typed : {"2.5", "", "-", "99999999999"}) {
        for (const bool byMouse : {false, true}) {
            QTest::addRow("\"%s\" %s", typed, byMouse ? "click" : "Alt+P")
                << QString::fromLatin1(typed) << byMouse;
        }
    }
}

void PlayToTest::noWholeNumberRefused() {
    // Play refuses a box that shows no whole number as it refuses 0, by the
    // keyboard and by a click that takes the focus from the box first.
    QFETCH(QString, typed);
    QFETCH(bool, byMouse);
    Fixture fx;
    fx.nameHumans({QStringLiteral("Ann"), {}, {}, {}, {}});
    fx.answer.clear();
    fx.typePlayTo(typed);
    if (byMouse) {
        fx.click(fx.playButton());
    } else {
        fx.key(Qt::Key_P, Qt::AltModifier);
    }
    QTRY_COMPARE(fx.answer.seen().size(), std::size_t{1});
    const SeenBox& box = fx.answer.seen().front();
    QCOMPARE(box.title, QStringLiteral("Error"));
    QCOMPARE(box.text, QStringLiteral("Specify the play to value first."));
    QCOMPARE(box.icon, QMessageBox::Critical);
    QTRY_COMPARE(fx.mainWindow().focusWidget(), fx.playToText());
    QCOMPARE(fx.playToBox()->text(), typed);
    QTest::qWait(50);
    QCOMPARE(fx.game().currentSeat, -1);
    QCOMPARE(fx.list(0)->count(), 0);
    // A whole number typed over it is taken, and Play goes ahead.
    fx.typePlayTo(QStringLiteral("30"));
    QCOMPARE(fx.game().playTo, 30);
    fx.key(Qt::Key_P, Qt::AltModifier);
    QTRY_COMPARE(fx.game().currentSeat, 1);
    QCOMPARE(fx.answer.count(QStringLiteral("Specify the play to value first.")), 1);
}

void PlayToTest::noWholeNumberDuringAGame_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // The box holds 25; the player types over its last digit, or after it.
    QTest::newRow("2.") << "."
                        << "2.";
    QTest::newRow("25.") << ""
                         << "25.";
}

void PlayToTest::noWholeNumberDuringAGame() {
    // Text that is no whole number leaves the game played to the 25 in force:
    // Ann's hand ends, and the game goes on.
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    Fixture fx;
    QVERIFY(fx.startHumanGame());
    fx.typePlayTo(QStringLiteral("25"));
    fx.key(Qt::Key_End);
    if (!typed.isEmpty()) fx.key(Qt::Key_Left, Qt::ShiftModifier);
    fx.type(typed.isEmpty() ? QStringLiteral(".") : typed);
    QCOMPARE(fx.playToBox()->text(), shown);
    QCOMPARE(fx.game().playTo, 25);

    const std::size_t boxes = fx.answer.seen().size();
    while (fx.answer.seen().size() == boxes) {
        const auto p = fx.eligible();
        QVERIFY(p.has_value());
        fx.flip(*p, Fixture::Route::Face);
    }
    const SeenBox& box = fx.answer.seen().at(boxes);
    QVERIFY(
        withoutIsolates(box.text).startsWith(QStringLiteral("Ann your hand is over. \nYou get ")));
    QTest::qWait(50);
    QVERIFY(fx.list(1)->count() == 1);
    QVERIFY(fx.list(1)->line(0).toInt() < 25);
    QVERIFY(!fx.answer.sawText(kGameOver));
    QVERIFY(!fx.game().gameOver);
    QTRY_COMPARE(fx.game().currentSeat, 1);  // the next hand is Ann's again
    QCOMPARE(fx.playToBox()->text(), shown);
}

namespace {
// Counts the flips of each disk, and logs each key that reaches the play-to box with what had
// happened by then.
class KeyOrderLog : public QObject {
public:
    explicit KeyOrderLog(Fixture& fx) : fx_(fx) {
        for (int p = 1; p <= 5; ++p) fx.disk(p)->installEventFilter(this);
        fx.playToText()->installEventFilter(this);
    }
    std::map<int, int> flips;  // by position
    QString typed;             // the characters in the order the box got them
    QStringList faults;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A flip hides its disk for its pause in the middle: one hiding a flip.
        if (event->type() == QEvent::Hide) {
            if (auto* disk = qobject_cast<ui::DiskWidget*>(watched)) ++flips[disk->position()];
        } else if (event->type() == QEvent::KeyPress && watched == fx_.playToText()) {
            const QString text = static_cast<QKeyEvent*>(event)->text();
            typed += text;
            const int digit = text.toInt();
            // The key's own flip has run to its end before the box sees it.
            if (fx_.game().callDepth() != 0) {
                faults << QStringLiteral("%1 reached the box inside a flip").arg(text);
            }
            if (digit >= 1 && digit <= 5 && flips[digit] != int(typed.count(text))) {
                faults << QStringLiteral("%1 reached the box after %2 flips of its disk")
                              .arg(text)
                              .arg(flips[digit]);
            }
        }
        return false;
    }

private:
    Fixture& fx_;
};

void postKey(QObject* receiver, QChar c) {
    const auto key = static_cast<Qt::Key>(c.unicode());
    QCoreApplication::postEvent(receiver,
                                new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, QString(c)));
    QCoreApplication::postEvent(receiver,
                                new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, QString(c)));
}
}  // namespace

void PlayToTest::fastTyping_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("gapMs");  // 0: all queued at once
    for (const char* typed : {"125", "1234", "65536", "5432154321"}) {
        for (const int gap : {0, 10, 20, 30}) {
            QTest::addRow("%s every %d ms", typed, gap) << QString::fromLatin1(typed) << gap;
        }
    }
}

void PlayToTest::fastTyping() {
    // Keys come faster than a flip: each digit 1 to 5 still flips its disk
    // before it reaches the box, and the box gets every key in its order.
    QFETCH(QString, typed);
    QFETCH(int, gapMs);
    Fixture fx;
    fx.typePlayTo(QString());
    QCOMPARE(fx.mainWindow().focusWidget(), fx.playToText());
    KeyOrderLog log(fx);
    QObject* receiver = fx.playToText();
    if (gapMs == 0) {
        for (QChar c : typed) postKey(receiver, c);
    } else {
        // The keyboard's queue fills while the window is busy, as it does
        // from another thread here.
        std::thread typist([receiver, typed, gapMs] {
            for (QChar c : typed) {
                postKey(receiver, c);
                std::this_thread::sleep_for(std::chrono::milliseconds(gapMs));
            }
        });
        (void)QTest::qWaitFor([&] { return log.typed.size() >= typed.size(); }, kWait);
        typist.join();
    }
    QTRY_COMPARE(fx.playToBox()->text(), typed);
    QTest::qWait(100);
    QCOMPARE(fx.playToBox()->text(), typed);
    QCOMPARE(log.typed, typed);
    QCOMPARE(log.faults.join(QStringLiteral("; ")), QString());
    for (int p = 1; p <= 5; ++p) QCOMPARE(log.flips[p], int(typed.count(QString::number(p))));
    // The limit is the last whole number the box showed.
    std::int32_t limit = 25;
    for (qsizetype n = 1; n <= typed.size(); ++n) {
        if (const auto v = ui::PlayToBox::parse(typed.left(n))) limit = *v;
    }
    QCOMPARE(fx.game().playTo, limit);
}

QTEST_MAIN(PlayToTest)
#include "playtobox_test.moc"
