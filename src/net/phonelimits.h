// SPDX-License-Identifier: GPL-3.0-or-later
// What one connection of the phones' server may cost. The defaults are the
// program's; the tests lower them.
#pragma once

#include <QtGlobal>

namespace tovlets::net {

struct PhoneLimits {
    int connections = 16;        // phones' sockets at once, and as many for the page
    qint64 messageBytes = 1024;  // one message of a phone
    int messagesPerSecond = 20;  // more closes the connection
    int idleMs = 60000;          // a phone pings every 20 s
    int handshakeMs = 5000;      // to say what it wants, on either port
    qint64 pageRequestBytes = 16384;
    // Counted on the socket as they arrive, every frame (pings too): what a
    // phone sends is a few small messages a second.
    qint64 bytesPerSecond = 32768;
    // Not sent yet to a client that does not read (Qt answers its pings on
    // its own): past it the connection is cut.
    qint64 unsentBytes = 262144;
    int tapsPerSecond = 5;  // of one seat; more are dropped
};

}  // namespace tovlets::net
