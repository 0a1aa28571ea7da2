// SPDX-License-Identifier: GPL-3.0-or-later
// The phones' protocol, from a QWebSocket client on the loopback: joining,
// taking a seat, flipping in its hand and being refused out of it, dropping
// and rejoining with the seat's key, the boxes, the odds, the invitation
// closed to all but the seated, and every hostile client, none of which
// takes anything from the table or anyone else.
#include <QJsonArray>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>
#include <algorithm>

#include "net/protocol.h"
#include "net/tokens.h"
#include "phoneclient.h"
#include "rawphone.h"

using namespace tovlets;
using namespace tovlets::net;
using namespace tovlets::net::testing;

namespace {

const QHostAddress kLoopback(QHostAddress::LocalHost);

QJsonObject take(int seat) {
    return {{"type", "take"}, {"seat", seat}};
}
QJsonObject flip(int position) {
    return {{"type", "flip"}, {"position", position}};
}

// A phone joined and seated; fails the test when it is not.
std::unique_ptr<Phone> seatedPhone(PhoneServer& server, int seat, QByteArray* key = nullptr) {
    auto phone = std::make_unique<Phone>(server);
    if (!phone->waitOpen()) return nullptr;
    phone->send(take(seat));
    const QJsonObject seated = phone->next("seated");
    if (seated.value("seat").toInt() != seat) return nullptr;
    if (key != nullptr) *key = seated.value("key").toString().toLatin1();
    return phone;
}

// Ann's phone, Bob's and one that watches.
struct ThreePhones {
    std::unique_ptr<Phone> ann, bob, watcher;
    bool ready() const { return ann && bob && watcher->waitOpen(); }
};
ThreePhones annBobAndAWatcher(PhoneServer& server) {
    ThreePhones phones{seatedPhone(server, 1), seatedPhone(server, 2), nullptr};
    phones.watcher = std::make_unique<Phone>(server);
    return phones;
}

QJsonObject rejoin(int seat, const QByteArray& key) {
    return {{"type", "rejoin"}, {"seat", seat}, {"key", QString::fromLatin1(key)}};
}

// The odds a phone is told, as the desktop's texts would write them:
// "position:penalty:clean%" for each disk.
QStringList oddsTold(const QJsonArray& odds) {
    QStringList told;
    for (const QJsonValue& value : odds) {
        const QJsonObject disk = value.toObject();
        told << QStringLiteral("%1:%2:%3%")
                    .arg(disk.value("position").toInt())
                    .arg(QLocale::c().toString(disk.value("penaltyTenths").toInt() / 10.0, 'f', 1))
                    .arg(disk.value("cleanPercent").toInt());
    }
    return told;
}
// The same of what the table shows, in the desktop's rounding.
QStringList oddsShown(const Table& table) {
    QStringList shown;
    for (const DiskOdds& disk : handOdds(table)) {
        shown << QStringLiteral("%1:%2:%3%")
                     .arg(disk.position)
                     .arg(QLocale::c().toString(disk.penalty.value(), 'f', 1),
                          QLocale::c().toString(disk.clean.value() * 100, 'f', 0));
    }
    return shown;
}

// A disk Ann may flip whose number does not end her hand at once.
int aFlipThatGoesOn(const TableWithPhones& t) {
    for (int position = 1; position <= Table::kPositions; ++position) {
        if (t.table.disk(position).revealed || t.dealtAt(position) == 3) continue;
        if (handOdds(t.table).find(position) != nullptr) return position;
    }
    return 0;
}

struct Reply {
    int status = 0;
    QByteArray body;
    QByteArray policy;
};

Reply fetch(const QUrl& url, const QByteArray& verb = "GET") {
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    QNetworkReply* reply = manager.sendCustomRequest(request, verb);
    waitUntil([reply] { return reply->isFinished(); });
    Reply got{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll(),
              reply->rawHeader("Content-Security-Policy")};
    delete reply;
    return got;
}

}  // namespace

class PhonesTest : public QObject {
    Q_OBJECT

private slots:
    void tokensAreNewAndComparedWhole();
    void readsOnlyWellFormedRequests_data();
    void readsOnlyWellFormedRequests();
    void nothingListensBeforeTheInvitation();
    void listensOnFixedPorts();
    void servesThePageOnlyWithTheToken_data();
    void servesThePageOnlyWithTheToken();
    void joinTellsTheTableWithoutHiddenNumbers();
    void seatsAreTakenOnceAndShownAsTaken();
    void theSeatWhoseHandItIsFlips();
    void flipsAreRefusedOutOfTheHand_data();
    void flipsAreRefusedOutOfTheHand();
    void eachPhoneIsToldWhatItMayPlay_data();
    void eachPhoneIsToldWhatItMayPlay();
    void aPageIsNeverToldATapBeforeItsTable();
    void aDroppedPhoneRejoinsWithItsKey();
    void aSeatFreedAtTheDesktopIsReleased();
    void aRenamedSeatIsToldEverywhere();
    void theGameOverNamesWhoBuysTheBeer();
    void theOddsFollowTheTableWhileShown();
    void aClosedInvitationLetsInOnlyASeatsKey_data();
    void aClosedInvitationLetsInOnlyASeatsKey();
    void aClosedInvitationSendsTheUnseatedAway();
    void theServerStopsOnceNoSeatIsHeld_data();
    void theServerStopsOnceNoSeatIsHeld();
    void theInvitationOpensAgainAtTheSameAddress();
    void theBoxIsConfirmedByTheSeatItConcerns();
    void eachAttackGetsItsAnswer_data();
    void eachAttackGetsItsAnswer();
    void aClientThatNeverReadsIsCut();
    void aMessageInTwoPartsIsCountedOnce();
    void aWatchersLeaveIsAnswered();
    void aSeatFreedAtTheDesktopIsClosedToPhones();
    void tapsPastTheLimitAreDropped();
    void hostileClientsAreClosedAlone_data();
    void hostileClientsAreClosedAlone();
    void refusedHandshakes_data();
    void refusedHandshakes();
    void connectionsAreCapped();
    void anIdlePhoneIsClosed();
    void aPhoneOutlivesItsHandshakesTime();
    void pageRequestsAreBounded_data();
    void pageRequestsAreBounded();
    void stopTellsThePhones();
    void theTokenIsNeverLogged();
};

void PhonesTest::tokensAreNewAndComparedWhole() {
    const QByteArray a = newToken();
    const QByteArray b = newToken();
    QCOMPARE(a.size(), 22);  // 128 bits in base64url
    QVERIFY(a != b);
    QVERIFY(sameToken(a, a));
    QVERIFY(!sameToken(b, a));
    QVERIFY(!sameToken(a.left(21), a));
    QVERIFY(!sameToken(a + "x", a));
    QVERIFY(!sameToken(QByteArray(), QByteArray()));
}

