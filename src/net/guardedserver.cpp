// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/guardedserver.h"

#include <unistd.h>

#include <QTcpSocket>
#include <QtDebug>
#include <algorithm>
#include <limits>

namespace tovlets::net {

namespace {

// The sweep's period: deadlines are kept to within this.
constexpr int kSweepMs = 250;
// Refusals are summed up in one line at most this often.
constexpr int kSummaryMs = 60000;
constexpr int kBacklog = 512;
// A stranger holds its place this long at least, however many come after.
constexpr int kGraceMs = 100;

QByteArray statusLine(int status) {
    switch (status) {
        case 400:
            return "400 Bad Request";
        case 403:
            return "403 Forbidden";
        case 404:
            return "404 Not Found";
        default:
            return QByteArray::number(status) + " Refused";
    }
}

// Where the head ends (after its empty line), searching from `from`; -1 when
// it has not come whole yet.
qsizetype headEnd(const QByteArray& bytes, qsizetype from) {
    for (qsizetype i = std::max<qsizetype>(from - 3, 0); i < bytes.size(); ++i) {
        if (bytes[i] != '\n') continue;
        if (i >= 1 && bytes[i - 1] == '\n') return i + 1;
        if (i >= 3 && bytes[i - 1] == '\r' && bytes[i - 2] == '\n' && bytes[i - 3] == '\r')
            return i + 1;
    }
    return -1;
}

bool isToken(const QByteArray& text) {
    if (text.isEmpty()) return false;
    return std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               QByteArray("!#$%&'*+-.^_`|~").contains(c);
    });
}

}  // namespace

// ---------------------------------------------------------------- the request's head

QList<QByteArray> RequestHead::values(const QByteArray& lowerName) const {
    QList<QByteArray> found;
    for (const auto& [name, value] : headers)
        if (name == lowerName) found.append(value);
    return found;
}

QByteArray RequestHead::value(const QByteArray& lowerName) const {
    const QList<QByteArray> found = values(lowerName);
    return found.size() == 1 ? found.front() : QByteArray();
}

bool RequestHead::lists(const QByteArray& lowerName, const QByteArray& token) const {
    for (const QByteArray& value : values(lowerName))
        for (const QByteArray& item : value.split(','))
            if (item.trimmed().compare(token, Qt::CaseInsensitive) == 0) return true;
    return false;
}

bool RequestHead::closesAfterAnswer() const {
    if (lists("connection", "close")) return true;
    return version == "HTTP/1.0" && !lists("connection", "keep-alive");
}

bool readRequestHead(const QByteArray& bytes, RequestHead& head) {
    head = {};
    QList<QByteArray> lines = bytes.split('\n');
    for (QByteArray& line : lines)
        if (line.endsWith('\r')) line.chop(1);
    // The last two are the empty line and what follows it.
    if (lines.size() < 3 || !lines.back().isEmpty() || !lines[lines.size() - 2].isEmpty())
        return false;
    const QList<QByteArray> request = lines.front().split(' ');
    if (request.size() != 3 || !isToken(request[0]) || !request[1].startsWith('/') ||
        (request[2] != "HTTP/1.0" && request[2] != "HTTP/1.1"))
        return false;
    head.method = request[0];
    head.target = request[1];
    head.version = request[2];
    for (qsizetype i = 1; i < lines.size() - 2; ++i) {
        const QByteArray& line = lines[i];
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0 || !isToken(line.left(colon))) return false;
        head.headers.append({line.left(colon).toLower(), line.mid(colon + 1).trimmed()});
    }
    return true;
}

// ---------------------------------------------------------------- the server

