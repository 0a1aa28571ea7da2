// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/phoneserver.h"

#include <QTimer>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <QWebSocket>
#include <algorithm>
#include <vector>

#include "net/protocol.h"

namespace tovlets::net {

PhoneServer::PhoneServer(const Table& table, TableRules& rules, QObject* parent)
    : PhoneServer(table, rules, Limits{}, parent) {}

PhoneServer::PhoneServer(const Table& table, TableRules& rules, Limits limits, QObject* parent)
    : QObject(parent),
      table_(table),
      rules_(rules),
      limits_(limits),
      listener_(limits),
      connections_(limits) {
    open_.fill(true);
    open_.at(0) = false;  // the computer's seat is nobody's to take
    tapClock_.start();
    // A seated phone's connection keeps its place however many come.
    listener_.setKept([this](const QTcpSocket& socket) {
        for (int seat = 1; seat < Table::kSeats; ++seat) {
            const PhoneConnection* phone = seats_.phone(seat);
            if (phone != nullptr && !phone->dropped &&
                phone->socket->peerPort() == socket.peerPort() &&
                phone->socket->peerAddress() == socket.peerAddress())
                return true;
        }
        return false;
    });
    listener_.setWatchSocket([this](QTcpSocket& socket) { connections_.watch(socket); });
    connect(&listener_, &PhoneListener::phoneArrived, this, &PhoneServer::join);
    connect(&connections_, &PhoneConnections::received, this, &PhoneServer::received);
    connect(&connections_, &PhoneConnections::dropped, this, &PhoneServer::dropped);
}

PhoneServer::~PhoneServer() {
    // Takes the sockets and listeners down in the order stop() keeps, rather than leaving it to
    // the order of the members.
    stop();
}

// ---------------------------------------------------------------- the invitation

bool PhoneServer::start(const QHostAddress& address, quint16 port) {
    stop();
    inviting_ = true;
    oddsSent_ = currentOdds();
    if (listener_.start(address, port)) return true;
    stop();
    return false;
}

void PhoneServer::stop() {
    connections_.closeAll(closingText(Closing::Stopped));
    const bool anyHeld = seats_.anyHeld();
    seats_.clear();
    message_.reset();
    inviting_ = false;
    oddsSent_ = {};
    listener_.stop();
#ifdef __GLIBC__
    // What a flood's connections held goes back to the system now, not at
    // the allocator's leisure: the program is the desktop's again.
    malloc_trim(0);
#endif
    if (anyHeld) emit seatsChanged();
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
    std::vector<PhoneConnection*> waiting;
    for (const auto& phone : connections_.phones())
        if (!phone->admitted && !phone->dropped) waiting.push_back(phone.get());
    for (PhoneConnection* phone : waiting) admit(phone);
}

void PhoneServer::sendAwayUnseated() {
    // A copy: a drop takes the phone out of the list.
    std::vector<PhoneConnection*> unseated;
    for (const auto& phone : connections_.phones())
        if (phone->admitted && phone->seat == 0 && !phone->dropped) unseated.push_back(phone.get());
    for (PhoneConnection* phone : unseated) {
        connections_.send(phone, closingText(Closing::Closed));
        connections_.drop(phone, QWebSocketProtocol::CloseCodeGoingAway);
    }
    // This may run inside a phone's own message (its leave): the server
    // goes from the loop.
    if (!seats_.anyHeld()) QTimer::singleShot(0, this, &PhoneServer::stopIfNobodyHolds);
}

void PhoneServer::stopIfNobodyHolds() {
    if (inviting_ || !listening() || seats_.anyHeld()) return;
    stop();
    // Told as a change of the seats: the desktop has nothing to stop now.
    emit seatsChanged();
}

// ---------------------------------------------------------------- the phones

void PhoneServer::join(QWebSocket* socket) {
    PhoneConnection* phone = connections_.add(socket, false);
    // With the invitation closed, a phone has its handshake's time to show
    // its seat's key.
    if (inviting_) admit(phone);
}

void PhoneServer::admit(PhoneConnection* phone) {
    connections_.admit(phone);
    connections_.send(phone, welcomeText(table_, seats_.heldSeats(), open_, oddsSent_));
    sendPlay(phone, rules_.shownHand());
    sendMessageState(phone);
}

bool PhoneServer::admitByKey(PhoneConnection* phone, const Request* request) {
    const bool holdsKey = request != nullptr && request->kind == Request::Kind::Rejoin &&
                          seats_.opens(request->seat, request->key);
    if (!holdsKey) {
        // Refused as a wrong token is: a policy close, nothing said.
        connections_.drop(phone, QWebSocketProtocol::CloseCodePolicyViolated);
        return false;
    }
    admit(phone);
    return true;
}

void PhoneServer::received(PhoneConnection* phone, const QString& text) {
    const std::optional<Request> request = readRequest(text);
    if (!phone->admitted && !admitByKey(phone, request ? &*request : nullptr)) return;
    if (!request) {
        connections_.drop(phone, QWebSocketProtocol::CloseCodeProtocolError);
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
            connections_.send(phone, pongText());
            break;
    }
}

void PhoneServer::dropped(PhoneConnection* phone) {
    // Its seat stays held for the phone to rejoin with the seat's key.
    seats_.away(*phone);
    emit seatsChanged();
}

// ---------------------------------------------------------------- the seats

bool PhoneServer::takeable(int seat) const {
    const Seat& s = table_.seat(seat);
    // Both name tests are needed, as setSeatName() marks a seat named even when the text is empty.
    return s.named && !s.name.empty() && s.shown;
}

void PhoneServer::take(PhoneConnection* phone, int seat) {
    if (seats_.phone(seat) == phone) {
        sendSeated(phone);
        return;
    }
    // Once the invitation is closed, the seats stay with the phones that hold them.
    if (!inviting_ || !takeable(seat) || seats_.held(seat) || !seatOpen(seat)) {
        connections_.send(phone, refusedText(Refused::Take));
        return;
    }
    const int former = phone->seat;
    seats_.give(seat, *phone);
    if (former != 0) tellSeat(former);
    sendSeated(phone);
    tellSeat(seat);
    emit seatsChanged();
}

void PhoneServer::rejoin(PhoneConnection* phone, int seat, const QByteArray& key) {
    if (!seats_.opens(seat, key)) {
        connections_.send(phone, refusedText(Refused::Rejoin));
        return;
    }
    if (seats_.phone(seat) == phone) {
        sendSeated(phone);
        return;
    }
    const int former = phone->seat;
    // The same key from a new connection: the old one is the same phone
    // before it dropped, or lost the seat to it.
    PhoneConnection* loser = seats_.rejoin(seat, *phone);
    if (former != 0) tellSeat(former);
    if (loser != nullptr) {
        sendPlay(loser, rules_.shownHand());
        connections_.send(loser, releasedText(Released::Rejoined));
    }
    sendSeated(phone);
    tellSeat(seat);
    emit seatsChanged();
    if (!inviting_) sendAwayUnseated();  // the connection that lost the seat
}

void PhoneServer::leave(PhoneConnection* phone) {
    if (phone->seat == 0) {
        // It holds nothing: told so, as a phone that gave its seat up is.
        connections_.send(phone, releasedText(Released::Left));
        return;
    }
    release(phone->seat, Released::Left);
    if (!inviting_) sendAwayUnseated();
}

void PhoneServer::freeSeat(int seat) {
    if (!seats_.held(seat)) return;
    // The guest sent away must not take it straight back: closed to every
    // phone until the desktop opens it again.
    open_.at(static_cast<std::size_t>(seat)) = false;
    release(seat, Released::SentAway);
    if (!inviting_) sendAwayUnseated();
}

bool PhoneServer::seatOpen(int seat) const {
    return seat >= 1 && seat < Table::kSeats && open_.at(static_cast<std::size_t>(seat));
}

void PhoneServer::setSeatOpen(int seat, bool open) {
    if (seat < 1 || seat >= Table::kSeats || seatOpen(seat) == open) return;
    open_.at(static_cast<std::size_t>(seat)) = open;
    tellSeat(seat);
    emit seatsChanged();
}

void PhoneServer::release(int seat, Released why) {
    PhoneConnection* phone = seats_.free(seat);
    if (phone != nullptr) {
        sendPlay(phone, rules_.shownHand());
        connections_.send(phone, releasedText(why));
    }
    tellSeat(seat);
    emit seatsChanged();
}

bool PhoneServer::listNameOf(int seat) {
    std::string& listed = namesListed_.at(static_cast<std::size_t>(seat));
    if (listed == table_.seat(seat).name) return false;
    listed = table_.seat(seat).name;
    return true;
}

void PhoneServer::sendSeated(PhoneConnection* phone) {
    (void)listNameOf(phone->seat);
    connections_.send(phone, seatedText(phone->seat, seats_.key(phone->seat)));
    // What it may play and confirm has changed with its seat.
    sendPlay(phone, rules_.shownHand());
    sendMessageState(phone);
}

void PhoneServer::tellSeat(int seat) {
    connections_.sendAll(seatText(seat, table_.seat(seat), seats_.held(seat), seatOpen(seat)));
}

// ---------------------------------------------------------------- flips and boxes

bool PhoneServer::handIsPhones(const PhoneConnection* phone) const {
    return phone->seat != 0 && phone->seat == rules_.seatToPlay() && !message_;
}

bool PhoneServer::mayFlip(const PhoneConnection* phone) const {
    return handIsPhones(phone) && (!desktopTakesInput_ || desktopTakesInput_());
}

bool PhoneServer::tapAllowed(int seat) {
    // A person taps a few times a second at most; what comes faster is
    // dropped, neither answered nor kept for later, so that a phone cannot
    // keep the desktop busy with flips the rules refuse one by one.
    auto& taps = taps_.at(static_cast<std::size_t>(seat));
    const qint64 now = tapClock_.elapsed();
    while (!taps.empty() && now - taps.front() >= 1000) taps.pop_front();
    if (static_cast<int>(taps.size()) >= limits_.tapsPerSecond) return false;
    taps.push_back(now);
    return true;
}

void PhoneServer::flip(PhoneConnection* phone, int position) {
    if (!tapAllowed(phone->seat)) return;
    if (!mayFlip(phone)) {
        connections_.send(phone, refusedText(Refused::Flip));
        return;
    }
    // From the loop, as a click comes: the rules may pump and open a box
    // there, and this phone's next message (its OK) must find its socket
    // free to read.
    const int seat = phone->seat;
    QTimer::singleShot(0, this, [this, seat, position] {
        const PhoneConnection* holder = seats_.phone(seat);
        if (holder == nullptr || !mayFlip(holder)) return;
        emit flipRequested(seat, position);
        rules_.flip(position);
    });
}

void PhoneServer::sendPlays(Plays which) {
    const ShownHand hand = rules_.shownHand();
    for (const auto& phone : connections_.phones()) sendPlay(phone.get(), hand, which);
}

namespace {

// Whether now grants nothing that before did not: no tap, no disk.
bool withdraws(const Play& now, const Play& before) {
    if (now.mayFlip && !before.mayFlip) return false;
    for (std::size_t i = 0; i < now.flippable.size(); ++i)
        if (now.flippable.at(i) && !before.flippable.at(i)) return false;
    return true;
}

}  // namespace

void PhoneServer::sendPlay(PhoneConnection* phone, const ShownHand& hand, Plays which) {
    if (!phone->admitted || phone->dropped) return;
    // Between the hand's last flip and the next deal (or the game over) the
    // turn is still on the status line, but no disk is left to tap.
    const bool anyFlippable =
        std::find(hand.flippable.begin(), hand.flippable.end(), true) != hand.flippable.end();
    const Play play{handIsPhones(phone) && anyFlippable, hand.flippable};
    if (phone->playTold == play) return;
    if (which == Plays::Withdrawn && (!phone->playTold || !withdraws(play, *phone->playTold)))
        return;
    phone->playTold = play;
    connections_.send(phone, playText(play));
}

bool PhoneServer::mayConfirm(const PhoneConnection* phone) const {
    if (!message_ || phone->seat == 0) return false;
    if (message_->subject == Message::Subject::GameOver) return true;
    if (message_->subject != Message::Subject::HandOver) return false;
    return message_->seat == 0 || message_->seat == phone->seat;
}

void PhoneServer::confirm(PhoneConnection* phone) {
    if (!mayConfirm(phone)) {
        connections_.send(phone, refusedText(Refused::Confirm));
        return;
    }
    emit messageConfirmed();
}

void PhoneServer::messageShown(const Message& message) {
    if (message.subject != Message::Subject::HandOver &&
        message.subject != Message::Subject::GameOver)
        return;
    message_ = message;
    sendPlays();
    for (const auto& phone : connections_.phones()) sendMessageState(phone.get());
}

void PhoneServer::messageClosed() {
    if (!message_) return;
    message_.reset();
    connections_.sendAll(messageClosedText());
    sendPlays();
}

void PhoneServer::sendMessageState(PhoneConnection* phone) {
    if (message_) connections_.send(phone, messageText(*message_, mayConfirm(phone)));
}

// ---------------------------------------------------------------- the table

void PhoneServer::setShowOdds(bool show) {
    if (showOdds_ == show) return;
    showOdds_ = show;
    sendOddsIfChanged();
}

HandOdds PhoneServer::currentOdds() const {
    // Worked out from what the table shows, never from the hidden numbers.
    return showOdds_ ? rules_.odds() : HandOdds();
}

void PhoneServer::sendOddsIfChanged() {
    const HandOdds odds = currentOdds();
    if (odds == oddsSent_) return;
    oddsSent_ = odds;
    connections_.sendAll(oddsText(oddsSent_));
}

void PhoneServer::tableChanged(TablePart part, int index) {
    if (connections_.phones().empty() && part != TablePart::Seat) {
        // Kept up to date, so a phone that joins later is told the odds as they are.
        if (part == TablePart::Disk || part == TablePart::FirstFlip) oddsSent_ = currentOdds();
        return;
    }
    sendPlays(Plays::Withdrawn);
    switch (part) {
        case TablePart::Disk:
            connections_.sendAll(diskText(index, table_.disk(index)));
            sendOddsIfChanged();
            break;
        case TablePart::Seat:
            // A seat no longer named has nobody to hold it.
            if (index >= 1 && !takeable(index) && seats_.held(index)) {
                release(index, Released::Unnamed);
                if (!inviting_) sendAwayUnseated();
                return;
            }
            tellSeat(index);
            // A held seat renamed: the invitation window lists it by its name.
            if (index >= 1 && seats_.held(index) && listNameOf(index)) emit seatsChanged();
            break;
        case TablePart::Status:
            connections_.sendAll(statusText(table_.status()));
            break;
        case TablePart::ComputerPlays:
            connections_.sendAll(computerPlaysText(table_.computerPlays()));
            break;
        case TablePart::FirstFlip:
            connections_.sendAll(firstFlipText(table_.firstFlip()));
            sendOddsIfChanged();
            break;
    }
    sendPlays();
}

}  // namespace tovlets::net
