// SPDX-License-Identifier: GPL-3.0-or-later
// The phones at the table as the window sees them. The server and all it
// needs (Qt Network, Qt WebSockets, Qt HTTP Server, libqrencode) live in a
// module of their own, tovlets_phones, which the program loads at the first
// invitation: a desktop where nobody is invited never loads them. This
// interface is all the window and the module share. The module is a Qt
// plugin whose interface id names the protocol's version and the program's,
// so that a module of another version (a package upgraded while the program
// runs) is refused before any of its code runs. It links none of the rules:
// it reads the table and asks the program's rules (TableRules). Its calls
// are virtual, so that no symbol of the program need be exported to it.
#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QUrl>
#include <QtPlugin>
#include <functional>

#include "game/platform.h"
#include "game/table.h"
#include "net/tablerules.h"

#ifndef TOVLETS_PROGRAM_VERSION
#error "TOVLETS_PROGRAM_VERSION must be defined by the build"
#endif
// The protocol's version, as protocol.h's kProtocolVersion (checked there).
#define TOVLETS_PHONES_PROTOCOL "5"
#define TOVLETS_PHONES_IID_OF(version) \
    "org.tovlets.Phones/protocol-" TOVLETS_PHONES_PROTOCOL "/program-" version
// The one interface id this program loads.
#define TOVLETS_PHONES_IID TOVLETS_PHONES_IID_OF(TOVLETS_PROGRAM_VERSION)

namespace tovlets::net {

// An address of this machine a phone may reach it by, and the network
// interface it is on (eth0, wlp2s0), for the player to tell them apart.
struct LocalAddress {
    QString address;
    QString interfaceName;
};

class Phones {
public:
    virtual ~Phones() = default;

    // What follows every change of the table, to be added to its observers.
    virtual TableObserver& tableObserver() = 0;

    // This machine's addresses on its local networks, the likeliest for a
    // phone to reach first.
    virtual QList<LocalAddress> addresses() const = 0;
    // Opens the table to phones at address (the first of addresses() when
    // empty) with a new token, the page on port and the phones' socket on
    // the next one (any two free ports for 0); false, with errorString(),
    // when it cannot, and portInUse() the port another program holds.
    // Listening already, it starts again there.
    virtual bool start(const QString& address, quint16 port) = 0;
    virtual quint16 portInUse() const = 0;
    // Tells the phones the table is closed, closes every connection; every
    // seat is free again.
    virtual void stop() = 0;
    virtual bool listening() const = 0;
    // Closing the invitation keeps the table to the phones holding seats and
    // lets no new one in; with no seat held, the server stops. Opening it
    // again, while listening, lets new phones in at the same address.
    virtual void closeInvitation() = 0;
    virtual void openInvitation() = 0;
    // The phones show the odds of the disks when the desktop does.
    virtual void setShowOdds(bool show) = 0;
    virtual QString errorString() const = 0;
    // http://<address>:<port>/<token>/, and the phones' socket with the one
    // origin it takes.
    virtual QUrl invitation() const = 0;
    virtual QUrl socketAddress() const = 0;
    virtual QString pageOrigin() const = 0;
    // The invitation as a QR code, one pixel a module, with its quiet zone.
    virtual QImage qrCode(const QString& text) const = 0;

    // Seats 1..5.
    virtual bool seatHeld(int seat) const = 0;
    virtual bool seatConnected(int seat) const = 0;
    // Freeing a seat sends its phone away and closes the seat to phones
    // until it is opened again; every seat starts open.
    virtual void freeSeat(int seat) = 0;
    virtual bool seatOpen(int seat) const = 0;
    virtual void setSeatOpen(int seat, bool open) = 0;

    // The desktop takes input now (no modal box or dialog over the table).
    virtual void setDesktopTakesInput(std::function<bool()> takesInput) = 0;
    // Told whenever a seat is taken, freed, or its phone comes or goes, and
    // when the server stops by itself (the invitation closed, no seat held).
    virtual void setSeatsChanged(std::function<void()> changed) = 0;
    // The rules wait on a box: the phones show it; confirmed is called when
    // the phone it concerns presses its OK. Closed on either side.
    virtual void messageShown(const Message& message, std::function<void()> confirmed) = 0;
    virtual void messageClosed() = 0;
};

// The module's root object: it makes the phones over the program's table and
// rules, and is loaded once, at the first invitation.
class PhonesModule {
public:
    virtual ~PhonesModule() = default;
    virtual Phones* makePhones(const Table& table, TableRules& rules) = 0;
};

}  // namespace tovlets::net

Q_DECLARE_INTERFACE(tovlets::net::PhonesModule, TOVLETS_PHONES_IID)
