// SPDX-License-Identifier: GPL-3.0-or-later
// The phones' connections, each guarded: its message size, its messages a
// second, its silence, the bytes it sends a second and those it leaves
// unread are bounded, and a connection past a bound is closed alone. A connection is told nothing
// of the game until it is let in (admitted); a closed one is deleted from the loop, as it may be
// closing inside its own signal.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <memory>
#include <optional>
#include <vector>

#include "net/phonelimits.h"
#include "net/protocol.h"

class QTcpSocket;
class QWebSocket;

namespace tovlets::net {

// What arrives on one phone's TCP socket, looked at before the WebSocket
// reader takes it: the bytes of each second (control frames too, which
// Qt's reader answers on its own and never shows), and each frame's header,
// for a frame the page never sends (unmasked, or a ping before the
// connection is let in). It also cuts a connection whose unsent bytes pile
// up. A child of its socket.
class Wire : public QObject {
    Q_OBJECT

public:
    Wire(QTcpSocket& socket, const PhoneLimits& limits);

    // The WebSocket reader is connected now: the look after its read must
    // come after it. The frames start at the head of what is unread.
    void upgraded();
    bool admitted = false;
    bool carries(const QWebSocket& socket) const;

signals:
    // A bound was passed: closeCode, or 0 to cut the connection.
    void violated(int closeCode);

private:
    void arrived();    // before the reader
    void afterRead();  // after it
    void scan(const QByteArray& bytes);
    void violate(int closeCode);

    QTcpSocket& socket_;
    PhoneLimits limits_;
    qint64 unread_ = 0;  // what the reader left at the last look
    QElapsedTimer second_;
    qint64 bytesThisSecond_ = 0;
    bool framing_ = false;  // past the handshake
    unsigned char header_[14]{};
    int headerHave_ = 0;
    quint64 payloadLeft_ = 0;
    unsigned char mask_[4]{};  // the frame's masking key
    int markAt_ = 3;           // bytes of a byte-order mark seen; 3: none to look for
    QMetaObject::Connection afterRead_;
    bool violated_ = false;
};

struct PhoneConnection {
    std::unique_ptr<QWebSocket> socket;
    int seat = 0;  // 0: watching
    QTimer idle;
    QElapsedTimer second;  // the second its messages are counted in
    int messagesThisSecond = 0;
    bool dropped = false;
    bool admitted = false;  // told the table: it came with the invitation open, or a seat's key
    std::optional<Play> playTold;  // what it was last told it may play
    QPointer<Wire> wire;           // its socket's bytes, null in tests that make none
};

class PhoneConnections : public QObject {
    Q_OBJECT

public:
    explicit PhoneConnections(PhoneLimits limits, QObject* parent = nullptr);
    ~PhoneConnections() override;

    // A new connection, admitted at once or given its handshake's time to
    // show a seat's key.
    PhoneConnection* add(QWebSocket* socket, bool admitted);
    // Lets it be told the game; its idle limit is a phone's from now on.
    void admit(PhoneConnection* phone);
    // Closes it with closeCode; its socket goes from the loop.
    void drop(PhoneConnection* phone, int closeCode);
    // Closes every connection now, telling the admitted farewell first.
    void closeAll(const QString& farewell);

    // Only to admitted phones that are still here.
    void send(PhoneConnection* phone, const QString& text);
    void sendAll(const QString& text);

    const std::vector<std::unique_ptr<PhoneConnection>>& phones() const { return phones_; }
    int count() const { return static_cast<int>(phones_.size()); }
    // Whether socket carries one of the phones (it outlives its handshake).
    bool carries(const QTcpSocket& socket) const;
    // Watches what arrives on a socket from its first byte, before the
    // WebSocket handshake's reader is connected to it.
    void watch(QTcpSocket& socket);

signals:
    // A message within the limits, to be read.
    void received(PhoneConnection* phone, const QString& text);
    // Closed, by either side; the phone is gone once this returns.
    void dropped(PhoneConnection* phone);

private:
    void arrived(PhoneConnection* phone, const QString& text);
    // Closes it with nothing more said when it passed a bound of its bytes.
    void cut(PhoneConnection* phone);
    // Closed with closeCode, or cut (aborted, no close frame).
    void end(PhoneConnection* phone, int closeCode, bool cut);
    void checkUnsent(PhoneConnection* phone);

    PhoneLimits limits_;
    std::vector<std::unique_ptr<PhoneConnection>> phones_;
    std::vector<QPointer<QWebSocket>> closing_;  // closed, deleted from the loop
    std::vector<QPointer<Wire>> wires_;          // sockets watched, not yet a phone
};

}  // namespace tovlets::net
