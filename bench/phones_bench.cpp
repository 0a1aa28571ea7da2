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
//   phones_bench hostile [SECONDS]   (60 by default)
//       the server under four floods at once, each from four connections
//       in a process of their own: pings never read, joins, flips from
//       watchers, garbage frames; the server's resident memory before,
//       at its highest, at the end, and once the invitation is closed.
//   phones_bench taps [SECONDS]   (20 by default)
//       a seated phone, in a process of its own, tapping 100 times a second
//       at a disk the rules refuse, in its seat's hand; the server's CPU
//       share and the longest its loop was late.
//   phones_bench attack KIND URL ORIGIN SECONDS
//       one attacker of the flood or the taps (ping, join, flip, garbage,
//       taps), reconnecting whenever it is cut.
#include <arpa/inet.h>
#include <malloc.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRandomGenerator>
#include <QSocketNotifier>
#include <QTest>
#include <QTimer>
#include <QWebSocket>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <deque>
#include <limits>
#include <thread>
#include <vector>

#include "phoneclient.h"
#include "rawphone.h"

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

// The heap's bytes in use, in KiB: what is held, whatever the allocator
// keeps of what was freed.
long heapKiB() {
    return static_cast<long>(mallinfo2().uordblks / 1024);
}

// This process's resident memory, in KiB.
long residentKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// An attacker in a process of its own, so that its buffers are not counted
// in the server's memory nor its work in the server's CPU.
QProcess* attacker(const QString& kind, const PhoneServer& server, int seconds) {
    auto* process = new QProcess;
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start(QCoreApplication::applicationFilePath(),
                   {QStringLiteral("attack"), kind, server.socketAddress().toString(),
                    server.pageOrigin(), QString::number(seconds)});
    return process;
}

// The loop's lateness: a 10 ms timer that notes how late it fires.
struct LoopProbe {
    LoopProbe() {
        clock.start();
        QObject::connect(&timer, &QTimer::timeout, [this] {
            const qint64 now = clock.elapsed();
            if (last >= 0) worst = std::max(worst, now - last - 10);
            last = now;
        });
        timer.setTimerType(Qt::PreciseTimer);
        timer.start(10);
    }
    QElapsedTimer clock;
    QTimer timer;
    qint64 last = -1;
    qint64 worst = 0;
};

int hostile(int seconds) {
    PhoneServer::Limits limits;
    // PHONES_UNBOUNDED lifts the bounds of bytes in and unsent, to see what
    // they hold back.
    if (qEnvironmentVariableIsSet("PHONES_UNBOUNDED")) {
        limits.bytesPerSecond = std::numeric_limits<qint64>::max() / 2;
        limits.unsentBytes = std::numeric_limits<qint64>::max() / 2;
    }
    TableWithPhones t(limits);
    if (!t.invite()) return 1;
    auto ann = std::make_unique<Phone>(t.server);
    ann->waitOpen();
    ann->send({{"type", "take"}, {"seat", 1}});
    ann->next("seated");
    // The seated phone pings as the page does, or its silence closes it.
    QTimer keepAlive;
    QObject::connect(&keepAlive, &QTimer::timeout, [&ann] { ann->send({{"type", "ping"}}); });
    keepAlive.start(20000);
    QTest::qWait(1000);
    const long before = residentKiB();
    const long heapBefore = heapKiB();
    long heapHighest = heapBefore;
    LoopProbe probe;
    std::vector<std::unique_ptr<QProcess>> attackers;
    // PHONES_HOSTILE_KINDS names the floods (all four by default).
    const QStringList kinds =
        qEnvironmentVariable("PHONES_HOSTILE_KINDS", QStringLiteral("ping join flip garbage"))
            .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& kind : kinds)
        for (int i = 0; i < 4; ++i) attackers.emplace_back(attacker(kind, t.server, seconds));
    long highest = before;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < seconds * 1000) {
        QTest::qWait(250);
        highest = std::max(highest, residentKiB());
        heapHighest = std::max(heapHighest, heapKiB());
    }
    const long atEnd = residentKiB();
    for (auto& process : attackers) {
        process->kill();
        process->waitForFinished(2000);
    }
    attackers.clear();
    // The seated phone still plays.
    ann->skipAll();
    ann->send({{"type", "ping"}});
    const bool answered = ann->next("pong").contains("type");
    keepAlive.stop();
    ann.reset();
    t.server.stop();
    QTest::qWait(2000);
    const long closed = residentKiB();
    const long heapClosed = heapKiB();
    // Past the five seconds a connection may live before it is a phone.
    QTest::qWait(5000);
    malloc_trim(0);
    const long settled = residentKiB();
    const long heapSettled = heapKiB();
    std::printf("flood of %d s (%s), 4 connections each\n", seconds,
                qPrintable(kinds.join(QStringLiteral(", "))));
    std::printf("| resident memory | MiB | against before |\n|---|---|---|\n");
    const auto row = [before](const char* what, long kib) {
        std::printf("| %s | %.1f | %+.1f MiB |\n", what, static_cast<double>(kib) / 1024.0,
                    static_cast<double>(kib - before) / 1024.0);
    };
    row("before the flood", before);
    row("highest during it", highest);
    row("at its end", atEnd);
    row("2 s after the invitation closed", closed);
    row("7 s after it closed", settled);
    std::printf(
        "heap in use: %.1f MiB before, %.1f MiB at most, %.1f MiB 2 s after the close, "
        "%.1f MiB 7 s after\n",
        static_cast<double>(heapBefore) / 1024.0, static_cast<double>(heapHighest) / 1024.0,
        static_cast<double>(heapClosed) / 1024.0, static_cast<double>(heapSettled) / 1024.0);
    std::printf("seated phone answered after the flood: %s; loop late at most %lld ms\n",
                answered ? "yes" : "no", static_cast<long long>(probe.worst));
    return answered ? 0 : 1;
}

