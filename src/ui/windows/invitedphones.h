// SPDX-License-Identifier: GPL-3.0-or-later
// What the invitation window shows of the phones and asks of them. The
// session answers it, so that the window knows nothing of the network.
#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QUrl>

namespace tovlets::ui {

// Why the table cannot be opened to phones.
enum class PhonesRefusal {
    None,
    Missing,       // the phones' module is not where the program looks for it
    OtherVersion,  // it belongs to another version of the program
    Unloadable,    // it cannot be loaded: damaged, or a library it needs is missing
};

// An address of this machine a phone may reach it by, and the network
// interface it is on (eth0, wlp2s0), for the player to tell them apart.
struct OfferedAddress {
    QString address;
    QString interfaceName;
};

class InvitedPhones {
public:
    virtual ~InvitedPhones() = default;

    // Why the last invitation could not load the phones, with the module's
    // file and, when unloadable, the loader's own words.
    virtual PhonesRefusal refusal() const = 0;
    virtual QString moduleFile() const = 0;
    virtual QString loadError() const = 0;

    // This machine's addresses on its local networks, the likeliest for a
    // phone to reach first; none while the phones are not loaded.
    virtual QList<OfferedAddress> addresses() const = 0;
    // Listens at address (the likeliest when empty) with a new token, the
    // page on port and the phones' socket on the next one (any two free
    // ports for 0); false, with errorString() and portInUse() (the port
    // another program holds, or 0), when it cannot or the phones are not
    // loaded. Phones seated are told the table closed.
    virtual bool start(const QString& address, quint16 port) = 0;
    virtual bool listening() const = 0;
    virtual quint16 portInUse() const = 0;
    virtual QString errorString() const = 0;
    // http://<address>:<port>/<token>/; empty while nothing listens.
    virtual QUrl invitation() const = 0;
    // text as a QR code, one pixel a module, with its quiet zone; null
    // while the phones are not loaded.
    virtual QImage qrCode(const QString& text) const = 0;
    // Seats 1..5.
    virtual bool seatHeld(int seat) const = 0;
    virtual bool seatConnected(int seat) const = 0;
    // Freeing a seat sends its phone away and closes the seat to phones
    // until it is opened to them again.
    virtual void freeSeat(int seat) = 0;
    virtual bool seatOpen(int seat) const = 0;
    virtual void setSeatOpen(int seat, bool open) = 0;
};

}  // namespace tovlets::ui
