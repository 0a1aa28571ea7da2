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
// stays off for them.
QLoggingCategory::CategoryFilter previousFilter = nullptr;

void keepTokensOutOfTheLog(QLoggingCategory* category) {
    if (previousFilter != nullptr) previousFilter(category);
    const char* name = category->categoryName();
    if (std::strncmp(name, "qt.httpserver", 13) == 0 ||
        std::strncmp(name, "qt.websockets", 13) == 0) {
        category->setEnabled(QtDebugMsg, false);
        category->setEnabled(QtInfoMsg, false);
    }
}

}  // namespace

PhoneListener::PhoneListener(PhoneLimits limits, QObject* parent)
    : QObject(parent), limits_(limits) {}

PhoneListener::~PhoneListener() {
    stop();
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

    // A connection has its handshake's time to become a phone.
    sockets_ = std::make_unique<GuardedServer>(
        GuardedServer::Limits{limits_.connections, 0, limits_.handshakeMs});
    sockets_->setKeepPastLifetime([this](const QTcpSocket& socket) {
        return keepPastLifetime_ && keepPastLifetime_(socket);
    });
    handshakes_ = std::make_unique<QWebSocketServer>(QStringLiteral("tovlets"),
                                                     QWebSocketServer::NonSecureMode);
    handshakes_->setHandshakeTimeout(limits_.handshakeMs);
    handshakes_->setMaxPendingConnections(limits_.connections);
    connect(handshakes_.get(), &QWebSocketServer::originAuthenticationRequired, this,
            [this](QWebSocketCorsAuthenticator* check) {
                check->setAllowed(check->origin() == pageOrigin());
            });
    connect(handshakes_.get(), &QWebSocketServer::newConnection, this,
            &PhoneListener::acceptPhones);
    connect(sockets_.get(), &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = sockets_->nextPendingConnection())
            handshakes_->handleConnection(socket);
    });
    if (!sockets_->listen(address, socketPort)) {
        error_ = sockets_->errorString();
        if (sockets_->serverError() == QAbstractSocket::AddressInUseError) portInUse_ = socketPort;
        stop();
        return false;
    }

    const QByteArray socketOrigin = socketAddress().adjusted(QUrl::RemovePath).toEncoded();
    page_ = std::make_unique<PageServer>(token_, socketOrigin, sockets_->serverPort());
    auto* pageListener =
        new GuardedServer({limits_.connections, limits_.pageRequestBytes, 2 * limits_.handshakeMs});
    if (!pageListener->listen(address, port)) {
        error_ = pageListener->errorString();
        if (pageListener->serverError() == QAbstractSocket::AddressInUseError) portInUse_ = port;
        delete pageListener;
        stop();
        return false;
    }
    page_->bind(pageListener);  // the page's server owns it from here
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
        emit phoneArrived(socket);
    }
}

}  // namespace tovlets::net
