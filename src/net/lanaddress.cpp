// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/lanaddress.h"

#include <QFile>
#include <QFileInfo>
#include <QNetworkInterface>
#include <algorithm>
#include <limits>
#include <utility>

namespace tovlets::net {

namespace {

// Finds the IPv4 addresses to offer in an invitation. invitationAddresses describes the system's
// interfaces and first tries the addresses named in the environment. Only when none of those fits
// does it read the kernel's routing table, which defaultRouteInterfaces turns into interface names
// for rankAddresses to order. Those two work on their arguments alone, so they can be run on
// made-up interfaces and tables.
bool isPrivate(const QHostAddress& address) {
    return address.isInSubnet(QHostAddress(QStringLiteral("10.0.0.0")), 8) ||
           address.isInSubnet(QHostAddress(QStringLiteral("172.16.0.0")), 12) ||
           address.isInSubnet(QHostAddress(QStringLiteral("192.168.0.0")), 16);
}

bool startsWithAny(const QString& name, std::initializer_list<const char*> prefixes) {
    return std::any_of(prefixes.begin(), prefixes.end(), [&name](const char* prefix) {
        return name.startsWith(QLatin1String(prefix));
    });
}

// The bridges containers and virtual machines make on the host: their
// addresses lead into the machine, never to a phone.
bool isContainerBridge(const QString& name) {
    // The hyphen in br- matters: br-1a2b is left out, while a bridge named br0 stays a candidate.
    return startsWithAny(name, {"docker", "br-", "veth", "virbr", "lxcbr", "podman", "cni"});
}

bool isTunnel(const InterfaceDescription& interface) {
    return interface.pointToPoint || startsWithAny(interface.name, {"tun", "tap", "wg", "ppp"});
}

}  // namespace

QStringList defaultRouteInterfaces(const QByteArray& routeTable) {
    // Iface Destination Gateway Flags RefCnt Use Metric Mask ..., in hex but
    // for the counts and the metric; the first line names the columns.
    constexpr unsigned kRouteUp = 0x1;
    std::vector<std::pair<qulonglong, QString>> routes;
    const QList<QByteArray> lines = routeTable.split('\n');
    // Starts at 1 to pass over the column names; an empty table splits into one empty line, so
    // nothing is read.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        // Padding and tabs shrink to single spaces, which keeps the field numbers below fixed.
        const QList<QByteArray> fields = lines.at(i).simplified().split(' ');
        if (fields.size() < 8) continue;
        bool flagsRead = false;
        bool metricRead = false;
        const unsigned flags = fields.at(3).toUInt(&flagsRead, 16);
        const qulonglong metric = fields.at(6).toULongLong(&metricRead, 10);
        if (!flagsRead || !metricRead || (flags & kRouteUp) == 0 || fields.at(1) != "00000000" ||
            fields.at(7) != "00000000")
            continue;
        routes.emplace_back(metric, QString::fromLatin1(fields.at(0)));
    }
    // Stable, so routes of equal metric keep the table's order.
    std::stable_sort(routes.begin(), routes.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList names;
    for (const auto& route : routes) {
        // An interface with two default routes keeps the place of its lower metric, as
        // rankAddresses uses the position in this list.
        if (!names.contains(route.second)) names << route.second;
    }
    return names;
}

QList<LanAddress> rankAddresses(const QList<InterfaceDescription>& interfaces,
                                const QStringList& defaultRoutes) {
    struct Ranked {
        int rank;
        // Position in defaultRoutes, not the metric itself.
        qsizetype route;
        LanAddress address;
    };
    std::vector<Ranked> ranked;
    for (const InterfaceDescription& interface : interfaces) {
        if (!interface.upAndRunning || interface.loopback || isContainerBridge(interface.name))
            continue;
        const qsizetype route = defaultRoutes.indexOf(interface.name);
        const bool tunnel = isTunnel(interface);
        for (const QHostAddress& address : interface.addresses) {
            if (address.protocol() != QAbstractSocket::IPv4Protocol || address.isLoopback() ||
                address.isLinkLocal())
                continue;
            const bool lan = isPrivate(address);
            // Rank 4 stays for tunnels, even one that holds the default route. The default route
            // is asked about before the address, so a public address on that interface still gets
            // rank 0.
            int rank = 4;
            if (!tunnel && route >= 0)
                rank = 0;
            else if (!tunnel && interface.hardware && lan)
                rank = 1;
            else if (!tunnel && lan)
                rank = 2;
            else if (!tunnel)
                rank = 3;
            // The largest value stands for no default route and sorts last within a rank. It
            // decides only among tunnels: rank 0 always has a route, ranks 1 to 3 never do.
            ranked.push_back({rank,
                              route >= 0 ? route : std::numeric_limits<qsizetype>::max(),
                              {address, interface.name}});
        }
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        // Rank is compared first, then route: (0, 1) comes before (1, max), and a tunnel at (4, 0)
        // still comes after (3, max).
        return std::pair(a.rank, a.route) < std::pair(b.rank, b.route);
    });
    QList<LanAddress> addresses;
    for (const Ranked& r : ranked) {
        // Compares the address without the interface name, so an address found on two interfaces
        // is kept once, under the better ranked one.
        const bool seen =
            std::any_of(addresses.begin(), addresses.end(),
                        [&r](const LanAddress& a) { return a.address == r.address.address; });
        if (!seen) addresses << r.address;
    }
    return addresses;
}

