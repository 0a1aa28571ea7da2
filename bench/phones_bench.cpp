// SPDX-License-Identifier: GPL-3.0-or-later
// The phones at the table, measured on the loopback:
//   phones_bench latency [ROUNDS]   (30 by default; each deals a hand)
//       the time from a tap's message leaving a phone to the flip entering
//       the rules (the loopback, the server's reading and its hop through
//       the event loop), and from a change of the table to its message
//       reaching each of five phones; medians and 90th percentiles in
//       microseconds.
//   phones_bench serve
//       the table and its server alone, for its idle cost: writes the
//       phones' socket address and the page's origin, then waits until its
//       standard input ends.
//   phones_bench phones N URL ORIGIN
//       N phones on that socket, each pinging every 20 seconds as the page
//       does, until killed.
//   phones_bench flood [SECONDS] [PER_SECOND] [HOLD_MS] [ADDRESSES] [reset|close]
//       (30, 5000, 1000, 250, reset by default)
//       connections without the token to both ports from so many loopback
//       addresses (127.0.0.2 on), each held so long, then reset (or closed
//       in order), while a timer
//       every 5 ms measures how late the server's loop runs it; then how
//       long until the page is served once the flood stops.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSocketNotifier>
#include <QTest>
#include <QTimer>
#include <QWebSocket>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <deque>
#include <thread>
#include <vector>

#include "phoneclient.h"

using namespace tovlets;
using namespace tovlets::net;
using namespace tovlets::net::testing;

namespace {

void report(const char* what, std::vector<qint64> ns) {
    if (ns.empty()) return;
    std::sort(ns.begin(), ns.end());
    const auto at = [&](double q) {
        return static_cast<double>(
                   ns[static_cast<std::size_t>(q * static_cast<double>(ns.size() - 1))]) /
               1000.0;
    };
    std::printf("%-46s n=%zu  median %8.1f us  p90 %8.1f us  max %8.1f us\n", what, ns.size(),
                at(0.5), at(0.9), at(1.0));
}

int failed(const char* what, int round) {
    std::fprintf(stderr, "phones_bench: %s (round %d)\n", what, round);
    return 1;
}

int latency(int rounds) {
    TableWithPhones t;
    if (!t.server.start(QHostAddress(QHostAddress::LocalHost))) return 1;
    t.game.changePlayers();
    if (t.table.computerPlays()) t.game.toggleComputerPlays();
    std::vector<std::unique_ptr<Phone>> phones;
    for (int i = 0; i < 5; ++i) {
        phones.push_back(std::make_unique<Phone>(t.server));
        if (!phones.back()->waitOpen()) return 1;
    }
    Phone& ann = *phones[0];
    ann.send({{"type", "take"}, {"seat", 1}});
    if (ann.next("seated").isEmpty()) return 1;

    // A tap: from the phone's send to the flip entering the rules.
    QElapsedTimer clock;
    clock.start();
    qint64 sent = 0;
    qint64 entered = -1;
    QObject::connect(&t.server, &PhoneServer::flipRequested,
                     [&] { entered = clock.nsecsElapsed(); });
    std::vector<qint64> taps;
    // A box a first flip may end the hand with is closed at once.
    t.platform.whileOpen = [&t] {
        if (t.platform.closeBox) t.platform.closeBox();
    };
    for (int round = 0; round < rounds; ++round) {
        t.game.requestPlay();
        if (!waitUntil([&] {
                return t.table.status() == Status{StatusKind::Turn, 1} && t.table.firstFlip() &&
                       !t.game.stepRunning();
            }))
            return failed("Ann's hand was not dealt", round);
        // Any hidden disk takes the first flip of a hand; the hand goes on
        // (or ends, whose box the next Play replaces).
        entered = -1;
        sent = clock.nsecsElapsed();
        ann.send({{"type", "flip"}, {"position", 1 + round % 5}});
        if (!waitUntil([&] { return entered >= 0; }))
            return failed("the flip did not arrive", round);
        taps.push_back(entered - sent);
        // Under the server's limit of messages a second, as any player is.
        QTest::qWait(100);
    }
    report("tap to flip entering the rules", taps);

    // A change of the table to each of five phones.
    std::vector<qint64> each;
    std::vector<qint64> last;
    for (int round = 0; round < rounds; ++round) {
        for (auto& phone : phones) phone->skipAll();
        std::vector<qint64> arrived(phones.size(), -1);
        std::vector<QMetaObject::Connection> hooks;
        for (std::size_t i = 0; i < phones.size(); ++i) {
            hooks.push_back(
                QObject::connect(&phones[i]->socket(), &QWebSocket::textMessageReceived, [&, i] {
                    if (arrived[i] < 0) arrived[i] = clock.nsecsElapsed();
                }));
        }
        const qint64 changed = clock.nsecsElapsed();
        t.table.setMood(1 + round % 5, round % 2 == 0 ? Mood::Frowning : Mood::Smiling);
        if (!waitUntil([&] {
                return std::all_of(arrived.begin(), arrived.end(), [](qint64 a) { return a >= 0; });
            }))
            return 1;
        for (const auto& h : hooks) QObject::disconnect(h);
        for (const qint64 a : arrived) each.push_back(a - changed);
        last.push_back(*std::max_element(arrived.begin(), arrived.end()) - changed);
    }
    report("table change to one phone (each of five)", each);
    report("table change to the last of five phones", last);
    return 0;
}

int serve() {
    TableWithPhones t;
    if (!t.server.start(QHostAddress(QHostAddress::LocalHost))) return 1;
    t.game.changePlayers();
    std::printf("%s %s\n", t.server.socketAddress().toString().toUtf8().constData(),
                t.server.pageOrigin().toUtf8().constData());
    std::fflush(stdout);
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[64];
        if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0) QCoreApplication::quit();
    });
    QTimer count;
    QObject::connect(&count, &QTimer::timeout, [&] {
        std::fprintf(stderr, "phones connected: %d\n", t.server.phoneCount());
    });
    count.setSingleShot(true);
    count.start(3000);
    return QCoreApplication::exec();
}