void PhonesTest::readsOnlyWellFormedRequests_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("read");
    QTest::newRow("take") << R"({"type":"take","seat":2})" << true;
    QTest::newRow("take the computer's seat") << R"({"type":"take","seat":0})" << false;
    QTest::newRow("take seat 6") << R"({"type":"take","seat":6})" << false;
    QTest::newRow("seat as text") << R"({"type":"take","seat":"2"})" << false;
    QTest::newRow("seat not whole") << R"({"type":"take","seat":2.5})" << false;
    QTest::newRow("flip") << R"({"type":"flip","position":5})" << true;
    QTest::newRow("flip 0") << R"({"type":"flip","position":0})" << false;
    QTest::newRow("flip with more") << R"({"type":"flip","position":1,"seat":1})" << false;
    QTest::newRow("rejoin") << R"({"type":"rejoin","seat":1,"key":"abc"})" << true;
    QTest::newRow("rejoin without key") << R"({"type":"rejoin","seat":1})" << false;
    QTest::newRow("rejoin long key")
        << QString(R"({"type":"rejoin","seat":1,"key":"%1"})").arg(QString(65, 'k')) << false;
    QTest::newRow("confirm") << R"({"type":"confirm"})" << true;
    QTest::newRow("confirm with more") << R"({"type":"confirm","seat":1})" << false;
    QTest::newRow("leave") << R"({"type":"leave"})" << true;
    QTest::newRow("ping") << R"({"type":"ping"})" << true;
    QTest::newRow("unknown") << R"({"type":"deal"})" << false;
    QTest::newRow("no type") << R"({"seat":1})" << false;
    QTest::newRow("array") << R"([{"type":"ping"}])" << false;
    QTest::newRow("not JSON") << "ping" << false;
    // Qt's parser alone would keep the last of two equal keys, and skip a
    // byte-order mark.
    QTest::newRow("a key twice") << R"({"type":"flip","position":1,"position":2})" << false;
    QTest::newRow("a key twice, once escaped") << R"({"type":"ping","\u0074ype":"ping"})" << false;
    QTest::newRow("byte-order mark") << QString(QChar(0xFEFF)) + R"({"type":"ping"})" << false;
    QTest::newRow("spaces around") << R"(  {"type" : "ping"}  )" << true;
    QTest::newRow("empty") << "" << false;
}

void PhonesTest::readsOnlyWellFormedRequests() {
    QFETCH(QString, text);
    QFETCH(bool, read);
    QCOMPARE(readRequest(text).has_value(), read);
}

void PhonesTest::nothingListensBeforeTheInvitation() {
    TableWithPhones t;
    QVERIFY(!t.server.listening());
    QVERIFY(t.server.invitation().isEmpty());
    QVERIFY(t.server.start(kLoopback));
    const QUrl first = t.server.invitation();
    QVERIFY(first.path().size() > 20);
    // A new invitation, a new token.
    QVERIFY(t.server.start(kLoopback));
    QVERIFY(t.server.invitation().path() != first.path());
    t.server.stop();
    QVERIFY(!t.server.listening());
    QTcpSocket probe;
    probe.connectToHost(kLoopback, static_cast<quint16>(first.port()));
    QVERIFY(!probe.waitForConnected(1000));
}

void PhonesTest::listensOnFixedPorts() {
    TableWithPhones t;
    // Two free ports side by side: another program may hold any port.
    quint16 port = 0;
    for (int tries = 0; tries < 50 && port == 0; ++tries) {
        QTcpServer probe;
        QVERIFY(probe.listen(kLoopback, 0));
        const quint16 candidate = probe.serverPort();
        probe.close();
        if (candidate < 65534 && t.server.start(kLoopback, candidate)) port = candidate;
    }
    QVERIFY(port != 0);
    // The page on the port, the phones' socket on the next one.
    QCOMPARE(t.server.invitation().port(), int(port));
    QCOMPARE(t.server.socketAddress().port(), int(port + 1));
    QCOMPARE(fetch(t.server.invitation()).status, 200);
    Phone phone(t.server);
    QVERIFY(phone.waitOpen());
    QVERIFY(phone.next("welcome").contains("version"));
    // Started again, on the same ports at once, with a new token.
    const QUrl first = t.server.invitation();
    QVERIFY(t.server.start(kLoopback, port));
    QCOMPARE(t.server.invitation().port(), int(port));
    QVERIFY(t.server.invitation() != first);
    QCOMPARE(t.server.portInUse(), quint16(0));
    t.server.stop();

    // Either port held by another program: nothing listens, and the port is told.
    for (const quint16 held : {port, quint16(port + 1)}) {
        QTcpServer other;
        QVERIFY(other.listen(kLoopback, held));
        QVERIFY(!t.server.start(kLoopback, port));
        QVERIFY(!t.server.listening());
        QCOMPARE(t.server.portInUse(), held);
        QVERIFY(!t.server.errorString().isEmpty());
        QVERIFY(t.server.invitation().isEmpty());
    }
    // Free again, it listens there.
    QVERIFY(t.server.start(kLoopback, port));
    QCOMPARE(t.server.portInUse(), quint16(0));
    // No port follows the last one.
    QVERIFY(!t.server.start(kLoopback, 65535));
    QVERIFY(!t.server.listening());
}

void PhonesTest::servesThePageOnlyWithTheToken_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("verb");
    QTest::addColumn<int>("status");
    QTest::newRow("the page") << "/TOKEN/" << QByteArray("GET") << 200;
    QTest::newRow("its script") << "/TOKEN/page.js" << QByteArray("GET") << 200;
    QTest::newRow("its style") << "/TOKEN/page.css" << QByteArray("GET") << 200;
    QTest::newRow("its words") << "/TOKEN/words.js" << QByteArray("GET") << 200;
    QTest::newRow("no token") << "/" << QByteArray("GET") << 404;
    QTest::newRow("no token, the script") << "/page.js" << QByteArray("GET") << 404;
    QTest::newRow("no token, the words") << "/words.js" << QByteArray("GET") << 404;
    QTest::newRow("wrong token") << "/AAAAAAAAAAAAAAAAAAAAAA/" << QByteArray("GET") << 404;
    QTest::newRow("token cut short") << "/TOKEN-CUT/" << QByteArray("GET") << 404;
    QTest::newRow("another file") << "/TOKEN/rules.txt" << QByteArray("GET") << 404;
    QTest::newRow("POST") << "/TOKEN/" << QByteArray("POST") << 404;
}

void PhonesTest::servesThePageOnlyWithTheToken() {
    QFETCH(QString, path);
    QFETCH(QByteArray, verb);
    QFETCH(int, status);
    TableWithPhones t;
    QVERIFY(t.server.start(kLoopback));
    const QString token = t.server.invitation().path().section('/', 1, 1);
    QUrl url = t.server.invitation();
    url.setPath(QString(path).replace("TOKEN-CUT", token.left(21)).replace("TOKEN", token));
    const Reply reply = fetch(url, verb);
    QCOMPARE(reply.status, status);
    if (status == 200) {
        QVERIFY(reply.policy.contains("default-src 'none'"));
        QVERIFY(reply.policy.contains("connect-src ws://127.0.0.1:"));
        QVERIFY(!reply.body.isEmpty());
    } else {
        QVERIFY(reply.body.isEmpty());  // a refusal tells nothing
    }
    if (path == "/TOKEN/words.js" && status == 200) {
        // The words the build wrote from the translations, compiled in.
        QVERIFY(reply.body.contains("window.tovletsWords"));
        QVERIFY(reply.body.contains("\"tovlets::net::Page\""));
    }
    if (path == "/TOKEN/" && status == 200) {
        // The page finds the phones' socket on the port it is given.
        QVERIFY(reply.body.contains(
            QByteArray::number(t.server.socketAddress().port()).prepend("content=\"")));
    }
}

void PhonesTest::joinTellsTheTableWithoutHiddenNumbers() {
    TableWithPhones t;
    QVERIFY(t.server.start(kLoopback));
    t.game.changePlayers();
    QVERIFY(t.dealAnnsHand());
    Phone phone(t.server);
    QVERIFY(phone.waitOpen());
    const QJsonObject welcome = phone.next("welcome");
    QCOMPARE(welcome.value("version").toInt(), kProtocolVersion);
    const QJsonArray disks = welcome.value("disks").toArray();
    const QJsonArray seats = welcome.value("seats").toArray();
    QCOMPARE(disks.size(), Table::kPositions);
    QCOMPARE(seats.size(), Table::kSeats);
    for (const QJsonValue& disk : disks) {
        QCOMPARE(disk.toObject().value("state").toString(), QString("dealt"));
        QVERIFY(!disk.toObject().contains("number"));  // the numbers are the desktop's secret
    }
    QCOMPARE(seats[1].toObject().value("name").toString(), QString("Ann"));
    QCOMPARE(welcome.value("status").toObject().value("kind").toString(), QString("turn"));
    QCOMPARE(welcome.value("status").toObject().value("seat").toInt(), 1);
}

