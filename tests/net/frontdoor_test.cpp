// SPDX-License-Identifier: GPL-3.0-or-later
// The phones' two ports seen from the network before the token: every
// hostile request in one table with what the server must do, idle sockets
// that lock nobody out, the log kept quiet under thousands of them, and a
// page's connection that ends with its exchange.
#include <QElapsedTimer>
#include <QTcpSocket>
#include <QtTest>

#include "phoneclient.h"

using namespace tovlets;
using namespace tovlets::net;
using namespace tovlets::net::testing;

namespace {

const QHostAddress kLoopback(QHostAddress::LocalHost);

// A client that writes raw bytes, from a loopback address of its own if
// given one, and keeps everything it is sent until the server closes.
class RawClient {
public:
    RawClient(quint16 port, const QHostAddress& from = {}) {
        QObject::connect(&socket_, &QIODevice::readyRead,
                         [this] { received += socket_.readAll(); });
        QObject::connect(&socket_, &QAbstractSocket::disconnected, [this] {
            if (socket_.bytesAvailable() > 0) received += socket_.readAll();
            if (closedAfterMs < 0) closedAfterMs = clock_.elapsed();
        });
        if (!from.isNull()) socket_.bind(from);
        socket_.connectToHost(kLoopback, port);
        clock_.start();
    }
    bool waitConnected() {
        return waitUntil([this] {
                   return socket_.state() == QAbstractSocket::ConnectedState || closedAfterMs >= 0;
               }) &&
               socket_.state() == QAbstractSocket::ConnectedState;
    }
    void send(const QByteArray& bytes) {
        clock_.restart();
        socket_.write(bytes);
    }
    bool waitClosed(int ms) {
        return waitUntil([this] { return closedAfterMs >= 0; }, ms);
    }
    bool open() const { return socket_.state() == QAbstractSocket::ConnectedState; }
    // The status lines it was sent: a request is answered once or not at all.
    int answers() const { return static_cast<int>(received.count("HTTP/1.")); }
    int status() const { return received.startsWith("HTTP/1.") ? received.mid(9, 3).toInt() : 0; }
    QTcpSocket& socket() { return socket_; }

    QByteArray received;
    qint64 closedAfterMs = -1;

private:
    QTcpSocket socket_;
    QElapsedTimer clock_;
};

QByteArray upgrade(const QByteArray& path, const QByteArray& originLine) {
    return "GET " + path +
           " HTTP/1.1\r\nHost: h\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
           "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n" +
           originLine + "\r\n";
}

// The body of an HTTP answer, whole when Content-Length says so.
bool wholeBody(const QByteArray& reply) {
    const qsizetype end = reply.indexOf("\r\n\r\n");
    const qsizetype at = reply.indexOf("Content-Length: ");
    if (end < 0 || at < 0 || at > end) return false;
    const qsizetype lineEnd = reply.indexOf("\r\n", at);
    const qint64 length = reply.mid(at + 16, lineEnd - at - 16).toLongLong();
    return length > 0 && reply.size() - end - 4 == length;
}

enum class Port { Page, Socket };
// What the server must do: answer that status once and close, or cut the
// connection without a word.
constexpr int kCut = 0;

struct Invited {
    explicit Invited(PhoneServer::Limits limits = {}) : t(limits) {}
    bool start() {
        if (!t.invite()) return false;
        token = t.server.invitation().path().section('/', 1, 1).toLatin1();
        origin = t.server.pageOrigin().toLatin1();
        return true;
    }
    quint16 port(Port which) const {
        return static_cast<quint16>(which == Port::Page ? t.server.invitation().port()
                                                        : t.server.socketAddress().port());
    }
    // TOKEN and ORIGIN in a request stand for the invitation's.
    QByteArray fill(QByteArray request) const {
        return request.replace("TOKEN", token).replace("ORIGIN", origin);
    }
    TableWithPhones t;
    QByteArray token;
    QByteArray origin;
};

}  // namespace

