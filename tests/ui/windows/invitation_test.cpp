// SPDX-License-Identifier: GPL-3.0-or-later
// Phones at the desktop: nothing listens until Invite Players, the
// invitation shows its address in a QR code and in words, a seat a phone
// takes is marked by its column and can be freed here, closing it keeps only
// the seated, the mouse still plays every seat, the box a phone confirms
// closes on the desktop, the phones show the desktop's odds, Stop Inviting
// tells the phones, and a phones' module that is missing or of another
// version is refused in words, with nothing else done. The window reads
// its address out, copies it, listens at another address or on fixed
// ports, closes on Return, and lies where the boxes centred on the screen
// leave its code visible.
#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QJsonArray>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTcpServer>

#include "kept/options.h"
#include "net/phones.h"
#include "phone.h"
#include "uitest.h"
#include "windows/invitationwindow.h"

using namespace tovlets;
using namespace tovlets::uitest;
using tovlets::net::testing::Phone;

namespace {

// The tests keep to the loopback, whatever network this machine is on, and
// two of its addresses stand for two networks.
const bool kLoopbackOnly = qputenv("TOVLETS_INVITE_ADDRESS", "127.0.0.1,127.0.0.2");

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

template <class T>
T* child(QWidget* window, const char* name) {
    return window->findChild<T*>(QString::fromLatin1(name));
}

// A port nothing listens on, nor on the next one, as far as can be told.
quint16 freePortPair() {
    for (int tries = 0; tries < 50; ++tries) {
        QTcpServer first;
        QTcpServer second;
        if (!first.listen(QHostAddress::LocalHost, 0)) continue;
        const quint16 port = first.serverPort();
        if (port < 65534 && second.listen(QHostAddress::LocalHost, port + 1)) return port;
    }
    return 0;
}

QString describe(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

}  // namespace

class InvitationTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        QVERIFY(kLoopbackOnly);
        // Each case starts where the options do before any choice.
        ui::Options options;
        options.setPhonesAddress({});
        options.setFixedPorts(false);
    }
    void nothingListensUntilTheInvitation();
    void theQrCodeIsDrawnFromTheAddress();
    void aSeatTakenIsMarkedAndCanBeFreed();
    void closingTheInvitationKeepsOnlyTheSeated();
    void thePhonesShowTheDesktopsOdds();
    void theMouseStillPlaysAPhonesSeat();
    void aPhoneClosesTheDesktopsBox();
    void stopInvitingTellsThePhones();
    void theAddressReachesAScreenReader();
    void returnClosesTheWindow();
    void stopInvitingOnlyWhileInvited();
    void anotherAddressListensThere();
    void fixedPortsAndAPortInUse();
    void theBoxesLeaveTheCodeVisible();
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