int phones(int n, const QUrl& url, const QString& origin) {
    std::vector<std::unique_ptr<Phone>> all;
    for (int i = 0; i < n; ++i) all.push_back(std::make_unique<Phone>(url, origin));
    QTimer ping;
    QObject::connect(&ping, &QTimer::timeout, [&] {
        for (auto& phone : all) phone->send({{"type", "ping"}});
    });
    ping.start(20000);
    return QCoreApplication::exec();
}

// Connections that never show the token, from a thread of their own:
// opened at a steady rate, each held for a second and then reset.
struct Flood {
    std::atomic<long> opened{0};
    std::atomic<long> failed{0};
    std::atomic<bool> done{false};
};

void floodPorts(quint16 pagePort, quint16 socketPort, int seconds, int perSecond, int holdMs,
                int addresses, bool reset, Flood& flood) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    std::deque<std::pair<int, Clock::time_point>> held;
    long n = 0;
    while (Clock::now() - start < std::chrono::seconds(seconds)) {
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        while (static_cast<double>(n) < elapsed * perSecond) {
            const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            ++n;
            if (fd < 0) {
                ++flood.failed;
                continue;
            }
            const int one = 1;
            ::setsockopt(fd, IPPROTO_IP, IP_BIND_ADDRESS_NO_PORT, &one, sizeof one);
            const linger abortive{1, 0};
            if (reset) ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &abortive, sizeof abortive);
            sockaddr_in from{};
            from.sin_family = AF_INET;
            from.sin_addr.s_addr =
                htonl(0x7f000000u | static_cast<quint32>(2 + n % addresses) << 8 | 1u);
            ::bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from);
            sockaddr_in to{};
            to.sin_family = AF_INET;
            to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            to.sin_port = htons(n % 2 ? pagePort : socketPort);
            if (::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0 &&
                errno != EINPROGRESS) {
                ++flood.failed;
                ::close(fd);
                continue;
            }
            ++flood.opened;
            held.emplace_back(fd, Clock::now());
        }
        while (!held.empty() &&
               Clock::now() - held.front().second >= std::chrono::milliseconds(holdMs)) {
            ::close(held.front().first);
            held.pop_front();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (const auto& [fd, at] : held) ::close(fd);
    flood.done = true;
}