class FrontDoorTest : public QObject {
    Q_OBJECT

private slots:
    void hostileRequests_data();
    void hostileRequests();
    void theUpgradeNamesNothing();
    void idleSocketsLockNobodyOut();
    void theOldestStrangerMakesRoom();
    void hostileRequestsKeepTheLogQuiet();
    void aPageConnectionEndsWithItsExchange_data();
    void aPageConnectionEndsWithItsExchange();
    void anIdleKeptAliveConnectionIsClosedSoon();
    void aLargeAnswerReachesASlowReaderWhole();
    void thousandsOfPageLoadsAllComplete();
};

// Each attack on either port, and what the server must do: never a 101,
// never a word of what answers, one answer at most.
void FrontDoorTest::hostileRequests_data() {
    QTest::addColumn<Port>("port");
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<int>("status");   // kCut: closed without an answer
    QTest::addColumn<bool>("atOnce");  // before the request's time is out

    const QByteArray page = "Origin: ORIGIN\r\n";
    // The WebSocket's port.
    QTest::newRow("socket: no token") << Port::Socket << upgrade("/", page) << 404 << true;
    QTest::newRow("socket: wrong token")
        << Port::Socket << upgrade("/AAAAAAAAAAAAAAAAAAAAAA", page) << 404 << true;
    QTest::newRow("socket: token and more")
        << Port::Socket << upgrade("/TOKEN/x", page) << 404 << true;
    QTest::newRow("socket: token with a query")
        << Port::Socket << upgrade("/TOKEN?a=b", page) << 404 << true;
    QTest::newRow("socket: wrong origin")
        << Port::Socket << upgrade("/TOKEN", "Origin: http://example.org\r\n") << 403 << true;
    QTest::newRow("socket: no origin") << Port::Socket << upgrade("/TOKEN", "") << 403 << true;
    QTest::newRow("socket: two origins")
        << Port::Socket << upgrade("/TOKEN", page + page) << 403 << true;
    QTest::newRow("socket: no upgrade")
        << Port::Socket << QByteArray("GET /TOKEN HTTP/1.1\r\nHost: h\r\nOrigin: ORIGIN\r\n\r\n")
        << 400 << true;
    QTest::newRow("socket: HTTP/1.0")
        << Port::Socket << upgrade("/TOKEN", page).replace("HTTP/1.1", "HTTP/1.0") << 400 << true;
    QTest::newRow("socket: another version")
        << Port::Socket << upgrade("/TOKEN", page).replace("Version: 13", "Version: 8") << 400
        << true;
    QTest::newRow("socket: no key")
        << Port::Socket << upgrade("/TOKEN", page).replace("Sec-WebSocket-Key", "X-Key") << 400
        << true;
    QTest::newRow("socket: a frame behind the request")
        << Port::Socket << upgrade("/TOKEN", page) + QByteArray("\x81\x80\0\0\0\0", 6) << 400
        << true;
    QTest::newRow("socket: not HTTP")
        << Port::Socket << QByteArray("\x16\x03\x01\x02\0\x01\0\x01\xfc\r\n\r\n", 14) << 400
        << true;
    QTest::newRow("socket: a folded header")
        << Port::Socket << upgrade("/TOKEN", page + " folded\r\n") << 400 << true;
    QTest::newRow("socket: past 16 KiB")
        << Port::Socket << QByteArray("GET /TOKEN HTTP/1.1\r\nX-Filler: " + QByteArray(17000, 'x'))
        << kCut << true;
    QTest::newRow("socket: past 16 KiB without the token")
        << Port::Socket << QByteArray("GET / HTTP/1.1\r\nX-Filler: " + QByteArray(17000, 'x'))
        << kCut << true;
    QTest::newRow("socket: never finished")
        << Port::Socket << QByteArray("GET /TOKEN HTTP/1.1\r\nHost: h\r\n") << kCut << false;
    QTest::newRow("socket: silent") << Port::Socket << QByteArray() << kCut << false;

    // The page's port.
    QTest::newRow("page: no token")
        << Port::Page << QByteArray("GET / HTTP/1.1\r\n\r\n") << 404 << true;
    QTest::newRow("page: wrong token")
        << Port::Page << QByteArray("GET /AAAAAAAAAAAAAAAAAAAAAA/ HTTP/1.1\r\n\r\n") << 404 << true;
    QTest::newRow("page: an upgrade without the token")
        << Port::Page << upgrade("/", page) << 404 << true;
    QTest::newRow("page: an upgrade with the token")
        << Port::Page << upgrade("/TOKEN/", page) << 404 << true;
    QTest::newRow("page: POST with the token")
        << Port::Page
        << QByteArray("POST /TOKEN/ HTTP/1.1\r\nConnection: close\r\nContent-Length: 0\r\n\r\n")
        << 404 << true;
    QTest::newRow("page: two requests at once")
        << Port::Page << QByteArray("GET /TOKEN/ HTTP/1.1\r\n\r\nGET / HTTP/1.1\r\n\r\n") << 400
        << true;
    QTest::newRow("page: not HTTP") << Port::Page << QByteArray("hello\r\n\r\n") << 400 << true;
    QTest::newRow("page: past 16 KiB")
        << Port::Page << QByteArray("GET /TOKEN/ HTTP/1.1\r\nX-Filler: " + QByteArray(17000, 'x'))
        << kCut << true;
    QTest::newRow("page: never finished")
        << Port::Page << QByteArray("GET /TOKEN/ HTTP/1.1\r\nHost: h\r\n") << kCut << false;
    QTest::newRow("page: silent") << Port::Page << QByteArray() << kCut << false;
}