void PhonesTest::seatsAreTakenOnceAndShownAsTaken() {
    TableWithPhones t;
    QVERIFY(t.invite());
    Phone watcher(t.server);
    QVERIFY(watcher.waitOpen());
    auto ann = seatedPhone(t.server, 1);
    QVERIFY(ann);
    QVERIFY(t.server.seatHeld(1));
    // Every phone sees the seat taken.
    const QJsonObject seat =
        watcher.next("seat", [](const QJsonObject& m) { return m.value("seat").toInt() == 1; });
    QVERIFY(seat.value("state").toObject().value("held").toBool());
    // One phone per seat, and only named seats.
    watcher.skipAll();
    watcher.send(take(1));
    QCOMPARE(watcher.next("refused").value("what").toString(), QString("take"));
    watcher.send(take(3));  // nobody is named there
    QCOMPARE(watcher.next("refused").value("what").toString(), QString("take"));
    // Taking another seat gives the first up.
    ann->send(take(2));
    QCOMPARE(ann->next("seated").value("seat").toInt(), 2);
    QVERIFY(!t.server.seatHeld(1));
    ann->send({{"type", "leave"}});
    QCOMPARE(ann->next("released").value("reason").toString(), QString("left"));
    QVERIFY(!t.server.seatHeld(2));
}

void PhonesTest::theSeatWhoseHandItIsFlips() {
    TableWithPhones t;
    QVERIFY(t.server.start(kLoopback));
    auto ann = seatedPhone(t.server, 1);  // the seats are named before the game
    QVERIFY(!ann);
    t.game.changePlayers();
    ann = seatedPhone(t.server, 1);
    auto bob = seatedPhone(t.server, 2);
    QVERIFY(ann && bob);
    QVERIFY(t.dealAnnsHand());
    QCOMPARE(t.game.currentSeat, 1);
    bob->skipAll();
    // Should the 3 lie under disk 3, the hand ends at once: its box is closed.
    t.platform.whileOpen = [&t] { t.platform.closeBox(); };
    const int number = t.dealtAt(3);
    ann->send(flip(3));
    // Every phone sees disk 3 turn over and its number once it shows.
    const QJsonObject disk = bob->nextRevealedDisk();
    QCOMPARE(disk.value("position").toInt(), 3);
    QCOMPARE(disk.value("disk").toObject().value("number").toInt(), number);
}

void PhonesTest::flipsAreRefusedOutOfTheHand_data() {
    QTest::addColumn<QString>("when");
    QTest::newRow("a watcher") << "watcher";
    QTest::newRow("another seat") << "other seat";
    QTest::newRow("a box is open") << "box";
    QTest::newRow("the desktop takes no input") << "modal";
    QTest::newRow("no game yet") << "no game";
}

void PhonesTest::flipsAreRefusedOutOfTheHand() {
    QFETCH(QString, when);
    TableWithPhones t;
    QVERIFY(t.invite());
    const ThreePhones phones = annBobAndAWatcher(t.server);
    QVERIFY(phones.ready());
    Phone* ann = phones.ann.get();
    Phone* bob = phones.bob.get();
    Phone& watcher = *phones.watcher;
    if (when != "no game") {
        QVERIFY(t.dealAnnsHand());
    } else if (t.table.computerPlays()) {
        t.game.toggleComputerPlays();
    }
    Phone* asking = ann;
    if (when == "watcher") asking = &watcher;
    if (when == "other seat") asking = bob;
    if (when == "modal") t.server.setDesktopTakesInput([] { return false; });
    if (when == "box") t.server.messageShown(Message::handOver(2, 5));
    const Table before = t.table;
    asking->send(flip(2));
    QCOMPARE(asking->next("refused").value("what").toString(), QString("flip"));
    QTest::qWait(100);
    QCOMPARE(t.table.disk(2), before.disk(2));
    QVERIFY(!asking->closed);  // a refused flip is no fault
}

// The positions a play message names.
QList<int> positions(const QJsonObject& play) {
    QList<int> told;
    for (const QJsonValue& p : play.value("flippable").toArray()) told << p.toInt();
    return told;
}
// The disks the table lets be flipped now, as the rules' own odds see them.
QList<int> flippableOn(const Table& table) {
    QList<int> shown;
    const ShownHand hand = shownHand(table);
    for (int p = 1; p <= Table::kPositions; ++p)
        if (hand.flippable.at(static_cast<std::size_t>(p - 1))) shown << p;
    return shown;
}

void PhonesTest::eachPhoneIsToldWhatItMayPlay_data() {
    QTest::addColumn<QString>("when");
    QTest::addColumn<QString>("phone");  // ann, bob or watcher
    QTest::addColumn<bool>("mayFlip");
    QTest::addColumn<bool>("anyFlippable");
    QTest::newRow("before a game, Ann") << "no game"
                                        << "ann" << false << false;
    QTest::newRow("her hand's first flip, Ann") << "first flip"
                                                << "ann" << true << true;
    QTest::newRow("her hand's first flip, Bob") << "first flip"
                                                << "bob" << false << true;
    QTest::newRow("her hand's first flip, a watcher") << "first flip"
                                                      << "watcher" << false << true;
    QTest::newRow("a box open, Ann") << "box"
                                     << "ann" << false << true;
    QTest::newRow("the box closed, Ann") << "box closed"
                                         << "ann" << true << true;
    QTest::newRow("after a flip, Ann") << "after a flip"
                                       << "ann" << true << true;
}

void PhonesTest::eachPhoneIsToldWhatItMayPlay() {
    QFETCH(QString, when);
    QFETCH(QString, phone);
    QFETCH(bool, mayFlip);
    QFETCH(bool, anyFlippable);
    TableWithPhones t;
    QVERIFY(t.invite());
    const ThreePhones phones = annBobAndAWatcher(t.server);
    QVERIFY(phones.ready());
    Phone* asked = phone == "ann"   ? phones.ann.get()
                   : phone == "bob" ? phones.bob.get()
                                    : phones.watcher.get();
    if (when == "no game") {
        if (t.table.computerPlays()) t.game.toggleComputerPlays();
    } else {
        QVERIFY(t.dealAnnsHand());
    }
    if (when == "box" || when == "box closed") t.server.messageShown(Message::handOver(2, 5));
    if (when == "box closed") t.server.messageClosed();
    if (when == "after a flip") {
        const int position = aFlipThatGoesOn(t);
        QVERIFY(position != 0);
        phones.ann->send(flip(position));
        QVERIFY(
            waitUntil([&] { return t.table.disk(position).revealed && !t.game.stepRunning(); }));
        QVERIFY(!t.table.firstFlip());
    }
    QTest::qWait(100);
    // The last thing it was told is what the table and the rules say now.
    QJsonObject last;
    for (const QJsonObject& m : asked->received)
        if (m.value("type").toString() == "play") last = m;
    QVERIFY(!last.isEmpty());
    QCOMPARE(last.value("mayFlip").toBool(), mayFlip);
    QCOMPARE(positions(last), flippableOn(t.table));
    QCOMPARE(!positions(last).isEmpty(), anyFlippable);
    for (const int p : positions(last)) QVERIFY(!t.table.disk(p).revealed);
}

