// SPDX-License-Identifier: GPL-3.0-or-later
// Phones at the desktop: nothing listens until Invite Players, the
// invitation shows its address in a QR code and in words, a seat a phone
// takes is marked by its column and can be freed here, closing it keeps only
// the seated, the mouse still plays every seat, the box a phone confirms
// closes on the desktop, the phones show the desktop's odds, Stop Inviting
// tells the phones, and a phones' module that is missing or of another
// version is refused in words, with nothing else done.
#include <QCheckBox>
#include <QJsonArray>
#include <QLabel>
#include <QLocale>
#include <QPushButton>

#include "net/phones.h"
#include "phone.h"
#include "uitest.h"
#include "windows/invitationwindow.h"

using namespace tovlets;
using namespace tovlets::uitest;
using tovlets::net::testing::Phone;

namespace {

// The tests keep to the loopback, whatever network this machine is on.
const bool kLoopbackOnly = qputenv("TOVLETS_INVITE_ADDRESS", "127.0.0.1");

std::unique_ptr<Phone> seatedPhone(net::Phones& server, int seat) {
    auto phone = std::make_unique<Phone>(server);
    if (!phone->waitOpen()) return nullptr;
    phone->send({{"type", "take"}, {"seat", seat}});
    if (phone->next("seated").value("seat").toInt() != seat) return nullptr;
    return phone;
}

// Invites, names Ann, and seats a phone at her seat.
std::unique_ptr<Phone> inviteAnn(Fixture& fx) {
    fx.action(QStringLiteral("inviteAction"))->trigger();
    fx.nameHumans({QStringLiteral("Ann"), {}, {}, {}, {}});
    net::Phones* phones = fx.program().session.phones();
    return phones != nullptr ? seatedPhone(*phones, 1) : nullptr;
}

}  // namespace

class InvitationTest : public QObject {
    Q_OBJECT

private slots:
    void init() { QVERIFY(kLoopbackOnly); }
    void nothingListensUntilTheInvitation();
    void theQrCodeIsDrawnFromTheAddress();
    void aSeatTakenIsMarkedAndCanBeFreed();
    void closingTheInvitationKeepsOnlyTheSeated();
    void thePhonesShowTheDesktopsOdds();
    void theMouseStillPlaysAPhonesSeat();
    void aPhoneClosesTheDesktopsBox();
    void stopInvitingTellsThePhones();
    void aModuleNotThisVersionsIsRefused_data();
    void aModuleNotThisVersionsIsRefused();
};

void InvitationTest::nothingListensUntilTheInvitation() {
    Fixture fx;
    QVERIFY(fx.program().session.phones() == nullptr);
    // Stop Inviting with nobody invited does nothing and loads nothing.
    fx.action(QStringLiteral("stopInvitingAction"))->trigger();
    QVERIFY(fx.program().session.phones() == nullptr);
    QCOMPARE(fx.action(QStringLiteral("inviteAction"))->text(),
             QStringLiteral("&Invite Players..."));
    fx.action(QStringLiteral("inviteAction"))->trigger();
    net::Phones* phones = fx.program().session.phones();
    QVERIFY(phones != nullptr && phones->listening());
    auto* window = fx.mainWindow().invitationWindow();
    QVERIFY(window != nullptr && window->isVisible());
    const QString address = window->findChild<QLabel*>(QStringLiteral("invitationAddress"))->text();
    QCOMPARE(address, phones->invitation().toString());
    QVERIFY(address.startsWith(QStringLiteral("http://127.0.0.1:")));
    QVERIFY(!window->findChild<QLabel*>(QStringLiteral("invitationCode"))->pixmap().isNull());
    // Closed with no phone seated, nothing listens any more; inviting again
    // is a new invitation.
    window->findChild<QPushButton*>(QStringLiteral("closeInvitationButton"))->click();
    QVERIFY(!window->isVisible());
    QVERIFY(QTest::qWaitFor([&] { return !phones->listening(); }));
    fx.action(QStringLiteral("inviteAction"))->trigger();
    QVERIFY(window->isVisible());
    QVERIFY(phones->listening());
    QVERIFY(phones->invitation().toString() != address);
    QCOMPARE(window->findChild<QLabel*>(QStringLiteral("invitationAddress"))->text(),
             phones->invitation().toString());
}

