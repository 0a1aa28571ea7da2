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
#include <unistd.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSocketNotifier>
#include <QTest>
#include <QTimer>
#include <QWebSocket>
#include <algorithm>
#include <cstdio>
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

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 2 && args[1] == QLatin1String("latency"))
        return latency(args.size() >= 3 ? args[2].toInt() : 30);
    if (args.size() == 2 && args[1] == QLatin1String("serve")) return serve();
    if (args.size() == 5 && args[1] == QLatin1String("phones"))
        return phones(args[2].toInt(), QUrl(args[3]), args[4]);
    std::fprintf(stderr, "usage: phones_bench latency [ROUNDS] | serve | phones N URL ORIGIN\n");
    return 2;
}