QList<LanAddress> invitationAddresses() {
    QList<InterfaceDescription> interfaces;
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
        const auto flags = interface.flags();
        InterfaceDescription description;
        description.name = interface.name();
        description.upAndRunning =
            flags.testFlag(QNetworkInterface::IsUp) && flags.testFlag(QNetworkInterface::IsRunning);
        description.loopback = flags.testFlag(QNetworkInterface::IsLoopBack);
        description.pointToPoint = flags.testFlag(QNetworkInterface::IsPointToPoint);
        // A name with a slash would change the path looked up, so it counts as no hardware before
        // the file system is asked.
        description.hardware =
            !description.name.contains(QLatin1Char('/')) &&
            QFileInfo::exists(QStringLiteral("/sys/class/net/%1/device").arg(description.name));
        for (const QNetworkAddressEntry& entry : interface.addressEntries())
            description.addresses << entry.ip();
        interfaces << description;
    }

    // Unset or empty, the variable gives an empty list, and the ranking below is used.
    const QStringList wanted =
        qEnvironmentVariable("TOVLETS_INVITE_ADDRESS").split(QLatin1Char(','), Qt::SkipEmptyParts);
    QList<LanAddress> chosen;
    for (const QString& text : wanted) {
        // Trimmed, so spaces after the commas do no harm; text that is no address becomes null and
        // is passed over.
        const QHostAddress address(text.trimmed());
        if (address.isNull()) continue;
        if (address.isLoopback()) {
            chosen << LanAddress{address, QStringLiteral("lo")};
            continue;
        }
        for (const InterfaceDescription& interface : interfaces) {
            // The ranking's filters do not apply here: an address on docker0 or on a tunnel can be
            // chosen by naming it.
            if (interface.addresses.contains(address))
                chosen << LanAddress{address, interface.name};
        }
    }
    if (!chosen.isEmpty()) return chosen;

    QFile routes(QStringLiteral("/proc/net/route"));
    // A small file of the kernel's; what cannot be read means no default route.
    const QByteArray routeTable =
        routes.open(QIODevice::ReadOnly) ? routes.read(1 << 20) : QByteArray();
    QList<LanAddress> addresses = rankAddresses(interfaces, defaultRouteInterfaces(routeTable));
    // Keeps the result from ever being empty.
    if (addresses.isEmpty())
        addresses << LanAddress{QHostAddress(QHostAddress::LocalHost), QStringLiteral("lo")};
    return addresses;
}

}  // namespace tovlets::net
