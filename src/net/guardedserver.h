// SPDX-License-Identifier: GPL-3.0-or-later
// A listening socket that holds every connection from the network until it
// has sent a whole request, and hands it on only once a judge has seen the
// request (by peeking: the bytes stay for whoever reads them next). Until
// then a connection is a stranger: so many from one address, so many in
// all, so long to send its request, so many bytes in it. A connection that
// showed the token counts among the guests, a place of their own, where a
// newer one takes the place of the oldest that is not kept; with all the
// strangers' places taken, the oldest stranger gives its place to a
// newcomer, once it has had a moment to send its request. Every
// connection costs the same whatever the number: one coarse timer sweeps
// the expired, and the listener accepts a bounded batch in each turn of the
// event loop, and nothing for a moment once the strangers' places are all
// taken. The page and the phones' sockets each listen on one.
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QList>
#include <QTcpServer>
#include <QTimer>
#include <deque>
#include <functional>
#include <utility>
#include <vector>

class QTcpSocket;

namespace tovlets::net {

// A request's line and headers, read from what a connection sent.
struct RequestHead {
    QByteArray method;
    QByteArray target;
    QByteArray version;                                // HTTP/1.0, HTTP/1.1
    QList<std::pair<QByteArray, QByteArray>> headers;  // names in lower case
    bool trailing = false;                             // bytes after the head

    // Every value of a header, in order.
    QList<QByteArray> values(const QByteArray& lowerName) const;
    // The one value of a header; empty when it is missing or repeated.
    QByteArray value(const QByteArray& lowerName) const;
    // Whether a comma-separated header holds the token, in any case.
    bool lists(const QByteArray& lowerName, const QByteArray& token) const;
    // HTTP/1.0 without keep-alive, or Connection: close.
    bool closesAfterAnswer() const;
};

// The head in bytes ending with an empty line; false when it is no request.
bool readRequestHead(const QByteArray& bytes, RequestHead& head);

class GuardedServer : public QTcpServer {
    Q_OBJECT

public:
    struct Limits {
        int guests = 16;              // connections that showed the token
        int strangers = 64;           // that did not yet, in all
        int perAddress = 8;           // that did not yet, from one address
        qint64 requestBytes = 16384;  // a request's line and headers
        int requestMs = 3000;         // to send a whole request, and to read on
        int idleMs = 2000;            // a guest's connection between requests
        int batch = 32;               // accepted in one turn of the loop
        int pauseMs = 100;            // accepting nothing, all strangers' places taken
    };
    // How a connection's request is answered.
    enum class Handing {
        // Handed on for its HTTP exchanges, guarded on: each later request
        // bounded, the connection closed after an answer when the request
        // said so (answered()) and kept idle only briefly.
        Exchanges,
        // Handed on once for good (a WebSocket's handshake); guarded until
        // settled.
        Once,
    };

    GuardedServer(Limits limits, Handing handing, QObject* parent = nullptr);
    ~GuardedServer() override;

    // Judges a stranger's whole request: 0 lets it in as a guest, anything
    // else is the status it is refused with (and then closed).
    void setJudge(std::function<int(const QTcpSocket&, const RequestHead&)> judge) {
        judge_ = std::move(judge);
    }
    // A guest that never gives its place to a newer one.
    void setKept(std::function<bool(const QTcpSocket&)> kept) { kept_ = std::move(kept); }

    // The connection to that peer has become what its owner guards: no
    // deadline of the guard's any more.
    void settle(const QHostAddress& address, quint16 port);
    // Exchanges: the answer to the socket's request is written. Closes the
    // connection once it is sent when the request asked for that, and
    // otherwise gives it the idle time for the next.
    void answered(QTcpSocket* socket);
    // Exchanges: whether the answer to the socket's request ends it (say
    // Connection: close in it).
    bool closesAfterAnswer(const QTcpSocket* socket) const;

    // Connections accepted and not yet closed. The connections let in are
    // announced by pendingConnectionAvailable, once their request is whole.
    int liveConnections() const { return static_cast<int>(entries_.size()); }
    int guestConnections() const;
    // Connections refused in all since listening.
    qint64 refusedConnections() const { return refusedInAll_; }

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    struct Entry {
        QTcpSocket* socket = nullptr;
        QHostAddress peer;
        qint64 since = 0;     // accepted, on clock_
        qint64 deadline = 0;  // on clock_; 0: none
        bool guest = false;
        bool handed = false;
        bool idle = false;    // Exchanges: answered, no new request yet
        bool replay = false;  // Exchanges: the next readyRead is the judged request
        bool closeAfter = false;
        bool complete = false;  // Exchanges: this request's head came whole
        qsizetype scanned = 0;  // bytes searched for the head's end
        QByteArray head;        // Exchanges: the later request so far
    };
    Entry* find(const QTcpSocket* socket);
    const Entry* find(const QTcpSocket* socket) const;
    void intake();
    void take(QTcpSocket* socket);
    void peeked(QTcpSocket* socket);
    void laterRequest(Entry& entry);
    void refuse(QTcpSocket* socket, int status);
    bool makeGuest(Entry& entry);
    void forget(const QTcpSocket* socket);
    void sweep();
    void cut(QTcpSocket* socket);
    void countRefused();
    qint64 now() const { return clock_.elapsed(); }

    Limits limits_;
    Handing handing_;
    std::function<int(const QTcpSocket&, const RequestHead&)> judge_;
    std::function<bool(const QTcpSocket&)> kept_;
    std::vector<Entry> entries_;   // in the order they were accepted
    std::deque<qintptr> arrived_;  // accepted, no socket made yet
    QElapsedTimer clock_;
    QTimer sweep_;
    QTimer resume_;
    QTimer summary_;
    bool intakeQueued_ = false;
    bool saturated_ = false;  // a newcomer refused for want of a place this turn
    qint64 refusedThisMinute_ = 0;
    qint64 refusedInAll_ = 0;
};

}  // namespace tovlets::net