GuardedServer::GuardedServer(Limits limits, Handing handing, QObject* parent)
    : QTcpServer(parent), limits_(limits), handing_(handing) {
    clock_.start();
    // Those handed on are taken at once; the guard bounds the rest.
    setMaxPendingConnections(std::numeric_limits<int>::max());
    // Room in the system's queue for a flood's worth of a few turns, taken
    // a batch a turn (and refused at once when it is too many).
    setListenBacklogSize(kBacklog);
    sweep_.setInterval(kSweepMs);
    connect(&sweep_, &QTimer::timeout, this, &GuardedServer::sweep);
    resume_.setSingleShot(true);
    connect(&resume_, &QTimer::timeout, this, [this] {
        if (isListening() && arrived_.empty()) resumeAccepting();
    });
    summary_.setSingleShot(true);
    summary_.setInterval(kSummaryMs);
    connect(&summary_, &QTimer::timeout, this, [this] {
        // A count, nothing a stranger wrote: hostile requests do not reach
        // the log, and one line a minute at most says they came.
        qInfo("tovlets: the phones' port %u refused %lld connections in the last minute",
              static_cast<unsigned>(serverPort()), refusedThisMinute_);
        refusedThisMinute_ = 0;
    });
}

GuardedServer::~GuardedServer() {
    // The sockets, children deleted after this, tell nothing any more.
    for (const Entry& entry : entries_) disconnect(entry.socket, nullptr, this, nullptr);
    entries_.clear();
    for (const qintptr descriptor : arrived_) ::close(static_cast<int>(descriptor));
}

GuardedServer::Entry* GuardedServer::find(const QTcpSocket* socket) {
    const auto found = std::find_if(entries_.begin(), entries_.end(),
                                    [socket](const Entry& e) { return e.socket == socket; });
    return found == entries_.end() ? nullptr : &*found;
}

const GuardedServer::Entry* GuardedServer::find(const QTcpSocket* socket) const {
    return const_cast<GuardedServer*>(this)->find(socket);
}

int GuardedServer::guestConnections() const {
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.guest; }));
}

void GuardedServer::incomingConnection(qintptr descriptor) {
    // Only queued here: intake() makes the sockets, a batch in each turn of
    // the loop. With a batch waiting, the listener stops until it is taken
    // (Qt's loop of accepting still empties the system's short queue).
    arrived_.push_back(descriptor);
    if (static_cast<int>(arrived_.size()) >= limits_.batch) pauseAccepting();
    if (intakeQueued_) return;
    intakeQueued_ = true;
    QMetaObject::invokeMethod(this, &GuardedServer::intake, Qt::QueuedConnection);
}

void GuardedServer::intake() {
    intakeQueued_ = false;
    for (int n = 0; n < limits_.batch && !arrived_.empty(); ++n) {
        const qintptr descriptor = arrived_.front();
        arrived_.pop_front();
        // A child of the server, as the sockets QTcpServer makes itself.
        auto* socket = new QTcpSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            ::close(static_cast<int>(descriptor));
            continue;
        }
        take(socket);
    }
    if (!arrived_.empty()) {
        // The rest in the next turn, after whatever else waits.
        intakeQueued_ = true;
        QMetaObject::invokeMethod(this, &GuardedServer::intake, Qt::QueuedConnection);
    } else if (saturated_) {
        // Every stranger's place is taken by one too new to give it up:
        // newcomers wait in the system's queue for a moment instead of
        // costing a socket each only to be closed.
        pauseAccepting();
        if (!resume_.isActive()) resume_.start(limits_.pauseMs);
    } else if (isListening() && !resume_.isActive()) {
        resumeAccepting();
    }
    saturated_ = false;
}

