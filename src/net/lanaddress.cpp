// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/lanaddress.h"

#include <QNetworkInterface>

namespace tovlets::net {

namespace {

bool isPrivate(const QHostAddress& address) {
    // The /12 block runs from 172.16 to 172.31, so 172.32 is already outside it.
    return address.isInSubnet(QHostAddress(QStringLiteral("10.0.0.0")), 8) ||
           address.isInSubnet(QHostAddress(QStringLiteral("172.16.0.0")), 12) ||
           address.isInSubnet(QHostAddress(QStringLiteral("192.168.0.0")), 16);
}

}  // namespace

QHostAddress invitationAddress() {
    const QList<QHostAddress> own = QNetworkInterface::allAddresses();
    const QHostAddress wanted(qEnvironmentVariable("TOVLETS_INVITE_ADDRESS"));
    if (!wanted.isNull() && (wanted.isLoopback() || own.contains(wanted))) return wanted;

    QHostAddress other;
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
        const auto flags = interface.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp) ||
            !flags.testFlag(QNetworkInterface::IsRunning) ||
            flags.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry& entry : interface.addressEntries()) {
            const QHostAddress address = entry.ip();
            if (address.protocol() != QAbstractSocket::IPv4Protocol || address.isLoopback() ||
                address.isLinkLocal())
                continue;
            // A private address ends the search; any other is only remembered, the first one
            // found. So a public address on the first interface still loses to a 192.168 one on
            // the second.
            if (isPrivate(address)) return address;
            if (other.isNull()) other = address;
        }
    }
    return other.isNull() ? QHostAddress(QHostAddress::LocalHost) : other;
}

}  // namespace tovlets::net
