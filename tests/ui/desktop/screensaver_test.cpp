// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop stays awake while phones play: a screen saver of the test's
// own serves org.freedesktop.ScreenSaver on the test's own session bus
// (the test runs under dbus-run-session) and counts what the program asks
// of it. Held off only while a game is under way with a phone seated; let
// go when the game ends, when the last phone leaves, and when the program
// ends.
#include <QDBusConnection>
#include <QDBusConnectionInterface>

#include "net/phones.h"
#include "phone.h"
#include "uitest.h"

using namespace tovlets;
using namespace tovlets::uitest;
using tovlets::net::testing::Phone;

namespace {

const bool kLoopbackOnly = qputenv("TOVLETS_INVITE_ADDRESS", "127.0.0.1");

}  // namespace

// The desktop's screen saver as a program sees it on the bus.
class FakeScreenSaver : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public:
    int inhibits = 0;
    int uninhibits = 0;
    QStringList applications;
    QStringList reasons;
    QList<uint> held;     // the cookies granted and not let go
    QList<uint> unknown;  // let go without having been granted

public slots:
    uint Inhibit(const QString& application, const QString& reason) {
        ++inhibits;
        applications << application;
        reasons << reason;
        held << next_;
        return next_++;
    }
    void UnInhibit(uint cookie) {
        ++uninhibits;
        if (!held.removeOne(cookie)) unknown << cookie;
    }

private:
    uint next_ = 41;
};

class ScreenSaverTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void nothingIsAskedWithoutPhones();
    void heldOffWhilePhonesPlay();
    void letGoWhenTheProgramEnds();

private:
    FakeScreenSaver saver_;
};

void ScreenSaverTest::initTestCase() {
    QVERIFY(kLoopbackOnly);
    // A connection of its own, as the desktop's screen saver has.
    QDBusConnection bus =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("screenSaver"));
    QVERIFY2(bus.isConnected(), "no session bus: run under dbus-run-session");
    QVERIFY(bus.registerObject(QStringLiteral("/org/freedesktop/ScreenSaver"), &saver_,
                               QDBusConnection::ExportAllSlots));
    QVERIFY(bus.registerService(QStringLiteral("org.freedesktop.ScreenSaver")));
}

void ScreenSaverTest::init() {
    saver_.inhibits = 0;
    saver_.uninhibits = 0;
    saver_.applications.clear();
    saver_.reasons.clear();
    saver_.held.clear();
    saver_.unknown.clear();
}

void ScreenSaverTest::nothingIsAskedWithoutPhones() {
    Fixture fx;
    QVERIFY(fx.startHumanGame());
    // Invited, but with no phone seated.
    fx.action(QStringLiteral("inviteAction"))->trigger();
    QVERIFY(fx.startHumanGame());
    QTest::qWait(300);
    QCOMPARE(saver_.inhibits, 0);
}

void ScreenSaverTest::heldOffWhilePhonesPlay() {
    Fixture fx;
    fx.action(QStringLiteral("inviteAction"))->trigger();
    fx.nameHumans({QStringLiteral("Ann"), {}, {}, {}, {}});
    net::Phones& phones = *fx.program().session.phones();
    auto ann = std::make_unique<Phone>(phones);
    QVERIFY(ann->waitOpen());
    ann->send({{"type", "take"}, {"seat", 1}});
    QCOMPARE(ann->next("seated").value("seat").toInt(), 1);
    // Seated, with no game under way: the screen saver may run.
    QTest::qWait(300);
    QCOMPARE(saver_.inhibits, 0);

    // A game under way: held off once, by the program, for a reason it says.
    QVERIFY(fx.startHumanGame());
    QVERIFY(QTest::qWaitFor([&] { return saver_.held.size() == 1; }));
    QCOMPARE(saver_.inhibits, 1);
    QVERIFY(!saver_.applications.first().isEmpty());
    QCOMPARE(saver_.reasons.first(), QStringLiteral("Players are at the table with their phones"));
    // A new hand, a new game: still the one hold.
    QVERIFY(fx.startHumanGame());
    QTest::qWait(200);
    QCOMPARE(saver_.inhibits, 1);

    // The last phone leaves: let go.
    ann->send({{"type", "leave"}});
    QVERIFY(QTest::qWaitFor([&] { return saver_.uninhibits == 1; }));
    QVERIFY(saver_.held.isEmpty());
    QVERIFY(saver_.unknown.isEmpty());

    // Back in its seat during the game: held off again, until the game ends.
    ann->send({{"type", "take"}, {"seat", 1}});
    QVERIFY(QTest::qWaitFor([&] { return saver_.held.size() == 1; }));
    QCOMPARE(saver_.inhibits, 2);
    fx.playToText()->setText(QStringLiteral("1"));
    for (int tries = 0; tries < 200 && !fx.game().gameOver; ++tries) {
        if (const int p = net::testing::flippableDisk(fx.table()))
            ann->send({{"type", "flip"}, {"position", p}});
        QTest::qWait(100);
    }
    QVERIFY(fx.game().gameOver);
    QVERIFY(QTest::qWaitFor([&] { return saver_.uninhibits == 2; }));
    QVERIFY(saver_.held.isEmpty());
    QVERIFY(saver_.unknown.isEmpty());
    QVERIFY(QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }));
}

void ScreenSaverTest::letGoWhenTheProgramEnds() {
    {
        Fixture fx;
        fx.action(QStringLiteral("inviteAction"))->trigger();
        fx.nameHumans({QStringLiteral("Ann"), {}, {}, {}, {}});
        net::Phones& phones = *fx.program().session.phones();
        Phone ann(phones);
        QVERIFY(ann.waitOpen());
        ann.send({{"type", "take"}, {"seat", 1}});
        QCOMPARE(ann.next("seated").value("seat").toInt(), 1);
        QVERIFY(fx.startHumanGame());
        QVERIFY(QTest::qWaitFor([&] { return saver_.held.size() == 1; }));
    }
    QVERIFY(QTest::qWaitFor([&] { return saver_.uninhibits == 1; }));
    QVERIFY(saver_.held.isEmpty());
}

QTEST_MAIN(ScreenSaverTest)
#include "screensaver_test.moc"
