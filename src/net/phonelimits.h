// SPDX-License-Identifier: GPL-3.0-or-later
// What one connection of the phones' server may cost. The defaults are the
// program's; the tests lower them.
#pragma once

#include <QtGlobal>

namespace tovlets::net {

struct PhoneLimits {
    int connections = 16;         // with the token at once, on each port
    int strangers = 64;           // without the token yet, on each port
    int perAddress = 8;           // of those, from one address
    int requestMs = 3000;         // for a request to arrive whole, on either port
    int keepAliveMs = 2000;       // a page's connection between its requests
    qint64 messageBytes = 1024;   // one message of a phone
    int messagesPerSecond = 20;   // more closes the connection
    int idleMs = 60000;           // a phone pings every 20 s
    int handshakeMs = 5000;       // a phone's first message, the invitation closed
    qint64 requestBytes = 16384;  // a request's line and headers, on either port
    // Counted on the socket as they arrive, every frame (pings too): what a
    // phone sends is a few small messages a second.
    qint64 bytesPerSecond = 32768;
    // Not sent yet to a client that does not read (Qt answers its pings on
    // its own): past it the connection is cut.
    qint64 unsentBytes = 262144;
    int tapsPerSecond = 5;  // of one seat; more are dropped
};

}  // namespace tovlets::net
