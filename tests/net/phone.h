// SPDX-License-Identifier: GPL-3.0-or-later
// A phone at the table for the tests and the benchmarks: a QWebSocket
// client on the loopback that keeps every message it is told.
#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkProxy>
#include <QUrl>
#include <QWebSocket>
#include <functional>
#include <vector>

#include "game/table.h"

namespace tovlets::net::testing {

// Runs the loop until done() holds or the time is out.
inline bool waitUntil(const std::function<bool()>& done, int ms = 5000) {
    const QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}

class Phone {
public:
    // Opens the server's socket from the page's origin (the server, or the
    // window's view of it), or from origin.
    template <class Server>
    explicit Phone(const Server& server) : Phone(server.socketAddress(), server.pageOrigin()) {}
    Phone(const QUrl& url, const QString& origin) : socket_(origin) {
        QObject::connect(&socket_, &QWebSocket::textMessageReceived, [this](const QString& text) {
            received.push_back(QJsonDocument::fromJson(text.toUtf8()).object());
        });
        QObject::connect(&socket_, &QWebSocket::disconnected, [this] { closed = true; });
        // Straight to the loopback, whatever proxy the environment names.
        socket_.setProxy(QNetworkProxy::NoProxy);
        socket_.open(url);
    }

    bool waitOpen() {
        return waitUntil([this] {
                   return socket_.state() == QAbstractSocket::ConnectedState || closed;
               }) &&
               !closed;
    }
    bool waitClosed(int ms = 5000) {
        return waitUntil([this] { return closed; }, ms);
    }

    void send(const QJsonObject& object) {
        socket_.sendTextMessage(
            QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)));
    }
    void sendText(const QString& text) { socket_.sendTextMessage(text); }
    void sendBinary(const QByteArray& data) { socket_.sendBinaryMessage(data); }
    void close() { socket_.close(); }

    // The first message of type from the next-th on for which wanted holds,
    // waiting for it; an empty object when none comes.
    QJsonObject next(
        const QString& type,
        const std::function<bool(const QJsonObject&)>& wanted =
            [](const QJsonObject&) { return true; },
        int ms = 5000) {
        QJsonObject found;
        waitUntil(
            [&] {
                while (read_ < received.size()) {
                    const QJsonObject m = received[read_++];
                    if (m.value(QStringLiteral("type")).toString() == type && wanted(m)) {
                        found = m;
                        return true;
                    }
                }
                return closed;
            },
            ms);
        return found;
    }
    // The next disk whose number shows.
    QJsonObject nextRevealedDisk() {
        return next(QStringLiteral("disk"), [](const QJsonObject& m) {
            return m.value(QStringLiteral("disk"))
                .toObject()
                .value(QStringLiteral("revealed"))
                .toBool();
        });
    }
    // Everything told so far counts as read.
    void skipAll() { read_ = received.size(); }

    QWebSocket& socket() { return socket_; }
    std::vector<QJsonObject> received;
    bool closed = false;

private:
    QWebSocket socket_;
    std::size_t read_ = 0;
};

// A disk a player may flip now: hidden and eligible, or any dealt one for the
// hand's first flip; 0 when there is none.
inline int flippableDisk(const Table& table) {
    for (int position = 1; position <= Table::kPositions; ++position) {
        const Disk& disk = table.disk(position);
        if (disk.revealed) continue;
        if (disk.state == DiskState::Eligible ||
            (disk.state == DiskState::Dealt && table.firstFlip()))
            return position;
    }
    return 0;
}

}  // namespace tovlets::net::testing
