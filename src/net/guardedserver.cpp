// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/guardedserver.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <memory>

namespace tovlets::net {

namespace {

// A socket that counts what is read from it and closes once it has read more
// than its allowance: a request that never ends costs no more memory.
class CountedSocket : public QTcpSocket {
public:
    CountedSocket(qint64 allowance, QObject* parent) : QTcpSocket(parent), allowance_(allowance) {}

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        const qint64 got = QTcpSocket::readData(data, maxSize);
        if (got > 0 && allowance_ > 0) {
            read_ += got;
            if (read_ > allowance_ && !closing_) {
                closing_ = true;
                // Not from inside the read: whoever reads is still using the socket.
                QMetaObject::invokeMethod(this, &QAbstractSocket::abort, Qt::QueuedConnection);
            }
        }
        return got;
    }

private:
    qint64 allowance_;
    qint64 read_ = 0;
    bool closing_ = false;
};

}  // namespace

GuardedServer::GuardedServer(Limits limits, QObject* parent)
    : QTcpServer(parent), limits_(limits) {}

void GuardedServer::incomingConnection(qintptr descriptor) {
    // A child of the server, as the sockets QTcpServer makes itself.
    auto* socket = new CountedSocket(limits_.bytesRead, this);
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
    if (limits_.lifetimeMs > 0) {
        QTimer::singleShot(limits_.lifetimeMs, socket, [this, socket] {
            if (!keep_ || !keep_(*socket)) socket->abort();
        });
    }
    addPendingConnection(socket);
}

}  // namespace tovlets::net
