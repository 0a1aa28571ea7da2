// SPDX-License-Identifier: GPL-3.0-or-later
// The phones' page: one HTML page with its style sheet, its script and its
// words (written by the build from the translations), from the program's
// resources, at /<token>/. Any other request, the token wrong or
// missing, is answered 404 with nothing in it, so a refusal tells nothing
// about the game.
#pragma once

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QHttpServerResponder>
#include <utility>
#include <vector>

namespace tovlets::net {

class GuardedServer;

class PageServer : public QAbstractHttpServer {
public:
    // socketOrigin is where the page's script may connect (ws://host:port),
    // socketPort the port it finds the phones' socket on.
    PageServer(QByteArray token, const QByteArray& socketOrigin, quint16 socketPort,
               QObject* parent = nullptr);

    // Serves on server, which it owns from here on; it lets through only
    // requests with the token, and ends a connection with its exchange.
    void listenOn(GuardedServer* server);

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    // The answer, once for each request: with Connection: close when the
    // request ends its connection, which is then closed once it is sent.
    void answer(const QHttpServerRequest& request, QTcpSocket* socket, const QByteArray& body,
                std::vector<std::pair<QByteArray, QByteArray>> headers,
                QHttpServerResponder::StatusCode status);

    GuardedServer* guard_ = nullptr;
    QByteArray token_;
    QByteArray securityPolicy_;
    QByteArray page_;
    QByteArray style_;
    QByteArray script_;
    QByteArray words_;
};

}  // namespace tovlets::net
