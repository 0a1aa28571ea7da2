// SPDX-License-Identifier: GPL-3.0-or-later
// Phones at the table: the small server an invitation starts. It serves the
// page from the program's resources, lets in by WebSocket only who holds the
// invitation's token while the invitation is open, and after it is closed
// only the phones holding a seat's key; it stops listening once the
// invitation is closed and no seat is held. It tells every phone the table
// and each change of it (with the odds of the disks when the desktop shows
// them), and
// asks the rules for the flips of the phone holding the seat whose hand it
// is, through the same door as a click. The desktop stays where the game
// runs; the server reads the table and holds no copy of it.
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWebSocket>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "game/game.h"
#include "game/odds.h"
#include "game/platform.h"
#include "game/table.h"

class QWebSocketServer;

namespace tovlets::net {

class GuardedServer;
class PageServer;
struct Request;

class PhoneServer : public QObject, public TableObserver {
    Q_OBJECT

public:
    // What one connection may cost. The defaults are the program's.
    struct Limits {
        int connections = 16;        // phones' sockets at once, and as many for the page
        qint64 messageBytes = 1024;  // one message of a phone
        int messagesPerSecond = 20;  // more closes the connection
        int idleMs = 60000;          // a phone pings every 20 s
        int handshakeMs = 5000;      // to say what it wants, on either port
        qint64 pageRequestBytes = 16384;
    };

    PhoneServer(const Table& table, Game& game, QObject* parent = nullptr);
    PhoneServer(const Table& table, Game& game, Limits limits, QObject* parent = nullptr);
    ~PhoneServer() override;

    // Listens on address with a new token and opens the invitation; false,
    // with errorString(), when it cannot. Listening already, it starts again
    // with a new token. The page is served on port and the phones' socket on
    // the next one, so that a firewall can let both in; 0 takes any two free
    // ports.
    bool start(const QHostAddress& address, quint16 port = 0);
    // After a start that failed: the port another program holds, else 0.
    quint16 portInUse() const { return portInUse_; }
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
    bool listening() const;
    QString errorString() const { return error_; }

    // The invitation: http://<address>:<port>/<token>/. Empty when not listening.
    QUrl invitation() const;
    // The phones' socket (ws://<address>:<port>/<token>) and the page's own
    // origin, the one Origin a phone's socket may come from.
    QUrl socketAddress() const;
    QString pageOrigin() const;

    // The desktop takes input now (no modal box or dialog is open over the
    // table); phones' flips are refused when it does not. By default, always.
    void setDesktopTakesInput(std::function<bool()> takesInput) {
        desktopTakesInput_ = std::move(takesInput);
    }

    // Whether the phones are told the odds of the disks, as the desktop
    // shows them (Show Odds). Off by default.
    void setShowOdds(bool show);

    // Seats 1..5. A seat stays held while its phone is away, for it to rejoin.
    bool seatHeld(int seat) const;
    bool seatConnected(int seat) const;
    void freeSeat(int seat);
    int phoneCount() const { return static_cast<int>(phones_.size()); }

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
    struct Phone;
    struct SeatHold {
        QByteArray key;
        Phone* phone = nullptr;
    };

    void acceptPhone();
    void join(QWebSocket* socket);
    // Lets in a phone: the table, and the box if one is open.
    void admit(Phone* phone);
    // While the invitation is closed, a phone's first message must take back
    // a held seat with its key; true when it let the phone in.
    bool admitByKey(Phone* phone, const Request* request);
    // A phone with no seat while the invitation is closed: told the table is
    // closed and closed; and the whole server once no seat is held.
    void sendAwayUnseated();
    void stopIfNobodyHolds();
    void received(Phone* phone, const QString& text);
    void drop(Phone* phone, int closeCode);
    void take(Phone* phone, int seat);
    void rejoin(Phone* phone, int seat, const QByteArray& key);
    void leave(Phone* phone);
    void flip(Phone* phone, int position);
    void confirm(Phone* phone);
    // A human seat with a name typed for it, on the table.
    bool takeable(int seat) const;
    bool mayFlip(const Phone* phone) const;
    bool mayConfirm(const Phone* phone) const;
    void sendSeated(Phone* phone);
    void release(int seat, bool tellPhone);
    void send(Phone* phone, const QString& text);
    void sendAll(const QString& text);
    void sendMessageState(Phone* phone);
    QString welcomeText() const;
    HandOdds currentOdds() const;
    QString oddsText() const;
    void sendOddsIfChanged();
    QString seatText(int seat) const;

    const Table& table_;
    Game& game_;
    Limits limits_;
    QString error_;
    quint16 portInUse_ = 0;
    QByteArray token_;
    QHostAddress address_;
    std::unique_ptr<PageServer> page_;
    std::unique_ptr<GuardedServer> sockets_;
    std::unique_ptr<QWebSocketServer> handshakes_;
    std::vector<std::unique_ptr<Phone>> phones_;
    std::vector<QPointer<QWebSocket>> closing_;  // closed, deleted from the loop
    std::array<SeatHold, Table::kSeats> seats_{};
    std::optional<Message> message_;
    bool inviting_ = false;
    bool showOdds_ = false;
    HandOdds oddsSent_;
    std::function<bool()> desktopTakesInput_;
};

}  // namespace tovlets::net
