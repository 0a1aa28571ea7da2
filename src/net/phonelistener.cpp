// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/phonelistener.h"

#include <QLoggingCategory>
#include <QTcpSocket>
#include <QTimer>
#include <QWebSocket>
#include <QWebSocketCorsAuthenticator>
#include <QWebSocketServer>
#include <cstring>
#include <limits>

#include "net/guardedserver.h"
#include "net/pageserver.h"
#include "net/tokens.h"

namespace tovlets::net {

namespace {

// Qt's own debugging output of its HTTP server and WebSockets names the
// addresses it serves, and so the token; whatever the logging rules say, it
// stays off for them. So do the HTTP server's warnings, which a stranger's
// requests would write by the thousand.
QLoggingCategory::CategoryFilter previousFilter = nullptr;

void keepTokensOutOfTheLog(QLoggingCategory* category) {
    if (previousFilter != nullptr) previousFilter(category);
    const char* name = category->categoryName();
    if (std::strncmp(name, "qt.httpserver", 13) == 0 ||
        std::strncmp(name, "qt.websockets", 13) == 0) {
        category->setEnabled(QtDebugMsg, false);
        category->setEnabled(QtInfoMsg, false);
    }
    if (std::strncmp(name, "qt.httpserver", 13) == 0) category->setEnabled(QtWarningMsg, false);
}

}  // namespace

PhoneListener::PhoneListener(PhoneLimits limits, QObject* parent)
    : QObject(parent), limits_(limits) {}

PhoneListener::~PhoneListener() {
    stop();
}

int PhoneListener::judgePageRequest(const RequestHead& head) const {
    // Only the page with its token goes on to the page's server, which
    // answers its files and 404 for anything else under the token. An
    // upgrade never reaches it: Qt's server would answer that twice.
    const qsizetype slash = head.target.indexOf('/', 1);
    if (slash < 0 || !sameToken(head.target.mid(1, slash - 1), token_)) return 404;
    if (!head.values("upgrade").isEmpty()) return 404;
    if (head.trailing) return 400;
    return 0;
}

int PhoneListener::judgeHandshake(const RequestHead& head) const {
    if (!head.target.startsWith('/') || !sameToken(head.target.mid(1), token_)) return 404;
    if (head.value("origin") != pageOrigin().toLatin1()) return 403;
    if (head.method != "GET" || head.version != "HTTP/1.1" || head.trailing ||
        !head.lists("upgrade", "websocket") || !head.lists("connection", "upgrade") ||
        head.value("sec-websocket-key").isEmpty() || head.value("sec-websocket-version") != "13")
        return 400;
    return 0;
}

bool PhoneListener::start(const QHostAddress& address, quint16 port) {
    static const bool filtered = [] {
        previousFilter = QLoggingCategory::installFilter(keepTokensOutOfTheLog);
        return true;
    }();
    (void)filtered;
    stop();
    error_.clear();
    portInUse_ = 0;
    if (port == std::numeric_limits<quint16>::max()) {
        error_ = QStringLiteral("No port follows port %1").arg(port);
        return false;
    }
    const quint16 socketPort = port == 0 ? 0 : static_cast<quint16>(port + 1);
    token_ = newToken();
    address_ = address;

    const GuardedServer::Limits guarded{limits_.connections, limits_.strangers,
                                        limits_.perAddress,  limits_.requestBytes,
                                        limits_.requestMs,   limits_.keepAliveMs};
    // A connection has its request's time to become a phone: the guard's
    // deadline holds until the handshake is done (Qt's handshake timeout
    // does not cover a socket handed to it).
    sockets_ = std::make_unique<GuardedServer>(guarded, GuardedServer::Handing::Once);
    sockets_->setJudge(
        [this](const QTcpSocket&, const RequestHead& head) { return judgeHandshake(head); });
    sockets_->setKept([this](const QTcpSocket& socket) { return kept_ && kept_(socket); });
    // No name: the handshake's answer says nothing of what answers it.
    handshakes_ = std::make_unique<QWebSocketServer>(QString(), QWebSocketServer::NonSecureMode);
    handshakes_->setHandshakeTimeout(limits_.requestMs);
    handshakes_->setMaxPendingConnections(limits_.connections);
    connect(handshakes_.get(), &QWebSocketServer::originAuthenticationRequired, this,
            [this](QWebSocketCorsAuthenticator* check) {
                check->setAllowed(check->origin() == pageOrigin());
            });
    connect(handshakes_.get(), &QWebSocketServer::newConnection, this,
            &PhoneListener::acceptPhones);
    connect(sockets_.get(), &QTcpServer::pendingConnectionAvailable, this, [this] {
        // The request was peeked, not read: the handshakes' server reads it.
        while (QTcpSocket* socket = sockets_->nextPendingConnection()) {
            if (watch_) watch_(*socket);
            handshakes_->handleConnection(socket);
        }
    });
    if (!sockets_->listen(address, socketPort)) {
        error_ = sockets_->errorString();
        if (sockets_->serverError() == QAbstractSocket::AddressInUseError) portInUse_ = socketPort;
        stop();
        return false;
    }

    const QByteArray socketOrigin = socketAddress().adjusted(QUrl::RemovePath).toEncoded();
    auto* pageListener = new GuardedServer(guarded, GuardedServer::Handing::Exchanges);
    pageListener->setJudge(
        [this](const QTcpSocket&, const RequestHead& head) { return judgePageRequest(head); });
    if (!pageListener->listen(address, port)) {
        error_ = pageListener->errorString();
        if (pageListener->serverError() == QAbstractSocket::AddressInUseError) portInUse_ = port;
        delete pageListener;
        stop();
        return false;
    }
    page_ = std::make_unique<PageServer>(token_, socketOrigin, sockets_->serverPort());
    page_->listenOn(pageListener);  // the page's server owns it from here
    return true;
}

void PhoneListener::stop() {
    handshakes_.reset();
    sockets_.reset();
    page_.reset();
    token_.clear();
}

bool PhoneListener::listening() const {
    return sockets_ != nullptr && sockets_->isListening() && page_ != nullptr;
}

QUrl PhoneListener::invitation() const {
    if (!listening()) return {};
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(address_.toString());
    url.setPort(page_->serverPorts().value(0));
    url.setPath(QLatin1Char('/') + QString::fromLatin1(token_) + QLatin1Char('/'));
    return url;
}

QUrl PhoneListener::socketAddress() const {
    if (sockets_ == nullptr) return {};
    QUrl url;
    url.setScheme(QStringLiteral("ws"));
    url.setHost(address_.toString());
    url.setPort(sockets_->serverPort());
    url.setPath(QLatin1Char('/') + QString::fromLatin1(token_));
    return url;
}

QString PhoneListener::pageOrigin() const {
    const QUrl page = invitation();
    return page.isEmpty() ? QString() : page.adjusted(QUrl::RemovePath).toString();
}

void PhoneListener::acceptPhones() {
    while (handshakes_ != nullptr && handshakes_->hasPendingConnections()) {
        QWebSocket* socket = handshakes_->nextPendingConnection();
        if (socket == nullptr) break;
        const QByteArray path = socket->requestUrl().path(QUrl::FullyEncoded).toLatin1();
        if (!path.startsWith('/') || !sameToken(path.mid(1), token_) ||
            socket->origin() != pageOrigin()) {
            // Nothing about the game: a policy close, without a reason.
            // It stays a child of the handshakes' server, which goes before
            // the listener that holds its connection.
            connect(socket, &QWebSocket::disconnected, socket, &QObject::deleteLater);
            socket->close(QWebSocketProtocol::CloseCodePolicyViolated);
            QTimer::singleShot(limits_.handshakeMs, socket, [socket] { socket->abort(); });
            continue;
        }
        // A phone from here: its connection's time is the phones' business.
        sockets_->settle(socket->peerAddress(), socket->peerPort());
        emit phoneArrived(socket);
    }
}

}  // namespace tovlets::net
