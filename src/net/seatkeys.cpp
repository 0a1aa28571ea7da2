// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/seatkeys.h"

#include <algorithm>

#include "net/phoneconnections.h"
#include "net/tokens.h"

namespace tovlets::net {

// Records who holds a seat on two sides: the seat's Hold, with key and phone, and the seat number
// in the PhoneConnection. A key that is not empty makes the seat held; the pointer tells only
// whether its phone is there. The phones are not owned, so away must be called before a seated
// connection is destroyed.
bool SeatKeys::held(int seat) const {
    return valid(seat) && !hold(seat).key.isEmpty();
}

bool SeatKeys::connected(int seat) const {
    return held(seat) && hold(seat).phone != nullptr;
}

bool SeatKeys::anyHeld() const {
    return std::any_of(holds_.begin(), holds_.end(),
                       [](const Hold& h) { return !h.key.isEmpty(); });
}

std::array<bool, Table::kSeats> SeatKeys::heldSeats() const {
    std::array<bool, Table::kSeats> seats{};
    for (int seat = 0; seat < Table::kSeats; ++seat)
        seats.at(static_cast<std::size_t>(seat)) = held(seat);
    return seats;
}

PhoneConnection* SeatKeys::phone(int seat) const {
    return valid(seat) ? hold(seat).phone : nullptr;
}

QByteArray SeatKeys::key(int seat) const {
    return valid(seat) ? hold(seat).key : QByteArray();
}

bool SeatKeys::opens(int seat, const QByteArray& key) const {
    return held(seat) && sameToken(key, hold(seat).key);
}

void SeatKeys::give(int seat, PhoneConnection& phone) {
    if (phone.seat != 0) free(phone.seat);
    Hold& h = hold(seat);
    h.key = newToken();
    h.phone = &phone;
    phone.seat = seat;
}

// Does not check the key, so the caller must ask opens first.
PhoneConnection* SeatKeys::rejoin(int seat, PhoneConnection& phone) {
    if (phone.seat != 0) free(phone.seat);
    Hold& h = hold(seat);
    PhoneConnection* former = h.phone;
    if (former != nullptr) former->seat = 0;
    h.phone = &phone;
    phone.seat = seat;
    return former;
}

PhoneConnection* SeatKeys::free(int seat) {
    if (!valid(seat)) return nullptr;
    Hold& h = hold(seat);
    // Read before the hold is wiped, so the caller still learns which phone to tell.
    PhoneConnection* former = h.phone;
    if (former != nullptr) former->seat = 0;
    h = {};
    return former;
}

void SeatKeys::away(PhoneConnection& phone) {
    // The key stays: held remains true while connected turns false.
    if (valid(phone.seat)) hold(phone.seat).phone = nullptr;
    phone.seat = 0;
}

}  // namespace tovlets::net