void PhonesTest::aPageIsNeverToldATapBeforeItsTable() {
    // Ann's phone follows her hand message by message: whenever it may tap a
    // disk, the table it was told shows that disk hidden, her turn and no box.
    TableWithPhones t;
    QVERIFY(t.invite());
    auto ann = seatedPhone(t.server, 1);
    QVERIFY(ann);
    t.platform.whileOpen = [&t] { t.platform.closeBox(); };
    QVERIFY(t.dealAnnsHand());
    for (int tries = 0; tries < 30 && t.platform.told.empty(); ++tries) {
        if (const int position = flippableDisk(t.table)) ann->send(flip(position));
        QTest::qWait(150);
    }
    QVERIFY(!t.platform.told.empty());
    QTest::qWait(100);
    QJsonObject status;
    QJsonArray disks;
    bool box = false;
    bool mayFlip = false;
    QList<int> flippable;
    int plays = 0;
    for (const QJsonObject& m : ann->received) {
        const QString type = m.value("type").toString();
        if (type == "welcome") {
            status = m.value("status").toObject();
            disks = m.value("disks").toArray();
        }
        if (type == "status") status = m.value("status").toObject();
        if (type == "disk") disks[m.value("position").toInt() - 1] = m.value("disk");
        if (type == "message") box = true;
        if (type == "messageClosed") box = false;
        if (type == "play") {
            ++plays;
            mayFlip = m.value("mayFlip").toBool();
            flippable = positions(m);
        }
        if (mayFlip) {
            QVERIFY2(!box, "a tap told while a box is open");
            QCOMPARE(status.value("kind").toString(), QString("turn"));
            QCOMPARE(status.value("seat").toInt(), 1);
        }
        for (const int p : flippable)
            QVERIFY2(!disks[p - 1].toObject().value("revealed").toBool(),
                     qPrintable(QString("disk %1 told flippable once revealed").arg(p)));
    }
    QVERIFY(plays >= 3);  // at least the seat's, the hand's start and a flip's
}

void PhonesTest::aDroppedPhoneRejoinsWithItsKey() {
    TableWithPhones t;
    QVERIFY(t.invite());
    QByteArray key;
    auto ann = seatedPhone(t.server, 1, &key);
    QVERIFY(ann);
    ann->socket().abort();  // asleep, off the Wi-Fi
    QVERIFY(waitUntil([&] { return !t.server.seatConnected(1); }));
    QVERIFY(t.server.seatHeld(1));  // kept for its phone

    // Nobody takes it meanwhile, and a wrong key rejoins nothing.
    Phone other(t.server);
    QVERIFY(other.waitOpen());
    other.send(take(1));
    QCOMPARE(other.next("refused").value("what").toString(), QString("take"));
    other.send({{"type", "rejoin"}, {"seat", 1}, {"key", QString::fromLatin1(newToken())}});
    QCOMPARE(other.next("refused").value("what").toString(), QString("rejoin"));
    other.send({{"type", "rejoin"}, {"seat", 2}, {"key", QString::fromLatin1(key)}});
    QCOMPARE(other.next("refused").value("what").toString(), QString("rejoin"));
    QVERIFY(!t.server.seatConnected(1));

    Phone back(t.server);
    QVERIFY(back.waitOpen());
    back.send({{"type", "rejoin"}, {"seat", 1}, {"key", QString::fromLatin1(key)}});
    const QJsonObject seated = back.next("seated");
    QCOMPARE(seated.value("seat").toInt(), 1);
    QCOMPARE(seated.value("key").toString().toLatin1(), key);
    QVERIFY(t.server.seatConnected(1));

    // The same key from a third connection (the phone's new tab): the one
    // before is told its seat was taken back, not freed, and keeps the key.
    Phone tab(t.server);
    QVERIFY(tab.waitOpen());
    tab.send(rejoin(1, key));
    QCOMPARE(tab.next("seated").value("seat").toInt(), 1);
    QCOMPARE(back.next("released").value("reason").toString(), QString("rejoined"));
}

void PhonesTest::aSeatFreedAtTheDesktopIsReleased() {
    TableWithPhones t;
    QVERIFY(t.invite());
    QByteArray key;
    auto ann = seatedPhone(t.server, 1, &key);
    QVERIFY(ann);
    QSignalSpy changed(&t.server, &PhoneServer::seatsChanged);
    t.server.freeSeat(1);
    // Told why, so that the page can say so.
    QCOMPARE(ann->next("released").value("reason").toString(), QString("sentAway"));
    QVERIFY(!t.server.seatHeld(1));
    QVERIFY(changed.count() >= 1);
    // Its old key holds nothing any more.
    ann->send({{"type", "rejoin"}, {"seat", 1}, {"key", QString::fromLatin1(key)}});
    QCOMPARE(ann->next("refused").value("what").toString(), QString("rejoin"));
    // A seat whose name is cleared at the desktop is freed likewise.
    auto bob = seatedPhone(t.server, 2);
    QVERIFY(bob);
    t.platform.names = {"Ann", "", "", "", ""};
    t.game.changePlayers();
    QCOMPARE(bob->next("released").value("reason").toString(), QString("unnamed"));
    QVERIFY(!t.server.seatHeld(2));
}

void PhonesTest::aRenamedSeatIsToldEverywhere() {
    TableWithPhones t;
    QVERIFY(t.invite());
    const ThreePhones phones = annBobAndAWatcher(t.server);
    QVERIFY(phones.ready());
    QVERIFY(t.dealAnnsHand());
    QSignalSpy changed(&t.server, &PhoneServer::seatsChanged);
    // Ann renamed at the desktop in the middle of her hand: she keeps her
    // seat, and every phone and the invitation window hear the new name.
    t.platform.names = {"Anna", "Bob", "", "", ""};
    t.game.changePlayers();
    for (Phone* phone : {phones.ann.get(), phones.bob.get(), phones.watcher.get()}) {
        const QJsonObject seat = phone->next("seat", [](const QJsonObject& m) {
            return m.value("seat").toInt() == 1 &&
                   m.value("state").toObject().value("name").toString() == "Anna";
        });
        QVERIFY(seat.value("state").toObject().value("held").toBool());
    }
    QVERIFY(t.server.seatConnected(1));
    QVERIFY(changed.count() >= 1);
    QVERIFY(phones.ann->received.back().value("type").toString() != "released");
}

void PhonesTest::theGameOverNamesWhoBuysTheBeer() {
    TableWithPhones t;
    QVERIFY(t.invite());
    const ThreePhones phones = annBobAndAWatcher(t.server);
    QVERIFY(phones.ready());
    // The first hand with a point ends the game.
    t.game.setPlayTo(kPlayToLowest);
    std::function<void()> confirm = [&] {
        t.platform.whileOpen = confirm;
        if (t.platform.closeBox) t.platform.closeBox();
    };
    t.platform.whileOpen = confirm;
    QVERIFY(t.dealAnnsHand());
    const auto over = [&] {
        return std::any_of(t.platform.told.begin(), t.platform.told.end(), [](const Message& m) {
            return m.subject == Message::Subject::GameOver;
        });
    };
    for (int tries = 0; tries < 400 && !over(); ++tries) {
        const int seat = t.rules.seatToPlay();
        Phone* phone = seat == 1 ? phones.ann.get() : seat == 2 ? phones.bob.get() : nullptr;
        const int position = flippableDisk(t.table);
        if (phone != nullptr && position != 0) phone->send(flip(position));
        QTest::qWait(50);
    }
    QVERIFY(over());
    int loser = 0;
    for (int seat = 1; seat <= 2; ++seat)
        if (t.table.seat(seat).total.value_or(0) >= kPlayToLowest) loser = seat;
    QVERIFY(loser != 0);
    // Every phone is told who buys: each then says it in its own words.
    for (Phone* phone : {phones.ann.get(), phones.bob.get(), phones.watcher.get()}) {
        const QJsonObject box = phone->next("message", [](const QJsonObject& m) {
            return m.value("message").toObject().value("subject").toString() == "gameOver";
        });
        QCOMPARE(box.value("message").toObject().value("seat").toInt(), loser);
    }
}