void InvitationTest::closingTheInvitationKeepsOnlyTheSeated() {
    Fixture fx;
    auto ann = inviteAnn(fx);
    QVERIFY(ann);
    net::Phones& phones = *fx.program().session.phones();
    const QString address = phones.invitation().toString();
    auto* window = fx.mainWindow().invitationWindow();
    window->findChild<QPushButton*>(QStringLiteral("closeInvitationButton"))->click();
    QTest::qWait(50);
    QVERIFY(phones.listening());
    QVERIFY(phones.seatConnected(1));
    // Nobody new, and nothing said to them: a page that holds no key says
    // nothing either, and is closed after the handshake's time.
    Phone stranger(phones);
    QVERIFY(stranger.waitClosed(10000));
    QVERIFY(stranger.received.empty());
    // Invited again while Ann is seated: the same address lets new phones in.
    fx.action(QStringLiteral("inviteAction"))->trigger();
    QCOMPARE(phones.invitation().toString(), address);
    Phone newcomer(phones);
    QVERIFY(newcomer.waitOpen());
    QVERIFY(newcomer.next("welcome").contains("version"));
}

void InvitationTest::thePhonesShowTheDesktopsOdds() {
    Fixture fx;
    auto ann = inviteAnn(fx);
    QVERIFY(ann);
    QVERIFY(fx.startHumanGame());
    ann->skipAll();
    fx.action(QStringLiteral("showOddsAction"))->trigger();
    // Each disk's odds as the desktop draws them on it.
    const QJsonArray odds = ann->next("odds").value("odds").toArray();
    QCOMPARE(odds.size(), Table::kPositions);
    for (const QJsonValue& value : odds) {
        const QJsonObject disk = value.toObject();
        const ui::DiskWidget* shown = fx.disk(disk.value("position").toInt());
        QCOMPARE(QLocale::c().toString(disk.value("penaltyTenths").toInt() / 10.0, 'f', 1),
                 shown->oddsPenalty());
        QCOMPARE(QStringLiteral("%1%").arg(disk.value("cleanPercent").toInt()), shown->oddsClean());
    }
    fx.action(QStringLiteral("showOddsAction"))->trigger();
    QVERIFY(ann->next("odds").value("odds").toArray().isEmpty());
}

void InvitationTest::theQrCodeIsDrawnFromTheAddress() {
    Fixture fx;
    fx.action(QStringLiteral("inviteAction"))->trigger();
    const net::Phones& phones = *fx.program().session.phones();
    const QImage a =
        phones.qrCode(QStringLiteral("http://192.168.1.20:40123/AAAAAAAAAAAAAAAAAAAAAA/"));
    const QImage b =
        phones.qrCode(QStringLiteral("http://192.168.1.20:40123/BAAAAAAAAAAAAAAAAAAAAA/"));
    QVERIFY(!a.isNull());
    QCOMPARE(a.width(), a.height());
    // Version 3 or more (29 modules and up) with its quiet zone of 4.
    QVERIFY(a.width() >= 29 + 8);
    QVERIFY(a != b);
    // The quiet zone is white, the finder pattern's corner black.
    QCOMPARE(a.pixelIndex(0, 0), 0);
    QCOMPARE(a.pixelIndex(4, 4), 1);
}

