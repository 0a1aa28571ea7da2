// SPDX-License-Identifier: GPL-3.0-or-later
// Where an invitation listens: this machine's addresses on its local
// network, the likeliest for a phone on the same Wi-Fi to reach first.
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QString>
#include <QStringList>

namespace tovlets::net {

// What the ranking needs to know of one network interface.
struct InterfaceDescription {
    QString name;  // eth0, wlp2s0, docker0, tun0
    bool upAndRunning = false;
    bool loopback = false;
    // A network card of its own (the kernel gives it a device), not a
    // bridge, a tunnel or a container's end of a pair.
    bool hardware = false;
    // A link to one other end only, as VPN tunnels (tun, WireGuard, PPP) are.
    bool pointToPoint = false;
    QList<QHostAddress> addresses;
};

// An address a phone may reach this machine by, with the interface it is on.
struct LanAddress {
    QHostAddress address;
    QString interfaceName;
    bool operator==(const LanAddress&) const = default;
};

// The interfaces that carry IPv4's default route, the lowest metric first,
// from the text of /proc/net/route; none when it holds none.
QStringList defaultRouteInterfaces(const QByteArray& routeTable);

// The IPv4 addresses of the interfaces that are up, best first: the
// interface of the default route (unless it is a tunnel, whose address no
// phone on the Wi-Fi reaches), then private addresses (10/8, 172.16/12,
// 192.168/16) of network cards, then other interfaces' private addresses,
// other addresses, and last those of tunnels (a phone on the same VPN may
// still use one). Never a container's or a virtual machine's bridge
// (docker*, br-*, veth*, virbr*, lxcbr*, podman*, cni*), the loopback or a
// link-local address (169.254/16). Within each rank, default routes by their
// metric, then interfaces and addresses in their order.
QList<LanAddress> rankAddresses(const QList<InterfaceDescription>& interfaces,
                                const QStringList& defaultRoutes);

// This machine's addresses so ranked, from its interfaces and its routing
// table; the loopback alone on a machine with none. TOVLETS_INVITE_ADDRESS
// may name, separated by commas, addresses of this machine (or of the
// loopback) to offer instead, in that order (the tests keep to the loopback
// with it); a value none of which is such an address is not used.
QList<LanAddress> invitationAddresses();

}  // namespace tovlets::net
