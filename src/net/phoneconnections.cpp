// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/phoneconnections.h"

#include <QTcpSocket>
#include <QWebSocket>
#include <algorithm>

namespace tovlets::net {

// ---------------------------------------------------------------- the wire

namespace {

// A WebSocket frame's opcodes.
constexpr int kTextOpcode = 0x1;  // a text message's first frame
constexpr int kPingOpcode = 0x9;

}  // namespace

Wire::Wire(QTcpSocket& socket, const PhoneLimits& limits)
    : QObject(&socket), socket_(socket), limits_(limits) {
    second_.start();
    // Connected before the handshake's reader, so that this look comes
    // first at every arrival; the look after the read is queued, as Qt's
    // WebSocket reads from the loop.
    connect(&socket_, &QIODevice::readyRead, this, &Wire::arrived);
    afterRead_ =
        connect(&socket_, &QIODevice::readyRead, this, &Wire::afterRead, Qt::QueuedConnection);
}

bool Wire::carries(const QWebSocket& socket) const {
    return socket.peerPort() == socket_.peerPort() && socket.peerAddress() == socket_.peerAddress();
}

void Wire::upgraded() {
    // Connected again, now after the WebSocket's own reader.
    disconnect(afterRead_);
    afterRead_ =
        connect(&socket_, &QIODevice::readyRead, this, &Wire::afterRead, Qt::QueuedConnection);
    // The handshake's reader took the request line by line and nothing
    // more: whatever waits is frames, from a frame's start.
    framing_ = true;
    headerHave_ = 0;
    payloadLeft_ = 0;
    markAt_ = 3;
    unread_ = socket_.bytesAvailable();
    if (unread_ > 0) scan(socket_.peek(unread_));
}

void Wire::arrived() {
    if (violated_) return;
    // Qt says readyRead again while bytes wait unread: only what came since
    // the reader's last read is new.
    const qint64 available = socket_.bytesAvailable();
    const qint64 fresh = available - std::min(unread_, available);
    unread_ = available;
    if (fresh == 0) return;
    if (second_.elapsed() >= 1000) {
        second_.restart();
        bytesThisSecond_ = 0;
    }
    bytesThisSecond_ += fresh;
    if (bytesThisSecond_ > limits_.bytesPerSecond) {
        violate(0);
        return;
    }
    if (framing_) scan(socket_.peek(available).right(fresh));
    afterRead();
}

void Wire::afterRead() {
    if (violated_) return;
    unread_ = std::min(unread_, socket_.bytesAvailable());
    // What Qt wrote on its own (the pongs) to a client that never reads.
    if (socket_.bytesToWrite() > limits_.unsentBytes) violate(0);
}

void Wire::scan(const QByteArray& bytes) {
    static constexpr unsigned char kByteOrderMark[] = {0xEF, 0xBB, 0xBF};
    qsizetype at = 0;
    while (at < bytes.size() && !violated_) {
        if (payloadLeft_ > 0) {
            // A text message's first bytes, unmasked: Qt's reader would
            // drop a byte-order mark without a word.
            while (markAt_ < 3 && payloadLeft_ > 0 && at < bytes.size()) {
                const auto byte = static_cast<unsigned char>(bytes.at(at++)) ^ mask_[markAt_];
                --payloadLeft_;
                if (byte != kByteOrderMark[markAt_]) {
                    markAt_ = 3;
                } else if (++markAt_ == 3) {
                    violate(QWebSocketProtocol::CloseCodeProtocolError);
                    return;
                }
            }
            const auto skipped =
                static_cast<qsizetype>(std::min<quint64>(payloadLeft_, quint64(bytes.size() - at)));
            at += skipped;
            payloadLeft_ -= static_cast<quint64>(skipped);
            continue;
        }
        header_[headerHave_++] = static_cast<unsigned char>(bytes.at(at++));
        if (headerHave_ < 2) continue;
        if (headerHave_ == 2) {
            // A client masks every frame; a page never pings before it is
            // let in (its keep-alive is its own "ping" message).
            if ((header_[1] & 0x80) == 0) {
                violate(QWebSocketProtocol::CloseCodeProtocolError);
                return;
            }
            if ((header_[0] & 0x0f) == kPingOpcode && !admitted) {
                violate(0);
                return;
            }
        }
        const int length7 = header_[1] & 0x7f;
        const int extended = length7 == 126 ? 2 : length7 == 127 ? 8 : 0;
        if (headerHave_ < 2 + extended + 4) continue;
        quint64 length = static_cast<quint64>(length7);
        if (extended > 0) {
            length = 0;
            for (int i = 0; i < extended; ++i) length = (length << 8) | header_[2 + i];
        }
        std::copy_n(header_ + 2 + extended, 4, mask_);
        markAt_ = (header_[0] & 0x0f) == kTextOpcode ? 0 : 3;
        headerHave_ = 0;
        payloadLeft_ = length;
    }
}

void Wire::violate(int closeCode) {
    if (violated_) return;
    violated_ = true;
    disconnect(&socket_, nullptr, this, nullptr);
    emit violated(closeCode);
}

// ---------------------------------------------------------------- the phones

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
    std::erase_if(wires_, [](const QPointer<Wire>& wire) { return wire.isNull(); });
    const auto wire = std::find_if(wires_.begin(), wires_.end(), [socket](const QPointer<Wire>& w) {
        return w->carries(*socket);
    });
    if (wire != wires_.end()) {
        phone->wire = *wire;
        wires_.erase(wire);
        Wire* watched = phone->wire.data();
        disconnect(watched, &Wire::violated, nullptr, nullptr);
        connect(watched, &Wire::violated, this, [this, joined](int closeCode) {
            if (closeCode == 0)
                cut(joined);
            else
                drop(joined, closeCode);
        });
        watched->upgraded();
    }
    phones_.push_back(std::move(phone));
    if (admitted) admit(joined);
    return joined;
}

