// SPDX-License-Identifier: GPL-3.0-or-later
// What the invitation window shows of the phones and asks of them. The
// session answers it, so that the window knows nothing of the network.
#pragma once

#include <QImage>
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

class InvitedPhones {
public:
    virtual ~InvitedPhones() = default;

    // Why the last invitation could not load the phones, with the module's
    // file and, when unloadable, the loader's own words.
    virtual PhonesRefusal refusal() const = 0;
    virtual QString moduleFile() const = 0;
    virtual QString loadError() const = 0;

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