void PhonesTest::theOddsFollowTheTableWhileShown() {
    TableWithPhones t;
    QVERIFY(t.invite());
    auto ann = seatedPhone(t.server, 1);
    QVERIFY(ann);
    QVERIFY(t.dealAnnsHand());
    // Off: nothing is told, not even in the welcome.
    Phone late(t.server);
    QVERIFY(late.waitOpen());
    QVERIFY(late.next("welcome").value("odds").toArray().isEmpty());

    // On: every disk of the hand's first flip, as the table shows it.
    ann->skipAll();
    t.server.setShowOdds(true);
    const QStringList first = oddsTold(ann->next("odds").value("odds").toArray());
    QCOMPARE(first.size(), Table::kPositions);
    QCOMPARE(first, oddsShown(t.table));
    // A phone joining now is welcomed with them.
    Phone joining(t.server);
    QVERIFY(joining.waitOpen());
    QCOMPARE(oddsTold(joining.next("welcome").value("odds").toArray()), first);

    // After a flip, the odds of the disks that may follow it.
    const int position = aFlipThatGoesOn(t);
    QVERIFY(position != 0);
    ann->send(flip(position));
    QVERIFY(waitUntil([&] { return t.table.disk(position).revealed && !t.game.stepRunning(); }));
    QTest::qWait(50);
    QJsonArray last;
    const auto any = [](const QJsonObject&) { return true; };
    for (QJsonObject m = ann->next("odds", any, 500); !m.isEmpty(); m = ann->next("odds", any, 500))
        last = m.value("odds").toArray();
    const QStringList after = oddsTold(last);
    QVERIFY(!after.isEmpty());
    QVERIFY(after != first);
    QCOMPARE(after, oddsShown(t.table));
    for (const QJsonValue& disk : last)  // never a disk already turned over
        QVERIFY(!t.table.disk(disk.toObject().value("position").toInt()).revealed);

    // Off again: an empty list, and nothing more while it stays off.
    t.server.setShowOdds(false);
    QVERIFY(ann->next("odds").value("odds").toArray().isEmpty());
    QVERIFY(ann->next("odds", any, 300).isEmpty());
}

void PhonesTest::aClosedInvitationLetsInOnlyASeatsKey_data() {
    QTest::addColumn<QString>("first");  // the new connection's first message
    QTest::addColumn<bool>("admitted");
    QTest::newRow("the seat's key") << "key" << true;
    QTest::newRow("a wrong key") << "wrong key" << false;
    QTest::newRow("the key of another seat") << "other seat" << false;
    QTest::newRow("a take") << "take" << false;
    QTest::newRow("a ping") << "ping" << false;
    QTest::newRow("nothing") << "" << false;
}

void PhonesTest::aClosedInvitationLetsInOnlyASeatsKey() {
    QFETCH(QString, first);
    QFETCH(bool, admitted);
    PhoneServer::Limits limits;
    limits.handshakeMs = 300;
    TableWithPhones t(limits);
    QVERIFY(t.invite());
    QByteArray key;
    auto ann = seatedPhone(t.server, 1, &key);
    QVERIFY(ann);
    t.server.closeInvitation();
    ann->socket().abort();  // asleep: her seat waits for her key
    QVERIFY(waitUntil([&] { return !t.server.seatConnected(1); }));

    Phone phone(t.server);
    QVERIFY(phone.waitOpen());
    if (first == "key") phone.send(rejoin(1, key));
    if (first == "wrong key") phone.send(rejoin(1, newToken()));
    if (first == "other seat") phone.send(rejoin(2, key));
    if (first == "take") phone.send(take(2));
    if (first == "ping") phone.send({{"type", "ping"}});
    if (admitted) {
        QVERIFY(phone.next("welcome").contains("version"));
        QCOMPARE(phone.next("seated").value("seat").toInt(), 1);
        QVERIFY(t.server.seatConnected(1));
        return;
    }
    // Refused as a wrong token is: closed for policy, told nothing.
    QVERIFY(phone.waitClosed());
    QVERIFY(phone.received.empty());
    QCOMPARE(phone.socket().closeCode(), QWebSocketProtocol::CloseCodePolicyViolated);
    QVERIFY(t.server.listening());
    QVERIFY(t.server.seatHeld(1));
    QVERIFY(!t.server.seatConnected(1));
}

void PhonesTest::aClosedInvitationSendsTheUnseatedAway() {
    TableWithPhones t;
    QVERIFY(t.invite());
    const ThreePhones phones = annBobAndAWatcher(t.server);
    QVERIFY(phones.ready());
    QVERIFY(phones.watcher->next("welcome").contains("version"));
    t.server.closeInvitation();
    QVERIFY(!t.server.invitationOpen());
    // The watcher is told the table is closed; the seated play on.
    QCOMPARE(phones.watcher->next("closing").value("why").toString(), QString("closed"));
    QVERIFY(phones.watcher->waitClosed());
    QVERIFY(!phones.ann->closed && !phones.bob->closed);
    // Nobody new gets a seat, not even a seated phone another one.
    phones.ann->skipAll();
    phones.bob->send({{"type", "leave"}});
    QCOMPARE(phones.bob->next("released").value("reason").toString(), QString("left"));
    // Seatless now.
    QCOMPARE(phones.bob->next("closing").value("why").toString(), QString("closed"));
    QVERIFY(phones.bob->waitClosed());
    phones.ann->send(take(2));
    QCOMPARE(phones.ann->next("refused").value("what").toString(), QString("take"));
    QVERIFY(t.server.seatConnected(1));
    QVERIFY(!t.server.seatHeld(2));
    QTest::qWait(50);
    QVERIFY(t.server.listening());  // Ann still holds her seat
}

void PhonesTest::theServerStopsOnceNoSeatIsHeld_data() {
    QTest::addColumn<QString>("how");  // the last seat goes
    QTest::newRow("none was held") << "none";
    QTest::newRow("the last seat is left") << "leave";
    QTest::newRow("it is freed at the desktop") << "free";
    QTest::newRow("its name is cleared") << "unnamed";
}

void PhonesTest::theServerStopsOnceNoSeatIsHeld() {
    QFETCH(QString, how);
    TableWithPhones t;
    QVERIFY(t.invite());
    const QUrl invitation = t.server.invitation();
    std::unique_ptr<Phone> ann;
    if (how != "none") {
        ann = seatedPhone(t.server, 1);
        QVERIFY(ann);
    }
    bool heardStopped = false;
    const QMetaObject::Connection hearing =
        connect(&t.server, &PhoneServer::seatsChanged, this,
                [&] { heardStopped = heardStopped || !t.server.listening(); });
    t.server.closeInvitation();
    if (ann) {
        QTest::qWait(50);
        QVERIFY(t.server.listening());
        if (how == "leave") ann->send({{"type", "leave"}});
        if (how == "free") t.server.freeSeat(1);
        if (how == "unnamed") {
            t.platform.names = {"", "Bob", "", "", ""};
            t.game.changePlayers();
        }
        QVERIFY(ann->next("released").contains("type"));
        QVERIFY(ann->next("closing").contains("type"));
        QVERIFY(ann->waitClosed());
    }
    QVERIFY(waitUntil([&] { return !t.server.listening(); }));
    // The desktop heard that it stopped: it has nothing to stop any more.
    disconnect(hearing);
    QVERIFY(heardStopped);
    QTcpSocket probe;
    probe.connectToHost(kLoopback, static_cast<quint16>(invitation.port()));
    QVERIFY(!probe.waitForConnected(1000));
    // The next invitation is a new one.
    QVERIFY(t.server.start(kLoopback));
    QVERIFY(t.server.invitationOpen());
    QVERIFY(t.server.invitation().path() != invitation.path());
}

