// SPDX-License-Identifier: GPL-3.0-or-later
// Phones at the table: the small server an invitation starts. It serves the
// page from the program's resources, lets in by WebSocket only who holds the
// invitation's token while the invitation is open, and after it is closed
// only the phones holding a seat's key; it stops listening once the
// invitation is closed and no seat is held. It tells every phone the table
// and each change of it (with the odds of the disks when the desktop shows
// them, and what each phone may play), and asks the rules for the flips of
// the phone holding the seat whose hand it is, through the same door as a
// click. The desktop stays where the game runs; the server reads the table
// and holds no copy of it, nor of the rules.
//
// It orchestrates four pieces: the listener (ports, addresses, the token),
// the guarded connections, the seats and their keys, and the protocol's
// messages (protocol.h).
#pragma once

#include <QElapsedTimer>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QUrl>
#include <array>
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "game/odds.h"
#include "game/platform.h"
#include "game/table.h"
#include "net/phoneconnections.h"
#include "net/phonelimits.h"
#include "net/phonelistener.h"
#include "net/protocol.h"
#include "net/seatkeys.h"
#include "net/tablerules.h"

namespace tovlets::net {

struct Request;

class PhoneServer : public QObject, public TableObserver {
    Q_OBJECT

public:
    using Limits = PhoneLimits;

    PhoneServer(const Table& table, TableRules& rules, QObject* parent = nullptr);
    PhoneServer(const Table& table, TableRules& rules, Limits limits, QObject* parent = nullptr);
    ~PhoneServer() override;

    // Listens on address with a new token and opens the invitation; false,
    // with errorString(), when it cannot. Listening already, it starts again
    // with a new token. The page is served on port and the phones' socket on
    // the next one, so that a firewall can let both in; 0 takes any two free
    // ports.
    bool start(const QHostAddress& address, quint16 port = 0);
    // While the invitation is open, anyone with its token joins; once it is
    // closed, only a phone that rejoins with a seat's key, and a phone that
    // holds no seat is sent away. With no seat held, closing it stops the
    // server (from the loop, should a phone's message have caused it).
    void closeInvitation();
    // Opens it again to new phones at the same address, while listening.
    void openInvitation();
    bool invitationOpen() const { return listening() && inviting_; }
    // Tells the phones the table is closed, closes every connection and stops
    // listening; every seat is free again.
    void stop();
    bool listening() const { return listener_.listening(); }
    QString errorString() const { return listener_.errorString(); }
    // After a start that failed: the port another program holds, else 0.
    quint16 portInUse() const { return listener_.portInUse(); }

    // The invitation: http://<address>:<port>/<token>/. Empty when not listening.
    QUrl invitation() const { return listener_.invitation(); }
    // The phones' socket (ws://<address>:<port>/<token>) and the page's own
    // origin, the one Origin a phone's socket may come from.
    QUrl socketAddress() const { return listener_.socketAddress(); }
    QString pageOrigin() const { return listener_.pageOrigin(); }

    // The desktop takes input now (no modal box or dialog is open over the
    // table); phones' flips are refused when it does not. By default, always.
    void setDesktopTakesInput(std::function<bool()> takesInput) {
        desktopTakesInput_ = std::move(takesInput);
    }

    // Whether the phones are told the odds of the disks, as the desktop
    // shows them (Show Odds). Off by default.
    void setShowOdds(bool show);

    // Seats 1..5. A seat stays held while its phone is away, for it to rejoin.
    bool seatHeld(int seat) const { return seats_.held(seat); }
    bool seatConnected(int seat) const { return seats_.connected(seat); }
    // Sends the seat's phone away and closes the seat to phones until it is
    // opened again; a seat whose phone merely dropped stays held instead.
    void freeSeat(int seat);
    // Whether a phone may take the seat; every seat starts open.
    bool seatOpen(int seat) const;
    void setSeatOpen(int seat, bool open);
    int phoneCount() const { return connections_.count(); }

    // The rules wait on a box: every phone shows it, and the phone of the
    // seat it concerns may confirm it (any seated phone for the computer's
    // hand and for the game over). Closed on the desktop or by a phone.
    void messageShown(const Message& message);
    void messageClosed();

    void tableChanged(TablePart part, int index) override;

signals:
    // A seat was taken or freed, its phone came or went, or the server
    // stopped by itself.
    void seatsChanged();
    // A phone confirmed the open box: close it as its OK would.
    void messageConfirmed();
    // The flip a phone asked for is about to enter the rules.
    void flipRequested(int seat, int position);

private:
    void join(QWebSocket* socket);
    // Lets in a phone: the table, what it may play, and the box if one is open.
    void admit(PhoneConnection* phone);
    // While the invitation is closed, a phone's first message must take back
    // a held seat with its key; true when it let the phone in.
    bool admitByKey(PhoneConnection* phone, const Request* request);
    // A phone with no seat while the invitation is closed: told the table is
    // closed and closed; and the whole server once no seat is held.
    void sendAwayUnseated();
    void stopIfNobodyHolds();
    void received(PhoneConnection* phone, const QString& text);
    void dropped(PhoneConnection* phone);
    void take(PhoneConnection* phone, int seat);
    void rejoin(PhoneConnection* phone, int seat, const QByteArray& key);
    void leave(PhoneConnection* phone);
    void flip(PhoneConnection* phone, int position);
    void confirm(PhoneConnection* phone);
    // A human seat with a name typed for it, on the table.
    bool takeable(int seat) const;
    // Its seat's hand, and no box open: what the phone is told.
    bool handIsPhones(const PhoneConnection* phone) const;
    // And the desktop takes input: a flip enters the rules.
    bool mayFlip(const PhoneConnection* phone) const;
    bool mayConfirm(const PhoneConnection* phone) const;
    void sendSeated(PhoneConnection* phone);
    // Keeps the name the seats' listeners were told for seat; true when it
    // differs from the one before (a held seat renamed at the desktop).
    bool listNameOf(int seat);
    void release(int seat, Released why);
    // Whether one more tap of the seat is let through now (seat 0: the
    // watchers, all together).
    bool tapAllowed(int seat);
    void tellSeat(int seat);
    void sendMessageState(PhoneConnection* phone);
    // What each phone may play, to those for which it changed. Told before
    // the change that takes something away, after the one that grants it,
    // so that a page never shows a tap it may not make.
    enum class Plays { Withdrawn, All };
    void sendPlays(Plays which = Plays::All);
    void sendPlay(PhoneConnection* phone, const ShownHand& hand, Plays which = Plays::All);
    HandOdds currentOdds() const;
    void sendOddsIfChanged();

    const Table& table_;
    TableRules& rules_;
    Limits limits_;
    PhoneListener listener_;
    PhoneConnections connections_;
    SeatKeys seats_;
    std::optional<Message> message_;
    bool inviting_ = false;
    bool showOdds_ = false;
    HandOdds oddsSent_;
    std::array<std::string, Table::kSeats> namesListed_;
    std::function<bool()> desktopTakesInput_;
    std::array<bool, Table::kSeats> open_{};  // a phone may take it
    QElapsedTimer tapClock_;
    std::array<std::deque<qint64>, Table::kSeats> taps_;  // each seat's taps of the last second
};

}  // namespace tovlets::net
