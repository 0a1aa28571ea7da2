// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/phoneserver.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <QWebSocket>
#include <QWebSocketCorsAuthenticator>
#include <QWebSocketServer>
#include <algorithm>
#include <cstring>
#include <limits>

#include "net/guardedserver.h"
#include "net/pageserver.h"
#include "net/protocol.h"
#include "net/tokens.h"

namespace tovlets::net {

struct PhoneServer::Phone {
    std::unique_ptr<QWebSocket> socket;
    int seat = 0;  // 0: watching
    QTimer idle;
    QElapsedTimer second;  // the second its messages are counted in
    int messagesThisSecond = 0;
    bool dropped = false;
    bool admitted = false;  // told the table: it came with the invitation open, or a seat's key
};

namespace {

const QString kType = QStringLiteral("type");

QString typed(const char* type) {
    return messageText({{kType, QLatin1String(type)}});
}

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

QString refused(const char* what) {
    return messageText(
        {{kType, QStringLiteral("refused")}, {QStringLiteral("what"), QLatin1String(what)}});
}

}  // namespace

PhoneServer::PhoneServer(const Table& table, Game& game, QObject* parent)
    : PhoneServer(table, game, Limits{}, parent) {}

PhoneServer::PhoneServer(const Table& table, Game& game, Limits limits, QObject* parent)
    : QObject(parent), table_(table), game_(game), limits_(limits) {}

PhoneServer::~PhoneServer() {
    stop();
}

bool PhoneServer::start(const QHostAddress& address, quint16 port) {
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
    inviting_ = true;
    oddsSent_ = currentOdds();

    // A connection has its handshake's time to become a phone.
    sockets_ = std::make_unique<GuardedServer>(
        GuardedServer::Limits{limits_.connections, 0, limits_.handshakeMs});
    sockets_->setKeepPastLifetime([this](const QTcpSocket& socket) {
        return std::any_of(phones_.begin(), phones_.end(), [&socket](const auto& phone) {
            return !phone->dropped && phone->socket->peerPort() == socket.peerPort() &&
                   phone->socket->peerAddress() == socket.peerAddress();
        });
    });
    handshakes_ = std::make_unique<QWebSocketServer>(QStringLiteral("tovlets"),
                                                     QWebSocketServer::NonSecureMode);
    handshakes_->setHandshakeTimeout(limits_.handshakeMs);
    handshakes_->setMaxPendingConnections(limits_.connections);
    connect(handshakes_.get(), &QWebSocketServer::originAuthenticationRequired, this,
            [this](QWebSocketCorsAuthenticator* check) {
                check->setAllowed(check->origin() == pageOrigin());
            });
    connect(handshakes_.get(), &QWebSocketServer::newConnection, this, &PhoneServer::acceptPhone);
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

void PhoneServer::stop() {
    for (auto& phone : phones_) {
        if (phone->dropped) continue;
        phone->dropped = true;
        disconnect(phone->socket.get(), nullptr, this, nullptr);
        if (phone->admitted) phone->socket->sendTextMessage(typed("closing"));
        phone->socket->close(QWebSocketProtocol::CloseCodeGoingAway);
        phone->socket->flush();
    }
    // Never called from a phone's own handler, so every socket goes now, and
    // before the listeners whose connections they hold.
    phones_.clear();
    for (const QPointer<QWebSocket>& socket : closing_) delete socket.data();
    closing_.clear();
    const bool anyHeld = std::any_of(seats_.begin(), seats_.end(),
                                     [](const SeatHold& hold) { return !hold.key.isEmpty(); });
    seats_ = {};
    message_.reset();
    inviting_ = false;
    oddsSent_ = {};
    handshakes_.reset();
    sockets_.reset();
    page_.reset();
    token_.clear();
    if (anyHeld) emit seatsChanged();
}

bool PhoneServer::listening() const {
    return sockets_ != nullptr && sockets_->isListening() && page_ != nullptr;
}

QUrl PhoneServer::invitation() const {
    if (!listening()) return {};
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(address_.toString());
    url.setPort(page_->serverPorts().value(0));
    url.setPath(QLatin1Char('/') + QString::fromLatin1(token_) + QLatin1Char('/'));
    return url;
}

QUrl PhoneServer::socketAddress() const {
    if (sockets_ == nullptr) return {};
    QUrl url;
    url.setScheme(QStringLiteral("ws"));
    url.setHost(address_.toString());
    url.setPort(sockets_->serverPort());
    url.setPath(QLatin1Char('/') + QString::fromLatin1(token_));
    return url;
}

QString PhoneServer::pageOrigin() const {
    const QUrl page = invitation();
    return page.isEmpty() ? QString() : page.adjusted(QUrl::RemovePath).toString();
}

void PhoneServer::acceptPhone() {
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
        join(socket);
    }
}

void PhoneServer::join(QWebSocket* socket) {
    auto phone = std::make_unique<Phone>();
    Phone* joined = phone.get();
    phone->socket.reset(socket);
    socket->setParent(nullptr);
    socket->setMaxAllowedIncomingMessageSize(static_cast<quint64>(limits_.messageBytes));
    socket->setMaxAllowedIncomingFrameSize(static_cast<quint64>(limits_.messageBytes));
    socket->setReadBufferSize(limits_.messageBytes * 4);
    phone->idle.setSingleShot(true);
    // With the invitation closed, a phone has its handshake's time to show
    // its seat's key.
    phone->idle.setInterval(inviting_ ? limits_.idleMs : limits_.handshakeMs);
    connect(&phone->idle, &QTimer::timeout, this, [this, joined] {
        drop(joined, joined->admitted ? QWebSocketProtocol::CloseCodeGoingAway
                                      : QWebSocketProtocol::CloseCodePolicyViolated);
    });
    connect(socket, &QWebSocket::textMessageReceived, this,
            [this, joined](const QString& text) { received(joined, text); });
    connect(socket, &QWebSocket::binaryMessageReceived, this,
            [this, joined] { drop(joined, QWebSocketProtocol::CloseCodeDatatypeNotSupported); });
    connect(socket, &QWebSocket::disconnected, this,
            [this, joined] { drop(joined, QWebSocketProtocol::CloseCodeNormal); });
    phone->idle.start();
    phone->second.start();
    phones_.push_back(std::move(phone));
    if (inviting_) admit(joined);
}

void PhoneServer::admit(Phone* phone) {
    phone->admitted = true;
    phone->idle.setInterval(limits_.idleMs);
    phone->idle.start();
    send(phone, welcomeText());
    sendMessageState(phone);
}

bool PhoneServer::admitByKey(Phone* phone, const Request* request) {
    const bool holdsKey =
        request != nullptr && request->kind == Request::Kind::Rejoin && seatHeld(request->seat) &&
        sameToken(request->key, seats_[static_cast<std::size_t>(request->seat)].key);
    if (!holdsKey) {
        // Refused as a wrong token is: a policy close, nothing said.
        drop(phone, QWebSocketProtocol::CloseCodePolicyViolated);
        return false;
    }
    admit(phone);
    return true;
}

void PhoneServer::received(Phone* phone, const QString& text) {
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
    const std::optional<Request> request = readRequest(text);
    if (!phone->admitted && !admitByKey(phone, request ? &*request : nullptr)) return;
    if (!request) {
        drop(phone, QWebSocketProtocol::CloseCodeProtocolError);
        return;
    }
    switch (request->kind) {
        case Request::Kind::Take:
            take(phone, request->seat);
            break;
        case Request::Kind::Rejoin:
            rejoin(phone, request->seat, request->key);
            break;
        case Request::Kind::Leave:
            leave(phone);
            break;
        case Request::Kind::Flip:
            flip(phone, request->position);
            break;
        case Request::Kind::Confirm:
            confirm(phone);
            break;
        case Request::Kind::Ping:
            send(phone, typed("pong"));
            break;
    }
}

void PhoneServer::drop(Phone* phone, int closeCode) {
    if (phone->dropped) return;
    phone->dropped = true;
    phone->idle.stop();
    // Its seat stays held for the phone to rejoin with the seat's key.
    if (phone->seat != 0) seats_[static_cast<std::size_t>(phone->seat)].phone = nullptr;
    phone->seat = 0;
    QWebSocket* socket = phone->socket.get();
    disconnect(socket, nullptr, this, nullptr);
    if (socket->state() != QAbstractSocket::UnconnectedState)
        socket->close(static_cast<QWebSocketProtocol::CloseCode>(closeCode));
    // Deleted from the loop: this may run inside the socket's own signal.
    const auto found = std::find_if(phones_.begin(), phones_.end(),
                                    [phone](const auto& held) { return held.get() == phone; });
    if (found == phones_.end()) return;
    std::unique_ptr<Phone> gone = std::move(*found);
    phones_.erase(found);
    QWebSocket* closing = gone->socket.release();
    std::erase_if(closing_, [](const QPointer<QWebSocket>& held) { return held.isNull(); });
    closing_.emplace_back(closing);
    connect(closing, &QWebSocket::disconnected, closing, &QObject::deleteLater);
    QTimer::singleShot(limits_.handshakeMs, closing, [closing] { closing->abort(); });
    if (closing->state() == QAbstractSocket::UnconnectedState) closing->deleteLater();
    emit seatsChanged();
}

void PhoneServer::take(Phone* phone, int seat) {
    SeatHold& hold = seats_[static_cast<std::size_t>(seat)];
    // Once the invitation is closed, the seats stay with the phones that hold them.
    if (!inviting_ || !takeable(seat) || !hold.key.isEmpty()) {
        if (hold.phone != phone) {
            send(phone, refused("take"));
            return;
        }
    }
    if (hold.phone == phone) {
        sendSeated(phone);
        return;
    }
    if (phone->seat != 0) release(phone->seat, false);
    hold.key = newToken();
    hold.phone = phone;
    phone->seat = seat;
    sendSeated(phone);
    sendAll(seatText(seat));
    emit seatsChanged();
}

void PhoneServer::rejoin(Phone* phone, int seat, const QByteArray& key) {
    SeatHold& hold = seats_[static_cast<std::size_t>(seat)];
    if (!sameToken(key, hold.key)) {
        send(phone, refused("rejoin"));
        return;
    }
    if (hold.phone == phone) {
        sendSeated(phone);
        return;
    }
    if (phone->seat != 0) release(phone->seat, false);
    // The same key from a new connection: the old one is the same phone
    // before it dropped, or lost the seat to it.
    if (hold.phone != nullptr) {
        hold.phone->seat = 0;
        send(hold.phone, typed("released"));
    }
    hold.phone = phone;
    phone->seat = seat;
    sendSeated(phone);
    sendAll(seatText(seat));
    emit seatsChanged();
    if (!inviting_) sendAwayUnseated();  // the connection that lost the seat
}

void PhoneServer::leave(Phone* phone) {
    if (phone->seat == 0) return;
    release(phone->seat, true);
    if (!inviting_) sendAwayUnseated();
}

void PhoneServer::freeSeat(int seat) {
    if (seat < 1 || seat >= Table::kSeats) return;
    if (seats_[static_cast<std::size_t>(seat)].key.isEmpty()) return;
    release(seat, true);
    if (!inviting_) sendAwayUnseated();
}

void PhoneServer::release(int seat, bool tellPhone) {
    SeatHold& hold = seats_[static_cast<std::size_t>(seat)];
    if (hold.phone != nullptr) {
        hold.phone->seat = 0;
        if (tellPhone) send(hold.phone, typed("released"));
    }
    hold = {};
    sendAll(seatText(seat));
    emit seatsChanged();
}

void PhoneServer::closeInvitation() {
    if (!inviting_) return;
    inviting_ = false;
    sendAwayUnseated();
}

void PhoneServer::openInvitation() {
    if (!listening() || inviting_) return;
    inviting_ = true;
    // A phone that came while it was closed and has not shown a key yet.
    const std::vector<Phone*> waiting = [this] {
        std::vector<Phone*> found;
        for (const auto& phone : phones_)
            if (!phone->admitted && !phone->dropped) found.push_back(phone.get());
        return found;
    }();
    for (Phone* phone : waiting) admit(phone);
}

void PhoneServer::sendAwayUnseated() {
    // A copy: drop() takes the phone out of the list.
    std::vector<Phone*> unseated;
    for (const auto& phone : phones_)
        if (phone->admitted && phone->seat == 0 && !phone->dropped) unseated.push_back(phone.get());
    for (Phone* phone : unseated) {
        send(phone, typed("closing"));
        drop(phone, QWebSocketProtocol::CloseCodeGoingAway);
    }
    const bool anyHeld = std::any_of(seats_.begin(), seats_.end(),
                                     [](const SeatHold& hold) { return !hold.key.isEmpty(); });
    // This may run inside a phone's own message (its leave): the server
    // goes from the loop.
    if (!anyHeld) QTimer::singleShot(0, this, &PhoneServer::stopIfNobodyHolds);
}

void PhoneServer::stopIfNobodyHolds() {
    if (inviting_ || !listening()) return;
    for (int seat = 1; seat < Table::kSeats; ++seat)
        if (seatHeld(seat)) return;
    stop();
    // Told as a change of the seats: the desktop has nothing to stop now.
    emit seatsChanged();
}

bool PhoneServer::takeable(int seat) const {
    const Seat& s = table_.seat(seat);
    return s.named && !s.name.empty() && s.shown;
}

bool PhoneServer::mayFlip(const Phone* phone) const {
    return phone->seat != 0 && phone->seat == game_.currentSeat && !game_.gameOver && !message_ &&
           (!desktopTakesInput_ || desktopTakesInput_());
}

void PhoneServer::flip(Phone* phone, int position) {
    if (!mayFlip(phone)) {
        send(phone, refused("flip"));
        return;
    }
    // From the loop, as a click comes: the rules may pump and open a box
    // there, and this phone's next message (its OK) must find its socket
    // free to read.
    const int seat = phone->seat;
    QTimer::singleShot(0, this, [this, seat, position] {
        const SeatHold& hold = seats_[static_cast<std::size_t>(seat)];
        if (hold.phone == nullptr || !mayFlip(hold.phone)) return;
        emit flipRequested(seat, position);
        game_.playerFlip(position);
    });
}

bool PhoneServer::mayConfirm(const Phone* phone) const {
    if (!message_ || phone->seat == 0) return false;
    if (message_->subject == Message::Subject::GameOver) return true;
    if (message_->subject != Message::Subject::HandOver) return false;
    return message_->seat == 0 || message_->seat == phone->seat;
}

void PhoneServer::confirm(Phone* phone) {
    if (!mayConfirm(phone)) {
        send(phone, refused("confirm"));
        return;
    }
    emit messageConfirmed();
}

void PhoneServer::messageShown(const Message& message) {
    if (message.subject != Message::Subject::HandOver &&
        message.subject != Message::Subject::GameOver)
        return;
    message_ = message;
    for (auto& phone : phones_) sendMessageState(phone.get());
}

void PhoneServer::messageClosed() {
    if (!message_) return;
    message_.reset();
    sendAll(typed("messageClosed"));
}

void PhoneServer::sendMessageState(Phone* phone) {
    if (!message_) return;
    send(phone,
         messageText({{kType, QStringLiteral("message")},
                      {QStringLiteral("message"), messageJson(*message_, mayConfirm(phone))}}));
}

void PhoneServer::sendSeated(Phone* phone) {
    const auto seat = static_cast<std::size_t>(phone->seat);
    send(phone, messageText({{kType, QStringLiteral("seated")},
                             {QStringLiteral("seat"), phone->seat},
                             {QStringLiteral("key"), QString::fromLatin1(seats_[seat].key)}}));
    // What it may confirm has changed with its seat.
    sendMessageState(phone);
}

bool PhoneServer::seatHeld(int seat) const {
    return seat >= 1 && seat < Table::kSeats &&
           !seats_[static_cast<std::size_t>(seat)].key.isEmpty();
}

bool PhoneServer::seatConnected(int seat) const {
    return seatHeld(seat) && seats_[static_cast<std::size_t>(seat)].phone != nullptr;
}

void PhoneServer::setShowOdds(bool show) {
    if (showOdds_ == show) return;
    showOdds_ = show;
    sendOddsIfChanged();
}

HandOdds PhoneServer::currentOdds() const {
    // Worked out from what the table shows, never from the hidden numbers.
    return showOdds_ ? handOdds(table_) : HandOdds();
}

void PhoneServer::sendOddsIfChanged() {
    const HandOdds odds = currentOdds();
    if (odds == oddsSent_) return;
    oddsSent_ = odds;
    sendAll(oddsText());
}

QString PhoneServer::oddsText() const {
    return messageText(
        {{kType, QStringLiteral("odds")}, {QStringLiteral("odds"), oddsJson(oddsSent_)}});
}

void PhoneServer::tableChanged(TablePart part, int index) {
    if (phones_.empty() && part != TablePart::Seat) {
        // Kept up to date, so a phone that joins later is told the odds as they are.
        if (part == TablePart::Disk || part == TablePart::FirstFlip) oddsSent_ = currentOdds();
        return;
    }
    switch (part) {
        case TablePart::Disk:
            sendAll(messageText({{kType, QStringLiteral("disk")},
                                 {QStringLiteral("position"), index},
                                 {QStringLiteral("disk"), diskJson(table_.disk(index))}}));
            sendOddsIfChanged();
            break;
        case TablePart::Seat:
            // A seat no longer named has nobody to hold it.
            if (index >= 1 && !takeable(index) && seatHeld(index)) {
                release(index, true);
                if (!inviting_) sendAwayUnseated();
                return;
            }
            sendAll(seatText(index));
            break;
        case TablePart::Status:
            sendAll(messageText({{kType, QStringLiteral("status")},
                                 {QStringLiteral("status"), statusJson(table_.status())}}));
            break;
        case TablePart::ComputerPlays:
            sendAll(messageText({{kType, QStringLiteral("computerPlays")},
                                 {QStringLiteral("plays"), table_.computerPlays()}}));
            break;
        case TablePart::FirstFlip:
            sendAll(messageText({{kType, QStringLiteral("firstFlip")},
                                 {QStringLiteral("first"), table_.firstFlip()}}));
            sendOddsIfChanged();
            break;
    }
}

QString PhoneServer::seatText(int seat) const {
    return messageText({{kType, QStringLiteral("seat")},
                        {QStringLiteral("seat"), seat},
                        {QStringLiteral("state"), seatJson(table_.seat(seat), seatHeld(seat))}});
}

QString PhoneServer::welcomeText() const {
    QJsonArray disks;
    for (int position = 1; position <= Table::kPositions; ++position)
        disks.append(diskJson(table_.disk(position)));
    QJsonArray seats;
    for (int seat = 0; seat < Table::kSeats; ++seat)
        seats.append(seatJson(table_.seat(seat), seatHeld(seat)));
    return messageText({{kType, QStringLiteral("welcome")},
                        {QStringLiteral("version"), kProtocolVersion},
                        {QStringLiteral("disks"), disks},
                        {QStringLiteral("seats"), seats},
                        {QStringLiteral("status"), statusJson(table_.status())},
                        {QStringLiteral("computerPlays"), table_.computerPlays()},
                        {QStringLiteral("firstFlip"), table_.firstFlip()},
                        {QStringLiteral("odds"), oddsJson(oddsSent_)}});
}

void PhoneServer::send(Phone* phone, const QString& text) {
    // A phone not let in yet is told nothing of the game.
    if (!phone->dropped && phone->admitted) phone->socket->sendTextMessage(text);
}

void PhoneServer::sendAll(const QString& text) {
    for (auto& phone : phones_) send(phone.get(), text);
}

}  // namespace tovlets::net
