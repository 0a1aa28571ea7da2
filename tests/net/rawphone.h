// SPDX-License-Identifier: GPL-3.0-or-later
// A hostile phone for the tests and the benchmarks: a TCP socket that makes
// its own WebSocket handshake and writes its own frames, so that it can send
// what a browser never does (an unmasked frame, a ping before it is let in,
// pings by the thousand while it reads nothing). It reads the desktop's
// frames to learn how it was closed.
#pragma once

#include <QByteArray>
#include <QNetworkProxy>
#include <QRandomGenerator>
#include <QString>
#include <QTcpSocket>
#include <QUrl>
#include <QtEndian>

#include "phone.h"

namespace tovlets::net::testing {

class RawPhone {
public:
    // How the connection ended, as the client saw it.
    static constexpr int kOpen = -1;  // not ended yet
    static constexpr int kCut = 0;    // ended with no close frame

    // reads: false leaves everything the desktop sends unread, in the
    // kernel's buffers, as a client that floods and never reads does.
    RawPhone(const QUrl& url, const QString& origin, bool reads = true) : reads_(reads) {
        socket_.setProxy(QNetworkProxy::NoProxy);
        if (!reads_) {
            socket_.setReadBufferSize(1);
            socket_.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 4096);
        }
        QObject::connect(&socket_, &QIODevice::readyRead, [this] {
            if (reads_) readFrames();
        });
        QObject::connect(&socket_, &QAbstractSocket::disconnected, [this] { ended_ = true; });
        socket_.connectToHost(url.host(), static_cast<quint16>(url.port()));
        request_ = "GET " + url.path().toLatin1() +
                   " HTTP/1.1\r\nHost: " + url.authority().toLatin1() +
                   "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                   "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
                   "Sec-WebSocket-Version: 13\r\nOrigin: " +
                   origin.toLatin1() + "\r\n\r\n";
        QObject::connect(&socket_, &QAbstractSocket::connected,
                         [this] { socket_.write(request_); });
    }
    template <class Server>
    explicit RawPhone(const Server& server, bool reads = true)
        : RawPhone(server.socketAddress(), server.pageOrigin(), reads) {}

    // Connected and answered 101 (a client that does not read is taken to
    // be upgraded once its request is out).
    bool waitUpgraded(int ms = 5000) {
        if (!reads_)
            return waitUntil([this] { return socket_.state() == QAbstractSocket::ConnectedState; },
                             ms) &&
                   waitUntil([this] { return socket_.bytesToWrite() == 0; }, ms);
        return waitUntil([this] { return upgraded_ || ended_; }, ms) && upgraded_;
    }

    // One frame, masked as a client's must be unless told otherwise.
    void frame(int opcode, const QByteArray& payload, bool masked = true) {
        QByteArray bytes;
        bytes.append(static_cast<char>(0x80 | opcode));
        const char mask = masked ? char(0x80) : char(0);
        if (payload.size() < 126) {
            bytes.append(static_cast<char>(mask | static_cast<char>(payload.size())));
        } else {
            bytes.append(static_cast<char>(mask | 126));
            const quint16 length = qToBigEndian(static_cast<quint16>(payload.size()));
            bytes.append(reinterpret_cast<const char*>(&length), 2);
        }
        QByteArray body = payload;
        if (masked) {
            const quint32 key = QRandomGenerator::global()->generate();
            const QByteArray keyBytes(reinterpret_cast<const char*>(&key), 4);
            bytes.append(keyBytes);
            for (qsizetype i = 0; i < body.size(); ++i) body[i] = char(body[i] ^ keyBytes[i % 4]);
        }
        bytes.append(body);
        socket_.write(bytes);
    }
    void text(const QByteArray& utf8, bool masked = true) { frame(0x1, utf8, masked); }
    void ping(const QByteArray& payload = {}) { frame(0x9, payload); }

    // The close code the desktop sent, kCut when the connection ended
    // without one, kOpen while it lasts.
    int end() const { return closeCode_ >= 0 ? closeCode_ : ended_ ? kCut : kOpen; }
    bool waitEnded(int ms = 5000) {
        return waitUntil([this] { return ended_; }, ms);
    }
    // The text messages the desktop sent, in order.
    std::vector<QByteArray> texts;
    QTcpSocket& socket() { return socket_; }

private:
    void readFrames() {
        buffer_ += socket_.readAll();
        if (!upgraded_) {
            const qsizetype end = buffer_.indexOf("\r\n\r\n");
            if (end < 0) return;
            upgraded_ = buffer_.startsWith("HTTP/1.1 101");
            buffer_.remove(0, end + 4);
        }
        // The desktop's frames are never masked, and its messages small.
        while (buffer_.size() >= 2) {
            const int opcode = buffer_.at(0) & 0x0f;
            qsizetype length = buffer_.at(1) & 0x7f;
            qsizetype header = 2;
            if (length == 126) {
                if (buffer_.size() < 4) return;
                length = qFromBigEndian<quint16>(buffer_.constData() + 2);
                header = 4;
            } else if (length == 127) {
                if (buffer_.size() < 10) return;
                length = static_cast<qsizetype>(qFromBigEndian<quint64>(buffer_.constData() + 2));
                header = 10;
            }
            if (buffer_.size() < header + length) return;
            const QByteArray payload = buffer_.mid(header, length);
            buffer_.remove(0, header + length);
            if (opcode == 0x1) texts.push_back(payload);
            if (opcode == 0x8 && closeCode_ < 0)
                closeCode_ =
                    payload.size() >= 2 ? qFromBigEndian<quint16>(payload.constData()) : 1005;
        }
    }

    bool reads_;
    QTcpSocket socket_;
    QByteArray request_;
    QByteArray buffer_;
    bool upgraded_ = false;
    bool ended_ = false;
    int closeCode_ = -1;
};

}  // namespace tovlets::net::testing