void FrontDoorTest::hostileRequests() {
    QFETCH(Port, port);
    QFETCH(QByteArray, request);
    QFETCH(int, status);
    QFETCH(bool, atOnce);
    PhoneServer::Limits limits;
    limits.requestMs = 1500;
    Invited door(limits);
    QVERIFY(door.start());
    RawClient client(door.port(port));
    QVERIFY(client.waitConnected());
    client.send(door.fill(request));
    QVERIFY(client.waitClosed(5000));
    if (atOnce)
        QVERIFY2(client.closedAfterMs < 1000, qPrintable(QString::number(client.closedAfterMs)));
    else
        QVERIFY(client.closedAfterMs >= 1000);
    QCOMPARE(client.answers(), status == kCut ? 0 : 1);
    if (status != kCut) {
        QCOMPARE(client.status(), status);
        QVERIFY(client.received.contains("\r\nContent-Length: 0\r\n"));
        QVERIFY(client.received.endsWith("\r\n\r\n"));  // nothing in it
    }
    QVERIFY(!client.received.contains(" 101 "));
    QVERIFY(!client.received.contains("\r\nServer:"));
    QCOMPARE(door.t.server.phoneCount(), 0);
    // The invited still get in.
    Phone phone(door.t.server);
    QVERIFY(phone.waitOpen());
    QVERIFY(phone.next("welcome").contains("version"));
}

// With the token and the page's origin, the upgrade: a 101 that says
// nothing of what answers it.
void FrontDoorTest::theUpgradeNamesNothing() {
    Invited door;
    QVERIFY(door.start());
    RawClient client(door.port(Port::Socket));
    QVERIFY(client.waitConnected());
    client.send(door.fill(upgrade("/TOKEN", "Origin: ORIGIN\r\n")));
    QVERIFY(waitUntil([&] { return client.received.contains("\r\n\r\n"); }));
    QVERIFY2(client.received.startsWith("HTTP/1.1 101 "), client.received.constData());
    QVERIFY(!client.received.toLower().contains("\r\nserver:"));
    QVERIFY(waitUntil([&] { return door.t.server.phoneCount() == 1; }));
}