void PhonesTest::theInvitationOpensAgainAtTheSameAddress() {
    TableWithPhones t;
    QVERIFY(t.invite());
    auto ann = seatedPhone(t.server, 1);
    QVERIFY(ann);
    const QUrl invitation = t.server.invitation();
    t.server.closeInvitation();
    Phone early(t.server);  // came while it was closed, and waits
    QVERIFY(early.waitOpen());
    QTest::qWait(100);
    QVERIFY(early.received.empty());
    t.server.openInvitation();
    QVERIFY(t.server.invitationOpen());
    QCOMPARE(t.server.invitation(), invitation);
    QVERIFY(early.next("welcome").contains("version"));
    auto bob = seatedPhone(t.server, 2);
    QVERIFY(bob);
    QVERIFY(t.server.seatConnected(1));
}

void PhonesTest::theBoxIsConfirmedByTheSeatItConcerns() {
    TableWithPhones t;
    QVERIFY(t.invite());
    const ThreePhones phones = annBobAndAWatcher(t.server);
    QVERIFY(phones.ready());
    Phone* ann = phones.ann.get();
    Phone* bob = phones.bob.get();
    Phone& watcher = *phones.watcher;
    QVERIFY(t.dealAnnsHand());
    // While the box of Ann's hand waits, every phone shows it; it is Ann's
    // to close.
    QJsonObject bobSaw, annSaw;
    QString bobRefused, watcherRefused;
    bool closedEverywhere = false;
    t.platform.whileOpen = [&] {
        t.platform.whileOpen = nullptr;
        bobSaw = bob->next("message").value("message").toObject();
        annSaw = ann->next("message").value("message").toObject();
        bob->send({{"type", "confirm"}});
        bobRefused = bob->next("refused").value("what").toString();
        watcher.send({{"type", "confirm"}});
        watcherRefused = watcher.next("refused").value("what").toString();
        ann->send({{"type", "confirm"}});
    };
    // Ann flips what she may until her hand is over.
    for (int tries = 0; tries < 50 && t.platform.told.empty(); ++tries) {
        if (const int position = flippableDisk(t.table)) ann->send(flip(position));
        QTest::qWait(150);
    }
    QVERIFY(waitUntil([&] { return t.table.status() == Status{StatusKind::Turn, 2}; }, 10000));
    closedEverywhere = bob->next("messageClosed").contains("type") &&
                       watcher.next("messageClosed").contains("type");
    // Once her hand is over, with the status line still on her turn until
    // the next deal, Ann is never told that her taps count.
    bool boxSeen = false;
    for (const QJsonObject& m : ann->received) {
        boxSeen = boxSeen || m.value("type").toString() == "message";
        if (boxSeen && m.value("type").toString() == "play")
            QVERIFY2(!m.value("mayFlip").toBool(), "a tap offered after the hand");
    }
    QVERIFY(boxSeen);
    QCOMPARE(t.platform.told.size(), std::size_t{1});
    QCOMPARE(t.platform.told[0].subject, Message::Subject::HandOver);
    QCOMPARE(bobSaw.value("subject").toString(), QString("handOver"));
    QCOMPARE(bobSaw.value("seat").toInt(), 1);
    QVERIFY(!bobSaw.value("mayConfirm").toBool());
    QVERIFY(annSaw.value("mayConfirm").toBool());
    QCOMPARE(bobRefused, QString("confirm"));
    QCOMPARE(watcherRefused, QString("confirm"));
    QVERIFY(closedEverywhere);
}

// Every attack on the phones' socket, and what the server must do: close
// the connection with the code docs/phones-protocol.md gives, or cut it
// with no close frame (RawPhone::kCut), and nothing else.
void PhonesTest::eachAttackGetsItsAnswer_data() {
    QTest::addColumn<QString>("attack");
    QTest::addColumn<bool>("invitationOpen");
    QTest::addColumn<int>("answer");
    const bool open = true;
    const bool closed = false;
    QTest::newRow("not JSON") << "not JSON" << open << 1002;
    QTest::newRow("a key twice") << "a key twice" << open << 1002;
    QTest::newRow("byte-order mark") << "byte-order mark" << open << 1002;
    QTest::newRow("binary message") << "binary" << open << 1003;
    QTest::newRow("unmasked frame") << "unmasked" << open << 1002;
    QTest::newRow("unmasked frame before admission") << "unmasked" << closed << 1002;
    QTest::newRow("message past 1024 bytes") << "oversized" << open << 1009;
    QTest::newRow("messages past 20 a second") << "messages" << open << 1008;
    QTest::newRow("ping before admission") << "ping" << closed << RawPhone::kCut;
    QTest::newRow("pings past the bytes of a second") << "ping flood" << open << RawPhone::kCut;
    QTest::newRow("a wrong key while closed") << "wrong key" << closed << 1008;
    QTest::newRow("a ping after admission is answered") << "ping" << open << RawPhone::kOpen;
}

void PhonesTest::eachAttackGetsItsAnswer() {
    QFETCH(QString, attack);
    QFETCH(bool, invitationOpen);
    QFETCH(int, answer);
    PhoneServer::Limits limits;
    limits.bytesPerSecond = 4096;  // a phone sends a few hundred bytes a second
    TableWithPhones t(limits);
    QVERIFY(t.invite());
    auto ann = seatedPhone(t.server, 1);
    QVERIFY(ann);
    if (!invitationOpen) t.server.closeInvitation();
    RawPhone hostile(t.server);
    QVERIFY(hostile.waitUpgraded());
    if (invitationOpen) QVERIFY(waitUntil([&] { return !hostile.texts.empty(); }));  // welcomed
    if (attack == "not JSON") {
        hostile.text("flip");
    } else if (attack == "a key twice") {
        hostile.text(R"({"type":"take","seat":2,"seat":2})");
    } else if (attack == "byte-order mark") {
        hostile.text(
            "\xEF\xBB\xBF"
            R"({"type":"ping"})");
    } else if (attack == "binary") {
        hostile.frame(0x2, R"({"type":"ping"})");
    } else if (attack == "unmasked") {
        hostile.text(R"({"type":"ping"})", false);
    } else if (attack == "oversized") {
        hostile.text(R"({"type":"ping")" + QByteArray(2000, ' ') + "}");
    } else if (attack == "messages") {
        for (int i = 0; i < 30; ++i) hostile.text(R"({"type":"ping"})");
    } else if (attack == "ping") {
        hostile.ping("are you there");
    } else if (attack == "ping flood") {
        for (int i = 0; i < 2000; ++i) hostile.ping();
    } else if (attack == "wrong key") {
        hostile.text(R"({"type":"rejoin","seat":1,"key":"not the key"})");
    }
    if (answer == RawPhone::kOpen) {
        QTest::qWait(300);
        QCOMPARE(hostile.end(), RawPhone::kOpen);
    } else {
        QVERIFY(hostile.waitEnded());
        QCOMPARE(hostile.end(), answer);
    }
    // Closed alone: the seated phone plays on, and its seat is its own.
    ann->skipAll();
    ann->send({{"type", "ping"}});
    QVERIFY(ann->next("pong").contains("type"));
    QVERIFY(t.server.seatConnected(1));
    QVERIFY(!t.server.seatHeld(2));
}