void PhoneConnections::admit(PhoneConnection* phone) {
    phone->admitted = true;
    if (phone->wire) phone->wire->admitted = true;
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
    end(phone, closeCode, false);
}

void PhoneConnections::end(PhoneConnection* phone, int closeCode, bool cut) {
    if (phone->dropped) return;
    phone->dropped = true;
    phone->idle.stop();
    QWebSocket* socket = phone->socket.get();
    // Disconnected first: neither the close nor the abort comes back here.
    disconnect(socket, nullptr, this, nullptr);
    if (cut)
        socket->abort();
    else if (socket->state() != QAbstractSocket::UnconnectedState)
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
    if (closing->state() == QAbstractSocket::UnconnectedState) {
        // Cut, or gone by itself: nothing to wait for, and no timer made
        // for each of a flood's connections.
        closing->deleteLater();
        return;
    }
    connect(closing, &QWebSocket::disconnected, closing, &QObject::deleteLater);
    QTimer::singleShot(limits_.handshakeMs, closing, [closing] { closing->abort(); });
}

void PhoneConnections::cut(PhoneConnection* phone) {
    // No close frame: a client past its bytes is not read, nor written to,
    // any more.
    end(phone, 0, true);
}

void PhoneConnections::checkUnsent(PhoneConnection* phone) {
    if (phone->dropped || phone->socket->bytesToWrite() <= limits_.unsentBytes) return;
    // Cut from the loop: this may run while every phone is told in turn.
    QPointer<QWebSocket> socket = phone->socket.get();
    QTimer::singleShot(0, this, [this, socket] {
        for (const auto& held : phones_) {
            if (held->socket.get() != socket.data()) continue;
            cut(held.get());
            return;
        }
    });
}

void PhoneConnections::watch(QTcpSocket& socket) {
    auto* wire = new Wire(socket, limits_);
    // Before it is a phone, a bound passed closes the socket alone.
    connect(wire, &Wire::violated, &socket, &QAbstractSocket::abort);
    std::erase_if(wires_, [](const QPointer<Wire>& held) { return held.isNull(); });
    wires_.emplace_back(wire);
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
    if (phone->dropped || !phone->admitted) return;
    phone->socket->sendTextMessage(text);
    checkUnsent(phone);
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
