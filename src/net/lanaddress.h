// SPDX-License-Identifier: GPL-3.0-or-later
// Where an invitation listens: this machine's address on its local network,
// the one a phone on the same Wi-Fi reaches it by.
#pragma once

#include <QHostAddress>

namespace tovlets::net {

// The first IPv4 address of an interface that is up and not the loopback,
// a private one (10/8, 172.16/12, 192.168/16) before any other; the loopback
// on a machine without one. TOVLETS_INVITE_ADDRESS may name another address
// of this machine (the tests keep to the loopback with it); any other value
// is not used.
QHostAddress invitationAddress();

}  // namespace tovlets::net
