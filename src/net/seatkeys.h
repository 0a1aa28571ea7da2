// SPDX-License-Identifier: GPL-3.0-or-later
// The seats the phones hold and their keys. A seat is held by its key from
// the moment a phone takes it until it is given up, freed or no longer
// named; while its phone is away it stays held, for the phone to rejoin with
// the key. A phone holds one seat at most, and PhoneConnection::seat always names the
// seat that holds it.
#pragma once

#include <QByteArray>
#include <array>

#include "game/table.h"

namespace tovlets::net {

struct PhoneConnection;

class SeatKeys {
public:
    // Seats 1..5; anything else is held by nobody.
    bool held(int seat) const;
    bool connected(int seat) const;
    bool anyHeld() const;
    std::array<bool, Table::kSeats> heldSeats() const;
    PhoneConnection* phone(int seat) const;
    QByteArray key(int seat) const;
    // Whether key is the held seat's own, compared in constant time.
    bool opens(int seat, const QByteArray& key) const;

    // The seat to phone with a new key; the phone's former seat is freed.
    void give(int seat, PhoneConnection& phone);
    // The held seat to phone, by its key: the phone that held it before
    // (now holding nothing), or null.
    PhoneConnection* rejoin(int seat, PhoneConnection& phone);
    // Freed: its key opens nothing any more. The phone that held it (now
    // holding nothing), or null.
    PhoneConnection* free(int seat);
    // The phone is gone; its seat waits for the key.
    void away(PhoneConnection& phone);
    void clear() { holds_ = {}; }

private:
    struct Hold {
        QByteArray key;
        PhoneConnection* phone = nullptr;
    };
    static bool valid(int seat) { return seat >= 1 && seat < Table::kSeats; }
    Hold& hold(int seat) { return holds_.at(static_cast<std::size_t>(seat)); }
    const Hold& hold(int seat) const { return holds_.at(static_cast<std::size_t>(seat)); }

    std::array<Hold, Table::kSeats> holds_{};
};

}  // namespace tovlets::net