int flood(int seconds, int perSecond, int holdMs, int addresses, bool reset) {
    TableWithPhones t;
    if (!t.server.start(QHostAddress(QHostAddress::LocalHost))) return 1;
    t.game.changePlayers();
    const QUrl page = t.server.invitation();
    // How late the loop runs a timer due every 5 ms: a stall of the window.
    std::vector<qint64> lateMs;
    QElapsedTimer clock;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    qint64 last = 0;
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const qint64 at = clock.elapsed();
        lateMs.push_back(std::max<qint64>(at - last - 5, 0));
        last = at;
    });
    // A page load tried every half second during the flood, from an
    // address of its own, as a guest's browser.
    QNetworkAccessManager manager;
    int loadsTried = 0;
    int loadsServed = 0;
    QTimer browser;
    QObject::connect(&browser, &QTimer::timeout, [&] {
        ++loadsTried;
        QNetworkReply* reply = manager.get(QNetworkRequest(page));
        QObject::connect(reply, &QNetworkReply::finished, [&, reply] {
            if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200)
                ++loadsServed;
            reply->deleteLater();
        });
    });
    Flood flooding;
    clock.start();
    probe.start(5);
    browser.start(500);
    std::thread thread(floodPorts, static_cast<quint16>(page.port()),
                       static_cast<quint16>(t.server.socketAddress().port()), seconds, perSecond,
                       holdMs, addresses, reset, std::ref(flooding));
    waitUntil([&] { return flooding.done.load(); }, (seconds + 10) * 1000);
    thread.join();
    browser.stop();
    probe.stop();
    // Then the page, as soon as it is served.
    QElapsedTimer after;
    after.start();
    int status = 0;
    while (status != 200 && after.elapsed() < 30000) {
        QNetworkReply* reply = manager.get(QNetworkRequest(page));
        waitUntil([reply] { return reply->isFinished(); }, 10000);
        status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        delete reply;
    }
    std::sort(lateMs.begin(), lateMs.end());
    const auto at = [&](double q) {
        return lateMs.empty()
                   ? 0
                   : lateMs[static_cast<std::size_t>(q * static_cast<double>(lateMs.size() - 1))];
    };
    const long over =
        std::count_if(lateMs.begin(), lateMs.end(), [](qint64 ms) { return ms > 100; });
    std::printf(
        "flood of %ld connections without the token over %d s, each held %d ms, from %d addresses "
        "(%ld failed to open)\n",
        flooding.opened.load(), seconds, holdMs, addresses, flooding.failed.load());
    std::printf(
        "loop late by: median %lld ms, p99 %lld ms, max %lld ms; %ld of %zu turns over 100 ms\n",
        static_cast<long long>(at(0.5)), static_cast<long long>(at(0.99)),
        static_cast<long long>(at(1.0)), over, lateMs.size());
    std::printf("page loads during the flood: %d of %d served\n", loadsServed, loadsTried);
    std::printf("page after the flood: %s in %lld ms\n", status == 200 ? "served" : "NOT served",
                static_cast<long long>(after.elapsed()));
    return status == 200 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 2 && args[1] == QLatin1String("latency"))
        return latency(args.size() >= 3 ? args[2].toInt() : 30);
    if (args.size() == 2 && args[1] == QLatin1String("serve")) return serve();
    if (args.size() == 5 && args[1] == QLatin1String("phones"))
        return phones(args[2].toInt(), QUrl(args[3]), args[4]);
    if (args.size() >= 2 && args[1] == QLatin1String("flood"))
        return flood(args.size() >= 3 ? args[2].toInt() : 30,
                     args.size() >= 4 ? args[3].toInt() : 5000,
                     args.size() >= 5 ? args[4].toInt() : 1000,
                     std::clamp(args.size() >= 6 ? args[5].toInt() : 250, 1, 250),
                     args.size() < 7 || args[6] != QLatin1String("close"));
    std::fprintf(stderr,
                 "usage: phones_bench latency [ROUNDS] | serve | phones N URL ORIGIN"
                 " | flood [SECONDS] [PER_SECOND] [HOLD_MS] [ADDRESSES] [reset|close]\n");
    return 2;
}