void GuardedServer::take(QTcpSocket* socket) {
    const QHostAddress peer = socket->peerAddress();
    int strangers = 0;
    int fromPeer = 0;
    QTcpSocket* oldest = nullptr;
    for (const Entry& entry : entries_) {
        if (entry.guest) continue;
        if (oldest == nullptr && now() - entry.since >= kGraceMs) oldest = entry.socket;
        ++strangers;
        if (entry.peer == peer) ++fromPeer;
    }
    bool refused =
        socket->state() != QAbstractSocket::ConnectedState || fromPeer >= limits_.perAddress;
    if (!refused && strangers >= limits_.strangers) {
        // All places taken, by many addresses: the oldest stranger, which
        // had the longest to send its request, gives its place to the
        // newcomer, so that a guest's browser, which sends its request at
        // once, gets in even now.
        if (oldest != nullptr) {
            cut(oldest);
        } else {
            refused = true;
            saturated_ = true;
        }
    }
    if (refused) {
        socket->abort();
        socket->deleteLater();
        countRefused();
        return;
    }
    Entry entry;
    entry.socket = socket;
    entry.peer = peer;
    entry.since = now();
    entry.deadline = entry.since + limits_.requestMs;
    entries_.push_back(std::move(entry));
    // A byte more than a request may hold, so that passing the bound shows.
    socket->setReadBufferSize(limits_.requestBytes + 1);
    // Connected before whoever takes the socket, so this runs first at
    // every arrival.
    connect(socket, &QIODevice::readyRead, this, [this, socket] { peeked(socket); });
    connect(socket, &QAbstractSocket::disconnected, this, [this, socket] {
        const Entry* gone = find(socket);
        const bool handed = gone != nullptr && gone->handed;
        forget(socket);
        // Its owner deletes a socket handed on.
        if (!handed) socket->deleteLater();
    });
    connect(socket, &QObject::destroyed, this, [this, socket] { forget(socket); });
    if (handing_ == Handing::Exchanges) {
        // A slow reader is given time as long as it takes the answer in.
        connect(socket, &QIODevice::bytesWritten, this, [this, socket] {
            Entry* e = find(socket);
            if (e == nullptr || e->deadline == 0) return;
            if (socket->bytesToWrite() > 0)
                e->deadline = std::max(e->deadline, now() + limits_.requestMs);
            else if (e->idle)
                e->deadline = now() + std::max(limits_.idleMs, 1);  // sent: idle from now
        });
    }
    if (!sweep_.isActive()) sweep_.start();
    if (socket->bytesAvailable() > 0) peeked(socket);
}

void GuardedServer::peeked(QTcpSocket* socket) {
    Entry* entry = find(socket);
    if (entry == nullptr) return;
    if (entry->handed) {
        laterRequest(*entry);
        return;
    }
    const qint64 available = socket->bytesAvailable();
    if (available > limits_.requestBytes) {
        cut(socket);
        return;
    }
    const QByteArray seen = socket->peek(available);
    const qsizetype end = headEnd(seen, entry->scanned);
    entry->scanned = seen.size();
    if (end < 0) return;  // more to come, within the deadline
    RequestHead head;
    if (!readRequestHead(seen.left(end), head)) {
        refuse(socket, 400);
        return;
    }
    head.trailing = end < seen.size();
    const int status = judge_ ? judge_(*socket, head) : 404;
    if (status != 0) {
        refuse(socket, status);
        return;
    }
    if (!makeGuest(*entry)) {
        cut(socket);
        return;
    }
    entry = find(socket);  // making room may have moved it
    if (entry == nullptr) return;
    entry->handed = true;
    entry->closeAfter = head.closesAfterAnswer();
    if (handing_ == Handing::Once) {
        // Whoever takes it reads the request itself; nothing here may see
        // its bytes again.
        disconnect(socket, &QIODevice::readyRead, this, nullptr);
        disconnect(socket, &QIODevice::bytesWritten, this, nullptr);
    } else {
        // The request is the first of its exchanges; its answer is written
        // within the request's time.
        entry->complete = true;
        entry->replay = true;
    }
    // Whoever takes the listener's connections takes it now.
    addPendingConnection(socket);
    if (handing_ == Handing::Exchanges) {
        // The bytes came before its reader was connected: tell it again.
        Entry* again = find(socket);
        if (again != nullptr && again->replay && socket->bytesAvailable() > 0)
            emit socket->readyRead();
        if (again != nullptr) again->replay = false;
    }
}