void PhonesTest::aClientThatNeverReadsIsCut() {
    // Qt answers each ping with a pong of its payload; a client that never
    // reads leaves them to pile up in the desktop's memory, until the bound.
    PhoneServer::Limits limits;
    limits.bytesPerSecond = 64 * 1024 * 1024;  // the unsent bytes alone, here
    limits.unsentBytes = 64 * 1024;
    TableWithPhones t(limits);
    QVERIFY(t.invite());
    auto ann = seatedPhone(t.server, 1);
    QVERIFY(ann);
    RawPhone hostile(t.server, false);
    QVERIFY(hostile.waitUpgraded());
    QVERIFY(waitUntil([&] { return t.server.phoneCount() == 2; }));
    const QByteArray payload(125, 'p');  // the largest a ping carries
    for (int round = 0; round < 200 && t.server.phoneCount() == 2; ++round) {
        for (int i = 0; i < 500; ++i) hostile.ping(payload);
        QTest::qWait(20);
    }
    QVERIFY(waitUntil([&] { return t.server.phoneCount() == 1; }, 10000));
    ann->skipAll();
    ann->send({{"type", "ping"}});
    QVERIFY(ann->next("pong").contains("type"));
}

void PhonesTest::aMessageInTwoPartsIsCountedOnce() {
    // Bytes that wait unread while the rest of their frame comes are
    // counted once, as they arrive, not again at every look.
    const QByteArray message = "{\"type\":\"ping\"" + QByteArray(880, ' ') + "}";
    PhoneServer::Limits limits;
    limits.bytesPerSecond = 1400;  // one message (906 bytes as a frame), not one and a half
    TableWithPhones t(limits);
    QVERIFY(t.invite());
    RawPhone phone(t.server);
    QVERIFY(phone.waitUpgraded());
    QVERIFY(waitUntil([&] { return !phone.texts.empty(); }));
    const std::size_t told = phone.texts.size();
    // The frame as a page writes it, in two writes with a pause between.
    phone.socket().setSocketOption(QAbstractSocket::LowDelayOption, 1);
    QByteArray frame;
    const quint32 key = 0x12345678;
    frame.append(char(0x81));
    frame.append(char(0x80 | 126));
    frame.append(char((message.size() >> 8) & 0xff));
    frame.append(char(message.size() & 0xff));
    const QByteArray keyBytes(reinterpret_cast<const char*>(&key), 4);
    frame.append(keyBytes);
    for (qsizetype i = 0; i < message.size(); ++i) frame.append(char(message[i] ^ keyBytes[i % 4]));
    phone.socket().write(frame.left(500));
    QTest::qWait(300);
    phone.socket().write(frame.mid(500));
    QVERIFY(waitUntil([&] { return phone.texts.size() > told || phone.end() != RawPhone::kOpen; }));
    QCOMPARE(phone.end(), RawPhone::kOpen);
    QVERIFY(phone.texts.back().contains("pong"));
}

void PhonesTest::aWatchersLeaveIsAnswered() {
    TableWithPhones t;
    QVERIFY(t.invite());
    Phone watcher(t.server);
    QVERIFY(watcher.waitOpen());
    watcher.send({{"type", "leave"}});
    QCOMPARE(watcher.next("released").value("reason").toString(), QString("left"));
    QVERIFY(!watcher.closed);
}

void PhonesTest::aSeatFreedAtTheDesktopIsClosedToPhones() {
    TableWithPhones t;
    QVERIFY(t.invite());
    auto ann = seatedPhone(t.server, 1);
    QVERIFY(ann);
    Phone other(t.server);
    QVERIFY(other.waitOpen());
    QVERIFY(t.server.seatOpen(1));
    t.server.freeSeat(1);
    // The guest sent away is told so, and neither it nor anyone else takes
    // the seat back.
    QCOMPARE(ann->next("released").value("reason").toString(), QString("sentAway"));
    QVERIFY(!t.server.seatOpen(1));
    QJsonObject seat = other.next("seat");
    while (seat.value("seat").toInt() != 1 || seat.value("state").toObject().value("held").toBool())
        seat = other.next("seat");
    QCOMPARE(seat.value("state").toObject().value("open").toBool(true), false);
    ann->send(take(1));
    QCOMPARE(ann->next("refused").value("what").toString(), QString("take"));
    other.send(take(1));
    QCOMPARE(other.next("refused").value("what").toString(), QString("take"));
    QVERIFY(!t.server.seatHeld(1));
    // Until the desktop opens it again.
    t.server.setSeatOpen(1, true);
    QVERIFY(other.next("seat").value("state").toObject().value("open").toBool());
    other.send(take(1));
    QCOMPARE(other.next("seated").value("seat").toInt(), 1);
    // A phone that merely dropped keeps its seat for its key: open or not,
    // nobody else takes it meanwhile.
    QByteArray key;
    auto bob = seatedPhone(t.server, 2, &key);
    QVERIFY(bob);
    bob->close();
    QVERIFY(waitUntil([&] { return !t.server.seatConnected(2); }));
    QVERIFY(t.server.seatHeld(2) && t.server.seatOpen(2));
    Phone back(t.server);
    QVERIFY(back.waitOpen());
    back.send(rejoin(2, key));
    QCOMPARE(back.next("seated").value("seat").toInt(), 2);
}

void PhonesTest::tapsPastTheLimitAreDropped() {
    TableWithPhones t;
    QVERIFY(t.invite());
    auto ann = seatedPhone(t.server, 1);
    QVERIFY(ann);
    ann->skipAll();
    // Nothing is dealt: every tap let through is refused; the rest are
    // dropped unanswered, none kept for later.
    for (int i = 0; i < 12; ++i) ann->send(flip(1));
    ann->send({{"type", "ping"}});
    QVERIFY(ann->next("pong").contains("type"));
    QTest::qWait(200);
    const auto refusals = [&] {
        return std::count_if(ann->received.begin(), ann->received.end(), [](const QJsonObject& m) {
            return m.value("type").toString() == "refused";
        });
    };
    QCOMPARE(refusals(), 5);
    QVERIFY(!ann->closed);
    QTest::qWait(1100);
    ann->send(flip(1));
    QVERIFY(waitUntil([&] { return refusals() == 6; }));

    // In Ann's hand, at a disk already shown: each tap let through enters
    // the rules, as a click does (which refuse it there, with its
    // animation); the taps past the limit never reach them.
    QVERIFY(t.dealAnnsHand());
    const int position = aFlipThatGoesOn(t);
    QVERIFY(position != 0);
    t.game.playerFlip(position);
    QVERIFY(waitUntil([&] { return t.table.disk(position).revealed && !t.game.stepRunning(); }));
    QTest::qWait(1100);
    QSignalSpy entered(&t.server, &PhoneServer::flipRequested);
    for (int i = 0; i < 12; ++i) ann->send(flip(position));
    QTest::qWait(500);
    QCOMPARE(entered.count(), 5);
    QCOMPARE(t.table.status(), (Status{StatusKind::Turn, 1}));
}

void PhonesTest::hostileClientsAreClosedAlone_data() {
    QTest::addColumn<QString>("frame");
    QTest::newRow("oversized") << QString(R"({"type":"ping","x":"%1"})").arg(QString(4000, 'x'));
    QTest::newRow("malformed") << R"({"type":"flip","position":)";
    QTest::newRow("unknown") << R"({"type":"deal"})";
    QTest::newRow("extra field") << R"({"type":"ping","seat":1})";
    QTest::newRow("wrong type of field") << R"({"type":"flip","position":"3"})";
    QTest::newRow("not an object") << R"("flip")";
    QTest::newRow("binary") << "binary";
    QTest::newRow("flood") << "flood";
}

void PhonesTest::hostileClientsAreClosedAlone() {
    QFETCH(QString, frame);
    TableWithPhones t;
    QVERIFY(t.invite());
    auto ann = seatedPhone(t.server, 1);
    QVERIFY(ann);
    auto hostile = seatedPhone(t.server, 2);
    QVERIFY(hostile);
    if (frame == "binary") {
        hostile->sendBinary(R"({"type":"ping"})");
    } else if (frame == "flood") {
        for (int i = 0; i < 100; ++i) hostile->send({{"type", "ping"}});
    } else {
        hostile->sendText(frame);
    }
    QVERIFY(hostile->waitClosed());
    // The seat stays for its key; everybody else plays on.
    QVERIFY(waitUntil([&] { return !t.server.seatConnected(2); }));
    QVERIFY(t.server.seatConnected(1));
    ann->skipAll();
    ann->send({{"type", "ping"}});
    QVERIFY(ann->next("pong").contains("type"));
    QVERIFY(!ann->closed);
}

