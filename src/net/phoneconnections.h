// SPDX-License-Identifier: GPL-3.0-or-later
// The phones' connections, each guarded: its message size, its messages a
// second and its silence are bounded, and a connection past a bound is
// closed alone. A connection is told nothing of the game until it is let in
// (admitted); a closed one is deleted from the loop, as it may be closing
// inside its own signal.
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

struct PhoneConnection {
    std::unique_ptr<QWebSocket> socket;
    int seat = 0;  // 0: watching
    QTimer idle;
    QElapsedTimer second;  // the second its messages are counted in
    int messagesThisSecond = 0;
    bool dropped = false;
    bool admitted = false;  // told the table: it came with the invitation open, or a seat's key
    std::optional<Play> playTold;  // what it was last told it may play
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

signals:
    // A message within the limits, to be read.
    void received(PhoneConnection* phone, const QString& text);
    // Closed, by either side; the phone is gone once this returns.
    void dropped(PhoneConnection* phone);

private:
    void arrived(PhoneConnection* phone, const QString& text);

    PhoneLimits limits_;
    std::vector<std::unique_ptr<PhoneConnection>> phones_;
    std::vector<QPointer<QWebSocket>> closing_;  // closed, deleted from the loop
};

}  // namespace tovlets::net
