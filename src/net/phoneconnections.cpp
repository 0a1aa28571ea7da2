// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/phoneconnections.h"

#include <QTcpSocket>
#include <QWebSocket>
#include <algorithm>

namespace tovlets::net {

PhoneConnections::PhoneConnections(PhoneLimits limits, QObject* parent)
    : QObject(parent), limits_(limits) {}

PhoneConnections::~PhoneConnections() {
    closeAll(QString());
}

PhoneConnection* PhoneConnections::add(QWebSocket* socket, bool admitted) {
    auto phone = std::make_unique<PhoneConnection>();
    PhoneConnection* joined = phone.get();
    phone->socket.reset(socket);
    socket->setParent(nullptr);
    socket->setMaxAllowedIncomingMessageSize(static_cast<quint64>(limits_.messageBytes));
    socket->setMaxAllowedIncomingFrameSize(static_cast<quint64>(limits_.messageBytes));
    socket->setReadBufferSize(limits_.messageBytes * 4);
    phone->idle.setSingleShot(true);
    phone->idle.setInterval(limits_.handshakeMs);
    connect(&phone->idle, &QTimer::timeout, this, [this, joined] {
        drop(joined, joined->admitted ? QWebSocketProtocol::CloseCodeGoingAway
                                      : QWebSocketProtocol::CloseCodePolicyViolated);
    });
    connect(socket, &QWebSocket::textMessageReceived, this,
            [this, joined](const QString& text) { arrived(joined, text); });
    connect(socket, &QWebSocket::binaryMessageReceived, this,
            [this, joined] { drop(joined, QWebSocketProtocol::CloseCodeDatatypeNotSupported); });
    connect(socket, &QWebSocket::disconnected, this,
            [this, joined] { drop(joined, QWebSocketProtocol::CloseCodeNormal); });
    phone->idle.start();
    phone->second.start();
    phones_.push_back(std::move(phone));
    if (admitted) admit(joined);
    return joined;
}

void PhoneConnections::admit(PhoneConnection* phone) {
    phone->admitted = true;
    phone->playTold.reset();
    phone->idle.setInterval(limits_.idleMs);
    phone->idle.start();
}

void PhoneConnections::arrived(PhoneConnection* phone, const QString& text) {
    if (phone->dropped) return;
    phone->idle.start();
    if (phone->second.elapsed() >= 1000) {
        phone->second.restart();
        phone->messagesThisSecond = 0;
    }
    if (++phone->messagesThisSecond > limits_.messagesPerSecond) {
        drop(phone, QWebSocketProtocol::CloseCodePolicyViolated);
        return;
    }
    emit received(phone, text);
}

void PhoneConnections::drop(PhoneConnection* phone, int closeCode) {
    if (phone->dropped) return;
    phone->dropped = true;
    phone->idle.stop();
    QWebSocket* socket = phone->socket.get();
    disconnect(socket, nullptr, this, nullptr);
    if (socket->state() != QAbstractSocket::UnconnectedState)
        socket->close(static_cast<QWebSocketProtocol::CloseCode>(closeCode));
    emit dropped(phone);
    // Deleted from the loop: this may run inside the socket's own signal.
    const auto found = std::find_if(phones_.begin(), phones_.end(),
                                    [phone](const auto& held) { return held.get() == phone; });
    if (found == phones_.end()) return;
    std::unique_ptr<PhoneConnection> gone = std::move(*found);
    phones_.erase(found);
    QWebSocket* closing = gone->socket.release();
    std::erase_if(closing_, [](const QPointer<QWebSocket>& held) { return held.isNull(); });
    closing_.emplace_back(closing);
    connect(closing, &QWebSocket::disconnected, closing, &QObject::deleteLater);
    QTimer::singleShot(limits_.handshakeMs, closing, [closing] { closing->abort(); });
    if (closing->state() == QAbstractSocket::UnconnectedState) closing->deleteLater();
}

void PhoneConnections::closeAll(const QString& farewell) {
    for (auto& phone : phones_) {
        if (phone->dropped) continue;
        phone->dropped = true;
        disconnect(phone->socket.get(), nullptr, this, nullptr);
        if (phone->admitted && !farewell.isEmpty()) phone->socket->sendTextMessage(farewell);
        phone->socket->close(QWebSocketProtocol::CloseCodeGoingAway);
        phone->socket->flush();
    }
    // Never called from a phone's own handler, so every socket goes now, and
    // before the listeners whose connections they hold.
    phones_.clear();
    for (const QPointer<QWebSocket>& socket : closing_) delete socket.data();
    closing_.clear();
}

void PhoneConnections::send(PhoneConnection* phone, const QString& text) {
    // A phone not let in yet is told nothing of the game.
    if (!phone->dropped && phone->admitted) phone->socket->sendTextMessage(text);
}

void PhoneConnections::sendAll(const QString& text) {
    for (auto& phone : phones_) send(phone.get(), text);
}

bool PhoneConnections::carries(const QTcpSocket& socket) const {
    return std::any_of(phones_.begin(), phones_.end(), [&socket](const auto& phone) {
        return !phone->dropped && phone->socket->peerPort() == socket.peerPort() &&
               phone->socket->peerAddress() == socket.peerAddress();
    });
}

}  // namespace tovlets::net
