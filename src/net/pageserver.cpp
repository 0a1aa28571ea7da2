// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/pageserver.h"

#include <QFile>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QUrl>

#include "net/guardedserver.h"
#include "net/tokens.h"

namespace tovlets::net {

namespace {

// Serves the page's four files from memory, under a path that begins with the token. They are read
// from the resources once, at construction; one that cannot be opened becomes an empty body.
// handleRequest matches the path to a file or turns to missingHandler, and both send through
// answer, which asks the guard whether the connection ends and tells it when the answer is
// written. The guard is set by listenOn; without one, each answer closes its connection.
QByteArray resource(const char* name) {
    QFile file(QStringLiteral(":/tovlets/page/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// The port is written into the page here, once, so the socket's port must be known before this
// object is made.
PageServer::PageServer(QByteArray token, const QByteArray& socketOrigin, quint16 socketPort,
                       QObject* parent)
    : QAbstractHttpServer(parent),
      token_(std::move(token)),
      // Nothing but the page's own files, and its one socket; no inline
      // script or style, no frames, no forms, no other origin.
      securityPolicy_(
          "default-src 'none'; script-src 'self'; style-src 'self'; img-src 'self'; "
          "connect-src " +
          socketOrigin + "; base-uri 'none'; form-action 'none'; frame-ancestors 'none'"),
      page_(resource("index.html").replace("__SOCKET_PORT__", QByteArray::number(socketPort))),
      style_(resource("page.css")),
      script_(resource("page.js")),
      words_(resource("words.js")) {}

// The guard is stored before the bind, so requests arriving through this server find it set.
void PageServer::listenOn(GuardedServer* server) {
    guard_ = server;
    bind(server);
}

void PageServer::answer(const QHttpServerRequest& request, QTcpSocket* socket,
                        const QByteArray& body,
                        std::vector<std::pair<QByteArray, QByteArray>> headers,
                        QHttpServerResponder::StatusCode status) {
    // Qt's server never ends a connection itself.
    const bool closing = guard_ == nullptr || guard_->closesAfterAnswer(socket);
    if (closing) headers.emplace_back("Connection", "close");
    // Counted in bytes. On a connection that stays open, the client knows by this where the body
    // ends; an empty refusal says 0.
    headers.emplace_back("Content-Length", QByteArray::number(body.size()));
    QHttpServerResponder responder = makeResponder(request, socket);
    responder.writeStatusLine(status);
    for (const auto& [name, value] : headers) responder.writeHeader(name, value);
    responder.writeBody(body);
    // Comes last, since the guard may end the connection once the exchange is over.
    if (guard_ != nullptr) guard_->answered(socket);
}

bool PageServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
    // /<token>/, /<token>/page.css, /<token>/page.js, /<token>/words.js: nothing else.
    const QByteArray path = request.url().path(QUrl::FullyEncoded).toLatin1();
    // The search starts after the leading slash: in /abc/page.css it finds 4, so the token is the
    // 3 bytes from 1 and the file is page.css. A path of /abc alone gives -1 and is refused. A
    // query is not part of the path and changes nothing.
    const qsizetype slash = path.indexOf('/', 1);
    const bool get = request.method() == QHttpServerRequest::Method::Get;
    if (!get || !path.startsWith('/') || slash < 0 || !sameToken(path.mid(1, slash - 1), token_)) {
        missingHandler(request, socket);
        // True for a refusal too: on false, Qt's server would call missingHandler itself and
        // answer a second time.
        return true;
    }
    // Only compared with fixed names, never used to open a file.
    const QByteArray file = path.mid(slash + 1);
    // Each branch below sets this or returns, so it is not null when answer reads it.
    const QByteArray* body = nullptr;
    QByteArray type;
    if (file.isEmpty()) {
        body = &page_;
        type = "text/html; charset=utf-8";
    } else if (file == "page.css") {
        body = &style_;
        type = "text/css; charset=utf-8";
    } else if (file == "page.js") {
        body = &script_;
        type = "text/javascript; charset=utf-8";
    } else if (file == "words.js") {
        body = &words_;
        type = "text/javascript; charset=utf-8";
    } else {
        missingHandler(request, socket);
        return true;
    }
    // With nosniff the browser goes by the declared type, so a script or style sheet sent with a
    // wrong one would not be used.
    answer(request, socket, *body,
           {{"Content-Type", type},
            {"Content-Security-Policy", securityPolicy_},
            {"X-Content-Type-Options", "nosniff"},
            // The address holds the token: no other site may learn it.
            {"Referrer-Policy", "no-referrer"},
            {"Cache-Control", "no-store"},
            {"X-Frame-Options", "DENY"}},
           QHttpServerResponder::StatusCode::Ok);
    return true;
}

void PageServer::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) {
    // Reached only from handleRequest: the guard lets no upgrade through,
    // the one request Qt's server would send here after it was handled.
    answer(request, socket, QByteArray(),
           {{"Content-Type", "text/plain"}, {"Cache-Control", "no-store"}},
           QHttpServerResponder::StatusCode::NotFound);
}

}  // namespace tovlets::net
