// SPDX-License-Identifier: GPL-3.0-or-later
// A listening socket with the limits every connection from the network gets
// before anything else reads it: at most so many at once (one more is closed
// as soon as it is accepted), at most so many bytes read from each, and at
// most so long alive. The page and the phones' sockets each listen on one.
#pragma once

#include <QTcpServer>
#include <functional>

class QTcpSocket;

namespace tovlets::net {

class GuardedServer : public QTcpServer {
    Q_OBJECT

public:
    struct Limits {
        int connections = 16;
        qint64 bytesRead = 0;  // received in all, 0: no limit
        int lifetimeMs = 0;    // 0: no limit
    };
    // Whether a connection may live on past its lifetime: the phones' socket
    // keeps the connections whose handshake made a phone of them.
    void setKeepPastLifetime(std::function<bool(const QTcpSocket&)> keep) {
        keep_ = std::move(keep);
    }

    explicit GuardedServer(Limits limits, QObject* parent = nullptr);

    // Connections accepted and not yet closed.
    int liveConnections() const { return live_; }

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    Limits limits_;
    int live_ = 0;
    std::function<bool(const QTcpSocket&)> keep_;
};

}  // namespace tovlets::net