void InvitationTest::theAddressReachesAScreenReader() {
    Fixture fx;
    fx.action(QStringLiteral("inviteAction"))->trigger();
    const QString url = fx.program().session.phones()->invitation().toString();
    auto* window = fx.mainWindow().invitationWindow();
    auto* address = child<QLabel>(window, "invitationAddress");
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(address);
    QVERIFY(reader != nullptr);
    // The address itself, not a word about it, and what it is for.
    QCOMPARE(reader->text(QAccessible::Name), url);
    QCOMPARE(reader->text(QAccessible::Description),
             QStringLiteral("The address to open in a phone's browser"));
    QVERIFY(address->textInteractionFlags().testFlag(Qt::TextSelectableByKeyboard));
    QVERIFY(address->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
    // Copied whole, to be pasted into a message to a friend.
    QGuiApplication::clipboard()->clear();
    auto* copy = child<QPushButton>(window, "copyAddressButton");
    QCOMPARE(copy->text(), QStringLiteral("Copy &Address"));
    copy->click();
    QCOMPARE(QGuiApplication::clipboard()->text(), url);
    // A new invitation, a new address read out.
    window->findChild<QPushButton*>(QStringLiteral("closeInvitationButton"))->click();
    QVERIFY(QTest::qWaitFor([&] { return !fx.program().session.phones()->listening(); }));
    fx.action(QStringLiteral("inviteAction"))->trigger();
    const QString next = fx.program().session.phones()->invitation().toString();
    QVERIFY(next != url);
    QCOMPARE(reader->text(QAccessible::Name), next);
}

void InvitationTest::returnClosesTheWindow() {
    Fixture fx;
    auto ann = inviteAnn(fx);
    QVERIFY(ann);
    net::Phones& phones = *fx.program().session.phones();
    auto* window = fx.mainWindow().invitationWindow();
    auto* close = child<QPushButton>(window, "closeInvitationButton");
    auto* stop = child<QPushButton>(window, "stopInvitingButton");
    // Shown again (the players dialog took the focus meanwhile), it opens
    // with the focus on Close.
    auto showAgain = [&] {
        // The main window has the focus back, as a desktop gives it back
        // when a window closes (the offscreen platform does not).
        fx.mainWindow().activateWindow();
        if (!QTest::qWaitFor([&] { return QApplication::activeWindow() == &fx.mainWindow(); }))
            return false;
        fx.action(QStringLiteral("inviteAction"))->trigger();
        window->activateWindow();
        return QTest::qWaitFor([&] { return QApplication::activeWindow() == window; });
    };
    QVERIFY(showAgain());
    QCOMPARE(QApplication::focusWidget(), close);
    QVERIFY(close->isDefault());
    QVERIFY(!stop->autoDefault());
    // Return closes it: Ann keeps her seat, the table stays open to her.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(!window->isVisible());
    QTest::qWait(50);
    QVERIFY(phones.listening());
    QVERIFY(phones.seatConnected(1));
    // With the focus moved to Stop Inviting, Return still closes the window
    // and does not stop inviting.
    QVERIFY(showAgain());
    QCOMPARE(QApplication::focusWidget(), close);
    stop->setFocus();
    QTest::keyClick(stop, Qt::Key_Return);
    QVERIFY(!window->isVisible());
    QTest::qWait(50);
    QVERIFY(phones.listening());
    QVERIFY(phones.seatConnected(1));
    QVERIFY(ann->received.end() ==
            std::find_if(ann->received.begin(), ann->received.end(), [](const QJsonObject& m) {
                return m.value("type").toString() == QLatin1String("closing");
            }));
}

void InvitationTest::stopInvitingOnlyWhileInvited() {
    Fixture fx;
    QAction* stopAction = fx.action(QStringLiteral("stopInvitingAction"));
    QVERIFY(!stopAction->isEnabled());
    fx.action(QStringLiteral("inviteAction"))->trigger();
    auto* window = fx.mainWindow().invitationWindow();
    auto* stop = child<QPushButton>(window, "stopInvitingButton");
    QVERIFY(stopAction->isEnabled());
    QVERIFY(stop->isEnabled());
    // Stopped: nothing is invited.
    stopAction->trigger();
    QVERIFY(!stopAction->isEnabled());
    // Closed with no phone seated, the server stops by itself.
    fx.action(QStringLiteral("inviteAction"))->trigger();
    QVERIFY(stopAction->isEnabled());
    child<QPushButton>(window, "closeInvitationButton")->click();
    QVERIFY(QTest::qWaitFor([&] { return !stopAction->isEnabled(); }));
    QVERIFY(!fx.program().session.phones()->listening());
    // A seat held keeps the table open once the window is closed, until
    // the seat is freed.
    auto ann = inviteAnn(fx);
    QVERIFY(ann);
    window->hide();
    QTest::qWait(50);
    QVERIFY(stopAction->isEnabled());
    fx.program().session.phones()->freeSeat(1);
    QVERIFY(QTest::qWaitFor([&] { return !stopAction->isEnabled(); }));
}

void InvitationTest::anotherAddressListensThere() {
    {
        Fixture fx;
        auto ann = inviteAnn(fx);
        QVERIFY(ann);
        net::Phones& phones = *fx.program().session.phones();
        auto* window = fx.mainWindow().invitationWindow();
        auto* choice = child<QComboBox>(window, "invitationAddressChoice");
        // This machine's addresses, its likeliest chosen, each with its network.
        QCOMPARE(choice->count(), 2);
        QCOMPARE(choice->itemText(0), QStringLiteral("127.0.0.1 (lo)"));
        QCOMPARE(choice->itemText(1), QStringLiteral("127.0.0.2 (lo)"));
        QCOMPARE(choice->currentIndex(), 0);
        const QUrl before = phones.invitation();
        // The other chosen: it listens there, with a new address in the code
        // and in words; the seated phone is told the table closed.
        choice->setFocus();
        QTest::keyClick(choice, Qt::Key_Down);
        QCOMPARE(phones.invitation().host(), QStringLiteral("127.0.0.2"));
        QVERIFY(phones.invitation() != before);
        QCOMPARE(window->address(), phones.invitation().toString());
        QVERIFY(ann->next("closing").contains("type"));
        Phone there(phones);
        QVERIFY(there.waitOpen());
        QVERIFY(there.next("welcome").contains("version"));
        QCOMPARE(fx.program().session.options().phonesAddress(), QStringLiteral("127.0.0.2"));
    }
    // Remembered: the next evening's invitation listens there too.
    Fixture nextEvening;
    nextEvening.action(QStringLiteral("inviteAction"))->trigger();
    net::Phones& phones = *nextEvening.program().session.phones();
    QCOMPARE(phones.invitation().host(), QStringLiteral("127.0.0.2"));
    QCOMPARE(
        child<QComboBox>(nextEvening.mainWindow().invitationWindow(), "invitationAddressChoice")
            ->currentIndex(),
        1);
    // An address this machine no longer has gives way to its likeliest.
    nextEvening.program().session.options().setPhonesAddress(QStringLiteral("127.0.0.9"));
    nextEvening.action(QStringLiteral("stopInvitingAction"))->trigger();
    nextEvening.action(QStringLiteral("inviteAction"))->trigger();
    QCOMPARE(phones.invitation().host(), QStringLiteral("127.0.0.1"));
}

void InvitationTest::fixedPortsAndAPortInUse() {
    Fixture fx;
    const quint16 port = freePortPair();
    QVERIFY(port != 0);
    // Another program holds the port's neighbour, the phones' socket's.
    QTcpServer other;
    QVERIFY(other.listen(QHostAddress::LocalHost, port + 1));
    ui::Options& options = fx.program().session.options();
    options.setFixedPorts(true);
    options.setPhonesPort(port);
    fx.action(QStringLiteral("inviteAction"))->trigger();
    net::Phones& phones = *fx.program().session.phones();
    auto* window = fx.mainWindow().invitationWindow();
    // Told in the window, where another port can be chosen; nothing listens
    // and nothing can be stopped.
    QVERIFY(window->isVisible());
    QVERIFY(!phones.listening());
    auto* problem = child<QLabel>(window, "invitationProblem");
    QVERIFY(!problem->isHidden());
    QCOMPARE(problem->text(),
             QStringLiteral("Port %1 is in use by another program. Choose another port, or no "
                            "fixed ports.")
                 .arg(port + 1));
    QVERIFY(child<QLabel>(window, "invitationCode")->isHidden());
    QVERIFY(!child<QPushButton>(window, "stopInvitingButton")->isEnabled());
    QVERIFY(!child<QPushButton>(window, "copyAddressButton")->isEnabled());
    QVERIFY(!fx.action(QStringLiteral("stopInvitingAction"))->isEnabled());
    auto* portBox = child<QSpinBox>(window, "portBox");
    QCOMPARE(portBox->value(), int(port));
    QVERIFY(portBox->isEnabled());
    QCOMPARE(child<QLabel>(window, "nextPort")->text(), QStringLiteral("and %1").arg(port + 1));

    // The program holding it goes: Return in the port's box tries again.
    other.close();
    portBox->setFocus();
    QTest::keyClick(portBox, Qt::Key_Return);
    // Return there takes the port; it does not close the window.
    QVERIFY(window->isVisible());
    QVERIFY(phones.listening());
    QVERIFY(problem->isHidden());
    QVERIFY(child<QPushButton>(window, "stopInvitingButton")->isEnabled());
    QVERIFY(fx.action(QStringLiteral("stopInvitingAction"))->isEnabled());
    QCOMPARE(phones.invitation().port(), int(port));
    QCOMPARE(phones.socketAddress().port(), int(port + 1));
    QCOMPARE(window->address(), phones.invitation().toString());

    // Another port typed in: it listens there, and it is kept.
    const quint16 another = freePortPair();
    QVERIFY(another != 0 && another != port);
    portBox->selectAll();
    QTest::keyClicks(portBox, QString::number(another));
    QTest::keyClick(portBox, Qt::Key_Return);
    QCOMPARE(phones.invitation().port(), int(another));
    QCOMPARE(options.phonesPort(), int(another));
    Phone phone(phones);
    QVERIFY(phone.waitOpen());
    QVERIFY(phone.next("welcome").contains("version"));

    // No fixed ports: any two free ones, and the port box is idle.
    child<QCheckBox>(window, "fixedPortsBox")->click();
    QVERIFY(!options.fixedPorts());
    QVERIFY(!portBox->isEnabled());
    QVERIFY(phones.listening());
    QVERIFY(phones.invitation().port() != int(another));
    QCOMPARE(options.phonesPort(), int(another));
}

void InvitationTest::theBoxesLeaveTheCodeVisible() {
    // With every seat taken by a phone, the window at its largest.
    Fixture fx;
    fx.nameHumans({QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Cy"),
                   QStringLiteral("Dee"), QStringLiteral("Eve")});
    fx.action(QStringLiteral("inviteAction"))->trigger();
    net::Phones& phones = *fx.program().session.phones();
    std::vector<std::unique_ptr<Phone>> seated;
    for (int seat = 1; seat <= 5; ++seat) {
        seated.push_back(seatedPhone(phones, seat));
        QVERIFY(seated.back());
    }
    auto* window = fx.mainWindow().invitationWindow();
    QVERIFY(
        QTest::qWaitFor([&] { return !window->findChild<QPushButton*>("freeSeat5")->isHidden(); }));
    QTest::qWait(100);  // the layout grows from the loop
    const QRect area = window->screen()->availableGeometry();
    QVERIFY2(area.contains(window->frameGeometry()),
             qPrintable(describe(window->frameGeometry()) + " on " + describe(area)));
    auto* code = child<QLabel>(window, "invitationCode");
    QCOMPARE(code->size(), code->pixmap().size());
    const QRect codeOnScreen(code->mapToGlobal(QPoint(0, 0)), code->size());

    // The end of Ann's hand, centred on the screen, leaves the code clear.
    QVERIFY(fx.startHumanGame());
    QRect boxOnScreen;
    fx.answer.onOpen = [&](QWidget* box) { boxOnScreen = box->frameGeometry(); };
    for (int tries = 0; tries < 40 && boxOnScreen.isNull(); ++tries) {
        if (const int p = net::testing::flippableDisk(fx.table()))
            seated.front()->send({{"type", "flip"}, {"position", p}});
        QTest::qWait(150);
    }
    QVERIFY(!boxOnScreen.isNull());
    QVERIFY2(!boxOnScreen.intersects(codeOnScreen),
             qPrintable(describe(boxOnScreen) + " over " + describe(codeOnScreen)));
    QVERIFY(QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }));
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