void GuardedServer::laterRequest(Entry& entry) {
    QTcpSocket* socket = entry.socket;
    if (entry.replay) {
        entry.replay = false;
        return;
    }
    // Exchanges: its reader takes everything right after this, so what is
    // waiting now is new.
    if (entry.idle) {
        entry.idle = false;
        entry.complete = false;
        entry.scanned = 0;
        entry.head.clear();
        entry.deadline = now() + limits_.requestMs;
    }
    if (entry.complete) {
        // Bytes while an answer is due: a second request at once, which
        // this server does not take.
        cut(socket);
        return;
    }
    entry.head += socket->peek(socket->bytesAvailable());
    if (entry.head.size() > limits_.requestBytes) {
        cut(socket);
        return;
    }
    const qsizetype end = headEnd(entry.head, entry.scanned);
    entry.scanned = entry.head.size();
    if (end < 0) return;
    RequestHead head;
    // Never an upgrade past the guard, and never a request behind another.
    if (!readRequestHead(entry.head.left(end), head) || end < entry.head.size() ||
        !head.values("upgrade").isEmpty()) {
        cut(socket);
        return;
    }
    entry.complete = true;
    entry.closeAfter = head.closesAfterAnswer();
}

void GuardedServer::answered(QTcpSocket* socket) {
    Entry* entry = find(socket);
    if (entry == nullptr) return;
    if (entry->closeAfter) {
        // Sent whole first, however slowly it is read.
        entry->deadline = now() + limits_.requestMs;
        socket->disconnectFromHost();
        return;
    }
    entry->idle = true;
    entry->complete = false;
    // Idle once the answer is sent; until then as long as it is taken in.
    entry->deadline =
        now() + (socket->bytesToWrite() > 0 ? limits_.requestMs : std::max(limits_.idleMs, 1));
}

bool GuardedServer::closesAfterAnswer(const QTcpSocket* socket) const {
    const Entry* entry = find(socket);
    return entry == nullptr || entry->closeAfter;
}

void GuardedServer::settle(const QHostAddress& address, quint16 port) {
    for (Entry& entry : entries_) {
        if (entry.handed && entry.socket->peerPort() == port &&
            entry.socket->peerAddress() == address)
            entry.deadline = 0;
    }
}

bool GuardedServer::makeGuest(Entry& entry) {
    QTcpSocket* socket = entry.socket;
    if (guestConnections() >= limits_.guests) {
        // The oldest guest not kept gives its place, one idle between its
        // exchanges first.
        QTcpSocket* leaving = nullptr;
        for (const bool idleOnly : {true, false}) {
            for (const Entry& e : entries_) {
                if (!e.guest || (idleOnly && !e.idle)) continue;
                if (kept_ && kept_(*e.socket)) continue;
                leaving = e.socket;
                break;
            }
            if (leaving != nullptr) break;
        }
        if (leaving == nullptr) return false;
        leaving->abort();
    }
    Entry* moved = find(socket);
    if (moved == nullptr) return false;
    moved->guest = true;
    return true;
}

void GuardedServer::refuse(QTcpSocket* socket, int status) {
    countRefused();
    disconnect(socket, &QIODevice::readyRead, this, nullptr);
    socket->write("HTTP/1.1 " + statusLine(status) +
                  "\r\nContent-Length: 0\r\nCache-Control: no-store\r\nConnection: close\r\n\r\n");
    // Closed once the status is sent; the deadline still holds for a peer
    // that does not take it.
    socket->disconnectFromHost();
}

void GuardedServer::cut(QTcpSocket* socket) {
    countRefused();
    disconnect(socket, &QIODevice::readyRead, this, nullptr);
    socket->abort();
}

void GuardedServer::forget(const QTcpSocket* socket) {
    std::erase_if(entries_, [socket](const Entry& e) { return e.socket == socket; });
    if (entries_.empty()) sweep_.stop();
}

void GuardedServer::sweep() {
    const qint64 at = now();
    std::vector<QTcpSocket*> expired;
    for (const Entry& entry : entries_)
        if (entry.deadline != 0 && entry.deadline <= at) expired.push_back(entry.socket);
    for (QTcpSocket* socket : expired) {
        const Entry* entry = find(socket);
        if (entry == nullptr) continue;  // gone with another
        if (entry->guest) {
            // Its time between requests is over: not a refusal.
            disconnect(socket, &QIODevice::readyRead, this, nullptr);
            socket->abort();
        } else {
            cut(socket);
        }
    }
}

void GuardedServer::countRefused() {
    ++refusedInAll_;
    ++refusedThisMinute_;
    if (!summary_.isActive()) summary_.start();
}

}  // namespace tovlets::net