// Sixteen idle sockets used to take every place; now the places without
// the token are counted for each address, and a newcomer from another
// address is let in at once, while those wait out their time.
void FrontDoorTest::idleSocketsLockNobodyOut() {
    PhoneServer::Limits limits;
    limits.requestMs = 20000;  // so that nothing here waits one out
    Invited door(limits);
    QVERIFY(door.start());
    QByteArray key;
    Phone seated(door.t.server);
    QVERIFY(seated.waitOpen());
    seated.send({{"type", "take"}, {"seat", 1}});
    key = seated.next("seated").value("key").toString().toLatin1();
    QVERIFY(!key.isEmpty());

    std::vector<std::unique_ptr<RawClient>> idle;
    for (const Port port : {Port::Page, Port::Socket}) {
        for (int i = 0; i < 300; ++i)
            idle.push_back(
                std::make_unique<RawClient>(door.port(port), QHostAddress("127.0.0.60")));
        for (int n = 2; n <= 17; ++n)
            idle.push_back(std::make_unique<RawClient>(
                door.port(port), QHostAddress(QStringLiteral("127.0.0.%1").arg(n))));
    }
    for (auto& client : idle) QVERIFY(client->waitConnected() || client->closedAfterMs >= 0);
    QTest::qWait(300);  // every one of them accepted, or refused
    QElapsedTimer clock;
    clock.start();

    // A browser from another address: the page, then a seat.
    RawClient browser(door.port(Port::Page), QHostAddress("127.0.0.50"));
    QVERIFY(browser.waitConnected());
    browser.send(door.fill("GET /TOKEN/ HTTP/1.1\r\nHost: h\r\nConnection: close\r\n\r\n"));
    QVERIFY(browser.waitClosed(5000));
    QCOMPARE(browser.status(), 200);
    QVERIFY(wholeBody(browser.received));
    Phone bob(door.t.server);
    QVERIFY(bob.waitOpen());
    bob.send({{"type", "take"}, {"seat", 2}});
    QCOMPARE(bob.next("seated").value("seat").toInt(), 2);

    // And a seated phone that dropped rejoins.
    seated.socket().abort();
    QVERIFY(waitUntil([&] { return !door.t.server.seatConnected(1); }));
    Phone back(door.t.server);
    QVERIFY(back.waitOpen());
    back.send({{"type", "rejoin"}, {"seat", 1}, {"key", QString::fromLatin1(key)}});
    QCOMPARE(back.next("seated").value("seat").toInt(), 1);
    QVERIFY2(clock.elapsed() < 5000, "no idle connection's time was waited out");

    // The idle still hold their places: 8 from the one address, and the 16
    // others, on each port; the rest were closed as they came.
    const auto stillOpen = [&idle] {
        return std::count_if(idle.begin(), idle.end(),
                             [](const auto& client) { return client->open(); });
    };
    QVERIFY(waitUntil([&] { return stillOpen() <= 2 * (limits.perAddress + 16); }));
    QTest::qWait(200);
    QCOMPARE(stillOpen(), 2 * (limits.perAddress + 16));
}

// Strangers from more addresses than there are places: the oldest gives
// its place to a newcomer, so a browser still loads the page at once.
void FrontDoorTest::theOldestStrangerMakesRoom() {
    PhoneServer::Limits limits;
    limits.strangers = 12;
    limits.requestMs = 20000;
    Invited door(limits);
    QVERIFY(door.start());
    std::vector<std::unique_ptr<RawClient>> idle;
    for (int n = 2; n <= 13; ++n) {
        idle.push_back(std::make_unique<RawClient>(
            door.port(Port::Page), QHostAddress(QStringLiteral("127.0.0.%1").arg(n))));
        QVERIFY(idle.back()->waitConnected());
    }
    QTest::qWait(300);
    for (const auto& client : idle) QVERIFY(client->open());
    RawClient browser(door.port(Port::Page), QHostAddress("127.0.0.50"));
    QVERIFY(browser.waitConnected());
    browser.send(door.fill("GET /TOKEN/ HTTP/1.1\r\nConnection: close\r\n\r\n"));
    QVERIFY(browser.waitClosed(2000));
    QCOMPARE(browser.status(), 200);
    // The first of them, and only it, made room.
    QVERIFY(idle.front()->waitClosed(2000));
    QVERIFY(idle.front()->received.isEmpty());
    for (std::size_t i = 1; i < idle.size(); ++i) QVERIFY(idle[i]->open());
}

namespace {
int messagesLogged = 0;
void countMessage(QtMsgType, const QMessageLogContext&, const QString&) {
    ++messagesLogged;
}
}  // namespace