void PhonesTest::refusedHandshakes_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("origin");
    QTest::newRow("no token") << "/"
                              << "PAGE";
    QTest::newRow("wrong token") << "/AAAAAAAAAAAAAAAAAAAAAA"
                                 << "PAGE";
    QTest::newRow("token and more") << "/TOKEN/x"
                                    << "PAGE";
    QTest::newRow("wrong origin") << "/TOKEN"
                                  << "http://example.org";
    QTest::newRow("another port's origin") << "/TOKEN"
                                           << "http://127.0.0.1:1";
    QTest::newRow("no origin") << "/TOKEN"
                               << "";
}

void PhonesTest::refusedHandshakes() {
    QFETCH(QString, path);
    QFETCH(QString, origin);
    TableWithPhones t;
    QVERIFY(t.invite());
    const QString token = t.server.socketAddress().path().mid(1);
    QUrl url = t.server.socketAddress();
    url.setPath(QString(path).replace("TOKEN", token));
    Phone stranger(url, origin == "PAGE" ? t.server.pageOrigin() : origin);
    QVERIFY(stranger.waitClosed());
    // It was told nothing of the game, and holds nothing.
    QVERIFY(stranger.received.empty());
    QCOMPARE(t.server.phoneCount(), 0);
    QVERIFY(seatedPhone(t.server, 1));  // the invited still get in
}

void PhonesTest::connectionsAreCapped() {
    PhoneServer::Limits limits;
    limits.connections = 3;
    TableWithPhones t(limits);
    QVERIFY(t.invite());
    // A seated phone and two watchers fill the places.
    auto seated = seatedPhone(t.server, 1);
    QVERIFY(seated);
    std::vector<std::unique_ptr<Phone>> watchers;
    for (int i = 0; i < 2; ++i) {
        watchers.push_back(std::make_unique<Phone>(t.server));
        QVERIFY(watchers.back()->waitOpen());
        QVERIFY(watchers.back()->next("welcome").contains("version"));
    }
    // One more takes the place of the oldest watcher, never the seat's.
    Phone newcomer(t.server);
    QVERIFY(newcomer.waitOpen());
    QVERIFY(newcomer.next("welcome").contains("version"));
    QVERIFY(watchers[0]->waitClosed());
    QVERIFY(!watchers[1]->closed);
    QVERIFY(waitUntil([&] { return t.server.phoneCount() == 3; }));
    Phone another(t.server);
    QVERIFY(another.waitOpen());
    QVERIFY(watchers[1]->waitClosed());
    QTest::qWait(100);
    QVERIFY(!seated->closed);
    QVERIFY(!newcomer.closed);
    QCOMPARE(t.server.phoneCount(), 3);
    seated->send({{"type", "ping"}});
    QVERIFY(seated->next("pong").contains("type"));
}

void PhonesTest::anIdlePhoneIsClosed() {
    PhoneServer::Limits limits;
    limits.idleMs = 300;
    TableWithPhones t(limits);
    QVERIFY(t.server.start(kLoopback));
    Phone quiet(t.server);
    Phone talking(t.server);
    QVERIFY(quiet.waitOpen() && talking.waitOpen());
    QElapsedTimer clock;
    clock.start();
    while (!quiet.closed && clock.elapsed() < 3000) {
        talking.send({{"type", "ping"}});
        QTest::qWait(100);
    }
    QVERIFY(quiet.closed);
    QVERIFY(!talking.closed);
    // A connection that never says what it wants is closed too.
    QTcpSocket silent;
    silent.connectToHost(kLoopback, static_cast<quint16>(t.server.socketAddress().port()));
    QVERIFY(silent.waitForConnected(1000));
    QVERIFY(waitUntil([&] { return silent.state() == QAbstractSocket::UnconnectedState; }, 8000));
}

void PhonesTest::aPhoneOutlivesItsHandshakesTime() {
    PhoneServer::Limits limits;
    limits.handshakeMs = 300;
    TableWithPhones t(limits);
    QVERIFY(t.server.start(kLoopback));
    Phone phone(t.server);
    QVERIFY(phone.waitOpen());
    for (int i = 0; i < 8; ++i) {
        phone.send({{"type", "ping"}});
        QTest::qWait(100);
    }
    QVERIFY(!phone.closed);
    QVERIFY(phone.next("pong").contains("type"));
}

void PhonesTest::pageRequestsAreBounded_data() {
    QTest::addColumn<QByteArray>("request");
    // Headers beyond what any browser sends, and a request that never ends.
    QTest::newRow("oversized headers") << QByteArray(
        "GET /TOKEN/ HTTP/1.1\r\nHost: x\r\nX-Filler: " + QByteArray(20000, 'x') + "\r\n\r\n");
    QTest::newRow("never finished") << QByteArray("GET /TOKEN/ HTTP/1.1\r\nHost: x\r\n");
    QTest::newRow("silent") << QByteArray();
}

void PhonesTest::pageRequestsAreBounded() {
    QFETCH(QByteArray, request);
    PhoneServer::Limits limits;
    limits.requestMs = 300;  // for a whole request
    TableWithPhones t(limits);
    QVERIFY(t.server.start(kLoopback));
    const QByteArray token = t.server.invitation().path().section('/', 1, 1).toLatin1();
    QTcpSocket client;
    client.connectToHost(kLoopback, static_cast<quint16>(t.server.invitation().port()));
    QVERIFY(client.waitForConnected(1000));
    client.write(request.replace("TOKEN", token));
    QVERIFY(waitUntil([&] { return client.state() == QAbstractSocket::UnconnectedState; }, 5000));
    QVERIFY(!client.readAll().contains("200 OK"));
    // The page is still served to the next.
    QCOMPARE(fetch(t.server.invitation()).status, 200);
}

void PhonesTest::stopTellsThePhones() {
    TableWithPhones t;
    QVERIFY(t.invite());
    auto ann = seatedPhone(t.server, 1);
    QVERIFY(ann);
    QSignalSpy changed(&t.server, &PhoneServer::seatsChanged);
    t.server.stop();
    // The table itself is gone, which the page says as such.
    QCOMPARE(ann->next("closing").value("why").toString(), QString("stopped"));
    QVERIFY(ann->waitClosed());
    QVERIFY(!t.server.seatHeld(1));
    QCOMPARE(changed.count(), 1);
}

namespace {
QStringList logged;
void keepMessage(QtMsgType, const QMessageLogContext& context, const QString& text) {
    logged << QString::fromLatin1(context.category) + QLatin1Char(' ') + text;
}
}  // namespace

void PhonesTest::theTokenIsNeverLogged() {
    // Every category of Qt's on, its debugging output included.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
    logged.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepMessage);
    TableWithPhones t;
    QVERIFY(t.invite());
    const QString token = t.server.invitation().path().section('/', 1, 1);
    const Reply page = fetch(t.server.invitation());
    auto ann = seatedPhone(t.server, 1);
    QUrl wrong = t.server.invitation();
    wrong.setPath(QStringLiteral("/") + token.left(20) + QStringLiteral("xx/"));
    fetch(wrong);
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
    QCOMPARE(page.status, 200);
    QVERIFY(ann);
    for (const QString& line : logged) QVERIFY2(!line.contains(token.left(20)), qPrintable(line));
}

QTEST_GUILESS_MAIN(PhonesTest)
#include "phones_test.moc"
