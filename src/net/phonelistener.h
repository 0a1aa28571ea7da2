// SPDX-License-Identifier: GPL-3.0-or-later
// The invitation's two ports and its token: the page's server, and the
// phones' socket, which hands on only a socket that came with the token from
// the page's own origin. Both read a whole request before answering and
// check the token first: without it a request gets a bare status and its
// connection is closed, and a WebSocket is never upgraded.
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

#include "net/phonelimits.h"

class QTcpSocket;
class QWebSocket;
class QWebSocketServer;

namespace tovlets::net {

class GuardedServer;
class PageServer;
struct RequestHead;

class PhoneListener : public QObject {
    Q_OBJECT

public:
    explicit PhoneListener(PhoneLimits limits, QObject* parent = nullptr);
    ~PhoneListener() override;

    // Listens on address with a new token, the page on port and the phones'
    // socket on the next one (any two free ports for 0); false, with
    // errorString(), when it cannot. The sockets handed on must be gone
    // before stop() is called.
    bool start(const QHostAddress& address, quint16 port = 0);
    void stop();
    bool listening() const;
    QString errorString() const { return error_; }
    // After a start that failed: the port another program holds, else 0.
    quint16 portInUse() const { return portInUse_; }

    // http://<address>:<port>/<token>/; empty when not listening.
    QUrl invitation() const;
    // ws://<address>:<port>/<token>, and the one Origin it takes.
    QUrl socketAddress() const;
    QString pageOrigin() const;

    // Whether a connection keeps its place when the connections with the
    // token are as many as may be: the server's seated phones do, so that a
    // phone coming back with its seat's key always finds room.
    void setKept(std::function<bool(const QTcpSocket&)> kept) { kept_ = std::move(kept); }

    // Shown every socket of the phones' port before the WebSocket handshake
    // reads it: the connections watch its bytes from the first.
    void setWatchSocket(std::function<void(QTcpSocket&)> watch) { watch_ = std::move(watch); }

signals:
    // A socket with the token, from the page: the receiver owns it.
    void phoneArrived(QWebSocket* socket);

private:
    void acceptPhones();
    // What the ports answer a whole request before it is let in: 0, or the
    // status it is refused with.
    int judgePageRequest(const RequestHead& head) const;
    int judgeHandshake(const RequestHead& head) const;

    PhoneLimits limits_;
    QString error_;
    quint16 portInUse_ = 0;
    QByteArray token_;
    QHostAddress address_;
    std::function<bool(const QTcpSocket&)> kept_;
    std::function<void(QTcpSocket&)> watch_;
    std::unique_ptr<PageServer> page_;
    std::unique_ptr<GuardedServer> sockets_;
    std::unique_ptr<QWebSocketServer> handshakes_;
};

}  // namespace tovlets::net