void InvitationTest::aSeatTakenIsMarkedAndCanBeFreed() {
    Fixture fx;
    fx.nameHumans({QStringLiteral("Ann"), QStringLiteral("Bob"), {}, {}, {}});
    fx.action(QStringLiteral("inviteAction"))->trigger();
    net::Phones& phones = *fx.program().session.phones();
    ui::TableView* view = fx.mainWindow().tableView();
    QVERIFY(!view->heldByPhone(2));
    auto bob = seatedPhone(phones, 2);
    QVERIFY(bob);
    QVERIFY(QTest::qWaitFor([&] { return view->heldByPhone(2); }));
    auto* mark = view->findChild<QWidget*>(QStringLiteral("phoneMark2"));
    QVERIFY(mark != nullptr && mark->isVisible());
    QCOMPARE(mark->accessibleName(), QStringLiteral("Bob's seat is taken by a phone"));
    auto* window = fx.mainWindow().invitationWindow();
    auto* free = window->findChild<QPushButton*>(QStringLiteral("freeSeat2"));
    QVERIFY(free != nullptr && !free->isHidden());
    QVERIFY(window->findChild<QPushButton*>(QStringLiteral("freeSeat1"))->isHidden());
    auto* open = window->findChild<QCheckBox*>(QStringLiteral("openToPhones2"));
    QVERIFY(open != nullptr && !open->isHidden() && open->isChecked());
    QCOMPARE(open->accessibleName(), QStringLiteral("Open the seat of Bob to phones"));
    free->click();
    QCOMPARE(bob->next("released").value("reason").toString(), QStringLiteral("sentAway"));
    QVERIFY(!phones.seatHeld(2));
    QVERIFY(!view->heldByPhone(2));
    QVERIFY(!mark->isVisible());
    // Sent away, Bob's phone cannot take the seat back: it is closed to
    // phones until the box is ticked again.
    QVERIFY(!open->isHidden() && !open->isChecked());
    QVERIFY(window->findChild<QLabel*>(QStringLiteral("seatState2")) != nullptr);
    QCOMPARE(window->findChild<QLabel*>(QStringLiteral("seatState2"))->text(),
             QStringLiteral("Bob: closed to phones"));
    bob->send({{"type", "take"}, {"seat", 2}});
    QCOMPARE(bob->next("refused").value("what").toString(), QStringLiteral("take"));
    open->click();
    QVERIFY(phones.seatOpen(2));
    QVERIFY(open->isHidden());
    bob->send({{"type", "take"}, {"seat", 2}});
    QCOMPARE(bob->next("seated").value("seat").toInt(), 2);
}

void InvitationTest::theMouseStillPlaysAPhonesSeat() {
    Fixture fx;
    auto ann = inviteAnn(fx);
    QVERIFY(ann);
    // The invitation is closed, as it is once the players have their seats,
    // so that nothing lies over the table the mouse clicks.
    fx.mainWindow().invitationWindow()->hide();
    fx.mainWindow().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&fx.mainWindow()));
    QVERIFY(fx.startHumanGame());
    ann->skipAll();
    fx.click(fx.disk(3));  // its middle, under its face: a click on either flips it
    // Revealed, or its 3 ended the hand at once and the next is dealt.
    QVERIFY(QTest::qWaitFor(
        [&] { return fx.table().disk(3).revealed || !fx.table().seat(1).scores.empty(); }));
    // And the phone saw the desktop's flip.
    const QJsonObject disk = ann->nextRevealedDisk();
    QCOMPARE(disk.value("position").toInt(), 3);
}

void InvitationTest::aPhoneClosesTheDesktopsBox() {
    Fixture fx;
    auto ann = inviteAnn(fx);
    QVERIFY(ann);
    QVERIFY(fx.startHumanGame());
    // The end of Ann's hand waits on the desktop, with nobody at its OK: the
    // phone confirms it.
    bool boxOpened = false;
    fx.answer.then([&](QWidget*) {
        boxOpened = true;
        ann->send({{"type", "confirm"}});
    });
    for (int tries = 0; tries < 40 && !boxOpened; ++tries) {
        if (const int p = net::testing::flippableDisk(fx.table()))
            ann->send({{"type", "flip"}, {"position", p}});
        QTest::qWait(150);
    }
    QVERIFY(boxOpened);
    QVERIFY(QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 5000));
    QVERIFY(ann->next("messageClosed").contains("type"));
    QCOMPARE(fx.answer.unexpected(), 0);
    QCOMPARE(fx.table().seat(1).scores.size(), std::size_t{1});
}