int taps(int seconds) {
    PhoneServer::Limits limits;
    // Raised so that the taps' own limit is what holds, not the messages'
    // (which closes a phone past 20 a second).
    limits.messagesPerSecond = 200;
    // PHONES_TAPS_PER_SECOND sets the taps' limit, for a run without it.
    if (const int limit = qEnvironmentVariableIntValue("PHONES_TAPS_PER_SECOND"); limit > 0)
        limits.tapsPerSecond = limit;
    TableWithPhones t(limits);
    if (!t.invite() || !t.dealAnnsHand()) return 1;
    // One disk flipped, so that a tap at it is refused by the rules, with
    // the refused flip's animation, for as long as the hand lasts.
    int shown = 0;
    for (int position = 1; position <= Table::kPositions && shown == 0; ++position)
        if (t.dealtAt(position) != 3 && handOdds(t.table).find(position) != nullptr)
            shown = position;
    t.game.playerFlip(shown);
    waitUntil([&] { return t.table.disk(shown).revealed && !t.game.stepRunning(); });
    qputenv("TOVLETS_BENCH_TAP", QByteArray::number(shown));
    int entered = 0;
    QObject::connect(&t.server, &PhoneServer::flipRequested, [&entered] { ++entered; });
    std::unique_ptr<QProcess> tapper(attacker(QStringLiteral("taps"), t.server, seconds + 2));
    waitUntil([&] { return t.server.seatConnected(1); }, 5000);
    QTest::qWait(1000);
    LoopProbe probe;
    entered = 0;
    const double cpu0 = cpuSeconds();
    QElapsedTimer clock;
    clock.start();
    QTest::qWait(seconds * 1000);
    const double cpu = cpuSeconds() - cpu0;
    const double wall = static_cast<double>(clock.elapsed()) / 1000.0;
    tapper->kill();
    tapper->waitForFinished(2000);
    std::printf("a seated phone tapping 100 times a second for %d s at a disk the rules refuse\n",
                seconds);
    std::printf("| measure | value |\n|---|---|\n");
    std::printf("| the server's CPU | %.1f %% of a core |\n", 100.0 * cpu / wall);
    std::printf("| taps that entered the rules | %.1f a second |\n", entered / wall);
    std::printf("| the loop late at most | %lld ms |\n", static_cast<long long>(probe.worst));
    return 0;
}

// One attacker: what it sends, over and over, for seconds.
int attack(const QString& kind, const QUrl& url, const QString& origin, int seconds) {
    QElapsedTimer clock;
    clock.start();
    QByteArray key;
    const int tapAt = qEnvironmentVariableIntValue("TOVLETS_BENCH_TAP");
    while (clock.elapsed() < seconds * 1000) {
        // A client that floods pings reads nothing: Qt's pongs pile up.
        RawPhone phone(url, origin, kind != QLatin1String("ping"));
        if (!phone.waitUpgraded(2000)) {
            QTest::qWait(50);
            continue;
        }
        if (kind == QLatin1String("join")) {
            QTest::qWait(5);
            continue;  // and the next join
        }
        if (kind == QLatin1String("taps")) {
            phone.text(key.isEmpty() ? QByteArray(R"({"type":"take","seat":1})")
                                     : R"({"type":"rejoin","seat":1,"key":")" + key + "\"}");
        }
        QElapsedTimer paced;
        paced.start();
        int sent = 0;
        while (phone.end() == RawPhone::kOpen && clock.elapsed() < seconds * 1000) {
            if (kind == QLatin1String("ping")) {
                if (phone.socket().bytesToWrite() < 65536)
                    for (int i = 0; i < 256; ++i) phone.ping(QByteArray(125, 'p'));
                QCoreApplication::processEvents();
            } else if (kind == QLatin1String("garbage")) {
                QByteArray noise(512, '\0');
                for (auto& byte : noise)
                    byte = static_cast<char>(QRandomGenerator::global()->bounded(256));
                phone.socket().write(noise);
                QTest::qWait(1);
            } else if (kind == QLatin1String("flip")) {
                phone.text(R"({"type":"flip","position":1})");
                QTest::qWait(1);
            } else if (kind == QLatin1String("taps")) {
                for (const QByteArray& text : phone.texts) {
                    const QJsonObject m = QJsonDocument::fromJson(text).object();
                    if (m.value("type").toString() == "seated")
                        key = m.value("key").toString().toLatin1();
                }
                // 100 a second, evenly.
                while (sent < paced.elapsed() / 10) {
                    phone.text(QByteArrayLiteral(R"({"type":"flip","position":)") +
                               QByteArray::number(tapAt) + "}");
                    ++sent;
                }
                QTest::qWait(2);
            }
        }
    }
    return 0;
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
    if (args.size() >= 2 && args[1] == QLatin1String("hostile"))
        return hostile(args.size() >= 3 ? args[2].toInt() : 60);
    if (args.size() >= 2 && args[1] == QLatin1String("taps"))
        return taps(args.size() >= 3 ? args[2].toInt() : 20);
    if (args.size() == 6 && args[1] == QLatin1String("attack"))
        return attack(args[2], QUrl(args[3]), args[4], args[5].toInt());
    std::fprintf(stderr,
                 "usage: phones_bench latency [ROUNDS] | serve | phones N URL ORIGIN"
                 " | flood [SECONDS] [PER_SECOND] [HOLD_MS] [ADDRESSES] [reset|close]"
                 " | hostile [SECONDS] | taps [SECONDS] | attack KIND URL ORIGIN SECONDS\n");
    return 2;
}
