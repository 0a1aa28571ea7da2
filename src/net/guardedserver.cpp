// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/guardedserver.h"

#include <QTcpSocket>
#include <QTimer>
#include <memory>

namespace tovlets::net {

GuardedServer::GuardedServer(Limits limits, QObject* parent)
    : QTcpServer(parent), limits_(limits) {}

void GuardedServer::incomingConnection(qintptr descriptor) {
    // A child of the server, as the sockets QTcpServer makes itself.
    auto* socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(descriptor) || live_ >= limits_.connections) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    ++live_;
    // Counted down once, whichever comes first: the peer leaves, or whoever
    // took the socket deletes it.
    auto counted = std::make_shared<bool>(true);
    auto countDown = [this, counted] {
        if (*counted) {
            *counted = false;
            --live_;
        }
    };
    connect(socket, &QAbstractSocket::disconnected, this, countDown);
    connect(socket, &QObject::destroyed, this, countDown);
    if (limits_.bytesRead > 0) {
        // Connected before whoever takes the socket, so this runs first at
        // every arrival: what it finds waiting is what came since the last,
        // which the reader took whole. Past the allowance the connection is
        // cut before the reader sees the rest, so a request that never ends
        // costs no more memory and is never answered.
        socket->setReadBufferSize(limits_.bytesRead);
        auto received = std::make_shared<qint64>(0);
        connect(socket, &QIODevice::readyRead, this, [this, socket, received] {
            *received += socket->bytesAvailable();
            if (*received <= limits_.bytesRead) return;
            disconnect(socket, &QIODevice::readyRead, nullptr, nullptr);
            socket->abort();
        });
    }
    if (limits_.lifetimeMs > 0) {
        QTimer::singleShot(limits_.lifetimeMs, socket, [this, socket] {
            if (!keep_ || !keep_(*socket)) socket->abort();
        });
    }
    addPendingConnection(socket);
}

}  // namespace tovlets::net