void InvitationTest::stopInvitingTellsThePhones() {
    Fixture fx;
    auto ann = inviteAnn(fx);
    QVERIFY(ann);
    net::Phones& phones = *fx.program().session.phones();
    QVERIFY(QTest::qWaitFor([&] { return fx.mainWindow().tableView()->heldByPhone(1); }));
    fx.action(QStringLiteral("stopInvitingAction"))->trigger();
    QVERIFY(ann->next("closing").contains("type"));
    QVERIFY(ann->waitClosed());
    QVERIFY(!phones.listening());
    QVERIFY(!fx.mainWindow().invitationWindow()->isVisible());
    QVERIFY(!fx.mainWindow().tableView()->heldByPhone(1));
}

void InvitationTest::aModuleNotThisVersionsIsRefused_data() {
    QTest::addColumn<QString>("module");
    QTest::addColumn<QString>("words");  // the refusal's start, after the common part
    QTest::addColumn<bool>("runs");      // the module's code runs before it is refused
    QTest::newRow("missing") << QStringLiteral("/nonexistent/tovlets_phones.so")
                             << QStringLiteral("is missing (") << false;
    QTest::newRow("of another version")
        << QStringLiteral(TOVLETS_OTHER_MODULE)
        << QStringLiteral("(" TOVLETS_OTHER_MODULE ") belongs to another version") << false;
    // Its metadata says this version, its interface another: loaded, cast,
    // refused and unloaded.
    QTest::newRow("of another version's interface")
        << QStringLiteral(TOVLETS_CLAIMING_MODULE)
        << QStringLiteral("(" TOVLETS_CLAIMING_MODULE ") belongs to another version") << true;
    QTest::newRow("not a module") << QStringLiteral(TOVLETS_NOT_A_MODULE)
                                  << QStringLiteral("(" TOVLETS_NOT_A_MODULE ") cannot be loaded")
                                  << false;
}

void InvitationTest::aModuleNotThisVersionsIsRefused() {
    QFETCH(QString, module);
    QFETCH(QString, words);
    QFETCH(bool, runs);
    qunsetenv("TOVLETS_OTHER_MODULE_RAN");
    Fixture fx;
    ui::Session& session = fx.program().session;
    session.setPhonesModule(module);
    fx.action(QStringLiteral("inviteAction"))->trigger();
    QVERIFY(session.phones() == nullptr);
    // A module the metadata refuses is never started; the one whose
    // metadata claims this version is, and its interface refuses it.
    QCOMPARE(qEnvironmentVariableIsSet("TOVLETS_OTHER_MODULE_RAN"), runs);
    // Said in the invitation window, in place of the address; nothing
    // listens and nothing follows the table.
    auto* window = fx.mainWindow().invitationWindow();
    QVERIFY(window != nullptr && window->isVisible());
    const QString refusal = window->refusal();
    QVERIFY2(refusal.startsWith(QStringLiteral("The table cannot be opened to phones: the part of "
                                               "Tovlets that serves them ")),
             qPrintable(refusal));
    QVERIFY2(refusal.contains(words), qPrintable(refusal));
    auto* refusalLabel = window->findChild<QLabel*>(QStringLiteral("invitationRefusal"));
    QVERIFY(refusalLabel->isVisible());
    QCOMPARE(refusalLabel->textFormat(), Qt::PlainText);
    QVERIFY(!window->findChild<QLabel*>(QStringLiteral("invitationAddress"))->isVisible());
    QVERIFY(window->address().isEmpty());
    QVERIFY(window->findChild<QPushButton*>(QStringLiteral("freeSeat1"))->isHidden());
    QVERIFY(fx.startHumanGame());  // the table plays on as before
    QVERIFY(!fx.mainWindow().tableView()->heldByPhone(1));
    // The next invitation tries again, and the program's own module is taken.
    window->hide();
    session.setPhonesModule(ui::Session::defaultPhonesModule());
    fx.action(QStringLiteral("inviteAction"))->trigger();
    QVERIFY(session.phones() != nullptr && session.phones()->listening());
    QVERIFY(window->refusal().isEmpty());
    QVERIFY(window->address().startsWith(QStringLiteral("http://127.0.0.1:")));
}

QTEST_MAIN(InvitationTest)
#include "invitation_test.moc"