// Thousands of hostile requests of every kind: at most one line of the log.
void FrontDoorTest::hostileRequestsKeepTheLogQuiet() {
    struct Kind {
        Port port;
        QByteArray request;
    };
    std::vector<Kind> kinds;
    {
        // Of each kind in the table above that is answered or cut at once.
        const QByteArray page = "Origin: ORIGIN\r\n";
        for (const QByteArray& path : {QByteArray("/"), QByteArray("/TOKEN/x")})
            kinds.push_back({Port::Socket, upgrade(path, page)});
        kinds.push_back({Port::Socket, upgrade("/TOKEN", "Origin: http://example.org\r\n")});
        kinds.push_back({Port::Socket, upgrade("/TOKEN", "")});
        kinds.push_back({Port::Socket, QByteArray("GET /TOKEN HTTP/1.1\r\n\r\n")});
        kinds.push_back({Port::Socket, QByteArray("\x16\x03\x01\r\n\r\n", 7)});
        kinds.push_back({Port::Socket, "GET / HTTP/1.1\r\nX: " + QByteArray(17000, 'x')});
        kinds.push_back({Port::Page, QByteArray("GET / HTTP/1.1\r\n\r\n")});
        kinds.push_back({Port::Page, upgrade("/TOKEN/", page)});
        kinds.push_back({Port::Page, upgrade("/", page)});
        kinds.push_back(
            {Port::Page, QByteArray("GET /TOKEN/ HTTP/1.1\r\n\r\nGET / HTTP/1.1\r\n\r\n")});
        kinds.push_back({Port::Page, QByteArray("hello\r\n\r\n")});
        kinds.push_back({Port::Page, "GET /TOKEN/ HTTP/1.1\r\nX: " + QByteArray(17000, 'x')});
    }
    Invited door;
    QVERIFY(door.start());
    messagesLogged = 0;
    const QtMessageHandler previous = qInstallMessageHandler(countMessage);
    constexpr int kRequests = 10000;
    constexpr int kAtOnce = 6;  // within one address's places
    int sent = 0;
    int done = 0;
    int upgraded = 0;
    std::vector<std::unique_ptr<RawClient>> flying;
    while (done < kRequests) {
        std::erase_if(flying, [&](const auto& client) {
            if (client->closedAfterMs < 0) return false;
            ++done;
            if (client->received.contains(" 101 ")) ++upgraded;
            return true;
        });
        while (static_cast<int>(flying.size()) < kAtOnce && sent < kRequests) {
            const Kind& kind = kinds[static_cast<std::size_t>(sent) % kinds.size()];
            auto client = std::make_unique<RawClient>(door.port(kind.port));
            client->send(door.fill(kind.request));
            flying.push_back(std::move(client));
            ++sent;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    }
    qInstallMessageHandler(previous);
    QCOMPARE(upgraded, 0);
    QVERIFY2(messagesLogged <= 1, qPrintable(QString::number(messagesLogged)));
    Phone phone(door.t.server);
    QVERIFY(phone.waitOpen());
}

void FrontDoorTest::aPageConnectionEndsWithItsExchange_data() {
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<bool>("closes");
    QTest::newRow("HTTP/1.0") << QByteArray("GET /TOKEN/ HTTP/1.0\r\n\r\n") << true;
    QTest::newRow("HTTP/1.0 kept alive")
        << QByteArray("GET /TOKEN/ HTTP/1.0\r\nConnection: keep-alive\r\n\r\n") << false;
    QTest::newRow("HTTP/1.1 Connection: close")
        << QByteArray("GET /TOKEN/page.js HTTP/1.1\r\nConnection: close\r\n\r\n") << true;
    QTest::newRow("HTTP/1.1 Connection: Close among others")
        << QByteArray("GET /TOKEN/ HTTP/1.1\r\nConnection: TE, Close\r\n\r\n") << true;
    QTest::newRow("HTTP/1.1") << QByteArray("GET /TOKEN/ HTTP/1.1\r\n\r\n") << false;
    QTest::newRow("a refusal with the token, HTTP/1.0")
        << QByteArray("GET /TOKEN/rules.txt HTTP/1.0\r\n\r\n") << true;
}

void FrontDoorTest::aPageConnectionEndsWithItsExchange() {
    QFETCH(QByteArray, request);
    QFETCH(bool, closes);
    PhoneServer::Limits limits;
    limits.keepAliveMs = 1500;
    Invited door(limits);
    QVERIFY(door.start());
    RawClient client(door.port(Port::Page));
    QVERIFY(client.waitConnected());
    client.send(door.fill(request));
    QVERIFY(waitUntil([&] { return client.received.contains("\r\n\r\n"); }));
    QCOMPARE(client.answers(), 1);
    QCOMPARE(client.received.contains("\r\nConnection: close\r\n"), closes);
    if (closes) {
        QVERIFY(client.waitClosed(1000));
        QVERIFY(client.status() == 404 || wholeBody(client.received));
        return;
    }
    // Kept: a second request on it is answered too.
    QVERIFY(waitUntil([&] { return wholeBody(client.received); }));
    QTest::qWait(200);
    QVERIFY(client.open());
    client.received.clear();
    client.send(door.fill("GET /TOKEN/page.css HTTP/1.1\r\nConnection: close\r\n\r\n"));
    QVERIFY(client.waitClosed(1000));
    QCOMPARE(client.status(), 200);
    QVERIFY(wholeBody(client.received));
}

void FrontDoorTest::anIdleKeptAliveConnectionIsClosedSoon() {
    PhoneServer::Limits limits;
    limits.keepAliveMs = 500;
    limits.requestMs = 10000;
    Invited door(limits);
    QVERIFY(door.start());
    RawClient client(door.port(Port::Page));
    QVERIFY(client.waitConnected());
    client.send(door.fill("GET /TOKEN/ HTTP/1.1\r\n\r\n"));
    QVERIFY(waitUntil([&] { return wholeBody(client.received); }));
    QVERIFY(client.waitClosed(3000));
    QVERIFY(client.closedAfterMs >= 400);
}

void FrontDoorTest::aLargeAnswerReachesASlowReaderWhole() {
    Invited door;
    QVERIFY(door.start());
    QTcpSocket reader;
    reader.setReadBufferSize(512);  // takes the answer in small bites
    reader.connectToHost(kLoopback, door.port(Port::Page));
    QVERIFY(reader.waitForConnected(1000));
    reader.write(door.fill("GET /TOKEN/page.js HTTP/1.0\r\n\r\n"));
    QByteArray got;
    bool closed = false;
    QObject::connect(&reader, &QAbstractSocket::disconnected, [&] { closed = true; });
    QElapsedTimer clock;
    clock.start();
    while (!(closed && reader.bytesAvailable() == 0) && clock.elapsed() < 20000) {
        QTest::qWait(5);
        got += reader.read(512);
    }
    QVERIFY(closed);
    QVERIFY2(wholeBody(got), got.left(200).constData());
    QVERIFY(got.size() > 10000);  // more than the bites and the buffers
}

// Page loads from a few clients at once, each on connections of its own
// that close with their answer: every one of them completes.
void FrontDoorTest::thousandsOfPageLoadsAllComplete() {
    Invited door;
    QVERIFY(door.start());
    constexpr int kClients = 4;
    constexpr int kLoads = 750;  // each
    const QByteArray files[] = {"", "page.js", "page.css", "words.js"};
    int started = 0;
    int complete = 0;
    int failed = 0;
    std::vector<std::unique_ptr<RawClient>> clients;
    for (int c = 0; c < kClients; ++c) clients.push_back(nullptr);
    QElapsedTimer clock;
    clock.start();
    while (complete + failed < kClients * kLoads && clock.elapsed() < 120000) {
        for (auto& client : clients) {
            if (client && client->closedAfterMs < 0) continue;
            if (client)
                (client->status() == 200 && wholeBody(client->received)) ? ++complete : ++failed;
            client.reset();
            if (started == kClients * kLoads) continue;
            const QByteArray file = files[started % 4];
            client = std::make_unique<RawClient>(
                door.port(Port::Page),
                QHostAddress(QStringLiteral("127.0.0.%1").arg(100 + started % kClients)));
            client->send(door.fill(
                "GET /TOKEN/" + file +
                (started % 2 ? " HTTP/1.0\r\n\r\n" : " HTTP/1.1\r\nConnection: close\r\n\r\n")));
            ++started;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    }
    QCOMPARE(failed, 0);
    QCOMPARE(complete, kClients * kLoads);
}

QTEST_GUILESS_MAIN(FrontDoorTest)
#include "frontdoor_test.moc"
