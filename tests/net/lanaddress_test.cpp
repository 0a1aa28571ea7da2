// SPDX-License-Identifier: GPL-3.0-or-later
// The address an invitation shows, on the machines players have: a VPN, a
// container's bridge, a virtual machine's network, several network cards,
// nothing but link-local addresses. Each case is a machine's interfaces and
// its routing table, and the addresses offered, best first.
#include <QTest>

#include "net/lanaddress.h"

using tovlets::net::InterfaceDescription;
using tovlets::net::LanAddress;

Q_DECLARE_METATYPE(QList<InterfaceDescription>)

namespace {

// An interface that is up: "eth0 card 192.168.1.20 fe80::1" is a network
// card with two addresses, "tun0 p2p 10.8.0.6" a tunnel, "docker0 172.17.0.1"
// neither; "down" and "loopback" say what they say.
InterfaceDescription described(const QString& words) {
    const QStringList parts = words.split(QLatin1Char(' '));
    InterfaceDescription interface;
    interface.name = parts.first();
    interface.upAndRunning = true;
    for (const QString& part : parts.mid(1)) {
        if (part == QLatin1String("card"))
            interface.hardware = true;
        else if (part == QLatin1String("p2p"))
            interface.pointToPoint = true;
        else if (part == QLatin1String("down"))
            interface.upAndRunning = false;
        else if (part == QLatin1String("loopback"))
            interface.loopback = true;
        else
            interface.addresses << QHostAddress(part);
    }
    return interface;
}

QList<InterfaceDescription> machine(std::initializer_list<const char*> interfaces) {
    QList<InterfaceDescription> described_;
    for (const char* words : interfaces) described_ << described(QString::fromLatin1(words));
    return described_;
}

// /proc/net/route with a default route (and the network's own route) for
// each interface named, at its metric: "wlan0:600".
QByteArray routeTable(std::initializer_list<const char*> defaults) {
    QByteArray table =
        "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
    for (const char* route : defaults) {
        const QList<QByteArray> parts = QByteArray(route).split(':');
        table += parts.at(0) + "\t00000000\t0101A8C0\t0003\t0\t0\t" + parts.at(1) +
                 "\t00000000\t0\t0\t0\n";
        table += parts.at(0) + "\t0001A8C0\t00000000\t0001\t0\t0\t" + parts.at(1) +
                 "\t00FFFFFF\t0\t0\t0\n";
    }
    return table;
}

QStringList offered(const QList<LanAddress>& addresses) {
    QStringList words;
    for (const LanAddress& a : addresses)
        words << a.address.toString() + QLatin1Char('@') + a.interfaceName;
    return words;
}

}  // namespace

class LanAddressTest : public QObject {
    Q_OBJECT
private slots:
    void ranksTheAddresses_data();
    void ranksTheAddresses();
    void readsTheDefaultRoutes_data();
    void readsTheDefaultRoutes();
    void thisMachineOffersAnAddress();
};

void LanAddressTest::ranksTheAddresses_data() {
    QTest::addColumn<QList<InterfaceDescription>>("interfaces");
    QTest::addColumn<QByteArray>("routes");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("one card") << machine(
                                     {"lo loopback 127.0.0.1", "wlan0 card 192.168.1.20 fe80::1"})
                              << routeTable({"wlan0:600"}) << QStringList{"192.168.1.20@wlan0"};
    // The VPN's address is offered, last: a phone on the same VPN reaches it.
    QTest::newRow("a VPN beside the Wi-Fi's default route")
        << machine({"lo loopback 127.0.0.1", "tun0 p2p 10.8.0.6", "wlan0 card 192.168.1.20"})
        << routeTable({"wlan0:600"}) << QStringList{"192.168.1.20@wlan0", "10.8.0.6@tun0"};
    // A VPN that takes the default route: no phone on the Wi-Fi reaches it.
    QTest::newRow("a VPN with the default route")
        << machine({"wg0 p2p 10.64.0.2", "wlan0 card 192.168.1.20"})
        << routeTable({"wg0:50", "wlan0:600"})
        << QStringList{"192.168.1.20@wlan0", "10.64.0.2@wg0"};
    QTest::newRow("a tunnel known by its name")
        << machine({"tun0 10.8.0.6", "eth0 card 10.1.2.3"}) << routeTable({"tun0:0"})
        << QStringList{"10.1.2.3@eth0", "10.8.0.6@tun0"};
    QTest::newRow("a container's bridge")
        << machine({"docker0 172.17.0.1", "br-5f2a1c 172.18.0.1", "veth12ab 172.17.0.2",
                    "eth0 card 192.168.0.5"})
        << routeTable({"eth0:100"}) << QStringList{"192.168.0.5@eth0"};
    QTest::newRow("only a container's bridge")
        << machine({"docker0 172.17.0.1", "podman0 10.88.0.1", "cni0 10.22.0.1"}) << routeTable({})
        << QStringList{};
    QTest::newRow("virtual machines' bridges")
        << machine({"virbr0 192.168.122.1", "lxcbr0 10.0.3.1", "wlp2s0 card 192.168.178.30"})
        << routeTable({"wlp2s0:600"}) << QStringList{"192.168.178.30@wlp2s0"};
    QTest::newRow("only link-local")
        << machine({"lo loopback 127.0.0.1", "eth0 card 169.254.12.7 fe80::1"}) << routeTable({})
        << QStringList{};
    // The card of the default route first, then the other card's network.
    QTest::newRow("several cards")
        << machine({"eth1 card 10.0.0.4", "eth0 card 192.168.1.10", "wlan0 card 192.168.1.11"})
        << routeTable({"wlan0:600", "eth0:100"})
        << QStringList{"192.168.1.10@eth0", "192.168.1.11@wlan0", "10.0.0.4@eth1"};
    QTest::newRow("a card that is down")
        << machine({"eth0 card down 192.168.1.10", "wlan0 card 192.168.1.11"})
        << routeTable({"eth0:100"}) << QStringList{"192.168.1.11@wlan0"};
    // No default route (a network without a router): the cards' private
    // addresses before a virtual network's, and a public one after them.
    QTest::newRow("no default route")
        << machine({"vboxnet0 192.168.56.1", "eth0 card 203.0.113.9", "eth1 card 192.168.1.10"})
        << routeTable({})
        << QStringList{"192.168.1.10@eth1", "192.168.56.1@vboxnet0", "203.0.113.9@eth0"};
    // A virtual machine's or a container's own card has no device of its own,
    // and its default route is still the way out.
    QTest::newRow("inside a virtual machine")
        << machine({"lo loopback 127.0.0.1", "eth0 192.0.2.2"}) << routeTable({"eth0:0"})
        << QStringList{"192.0.2.2@eth0"};
    QTest::newRow("two addresses on one card")
        << machine({"eth0 card fd00::5 192.168.1.10 10.0.0.10"}) << routeTable({"eth0:100"})
        << QStringList{"192.168.1.10@eth0", "10.0.0.10@eth0"};
}

void LanAddressTest::ranksTheAddresses() {
    QFETCH(QList<InterfaceDescription>, interfaces);
    QFETCH(QByteArray, routes);
    QFETCH(QStringList, expected);
    const QStringList defaults = tovlets::net::defaultRouteInterfaces(routes);
    QCOMPARE(offered(tovlets::net::rankAddresses(interfaces, defaults)), expected);
}

void LanAddressTest::readsTheDefaultRoutes_data() {
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("one") << routeTable({"eth0:100"}) << QStringList{"eth0"};
    QTest::newRow("by metric") << routeTable({"wlan0:600", "eth0:100", "tun0:50"})
                               << QStringList{"tun0", "eth0", "wlan0"};
    QTest::newRow("none") << routeTable({}) << QStringList{};
    QTest::newRow("empty") << QByteArray() << QStringList{};
    // A default route that is not up is no way out.
    QTest::newRow("down") << QByteArray(
                                 "Iface\tDestination\tGateway\tFlags\tRefCnt\tUse\tMetric\tMask\n"
                                 "eth0\t00000000\t0101A8C0\t0002\t0\t0\t100\t00000000\n")
                          << QStringList{};
    QTest::newRow("not a default route")
        << QByteArray(
               "Iface\tDestination\tGateway\tFlags\tRefCnt\tUse\tMetric\tMask\n"
               "eth0\t0001A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\n")
        << QStringList{};
    QTest::newRow("garbage") << QByteArray("Iface\n\xff\xfe eth0 00000000\nx y z\n")
                             << QStringList{};
}

void LanAddressTest::readsTheDefaultRoutes() {
    QFETCH(QByteArray, table);
    QFETCH(QStringList, expected);
    QCOMPARE(tovlets::net::defaultRouteInterfaces(table), expected);
}

void LanAddressTest::thisMachineOffersAnAddress() {
    // Whatever network it is on, at least the loopback, and never a
    // link-local address.
    qunsetenv("TOVLETS_INVITE_ADDRESS");
    const QList<LanAddress> own = tovlets::net::invitationAddresses();
    QVERIFY(!own.isEmpty());
    for (const LanAddress& a : own) {
        QCOMPARE(a.address.protocol(), QAbstractSocket::IPv4Protocol);
        QVERIFY(!a.address.isLinkLocal());
    }
    // The tests name the loopback's addresses to offer, in their order; an
    // address that is not this machine's is not offered.
    qputenv("TOVLETS_INVITE_ADDRESS", "127.0.0.2, 192.0.2.254,127.0.0.1");
    QCOMPARE(offered(tovlets::net::invitationAddresses()),
             (QStringList{"127.0.0.2@lo", "127.0.0.1@lo"}));
    qputenv("TOVLETS_INVITE_ADDRESS", "192.0.2.254");
    QCOMPARE(tovlets::net::invitationAddresses(), own);
    qunsetenv("TOVLETS_INVITE_ADDRESS");
}

QTEST_GUILESS_MAIN(LanAddressTest)
#include "lanaddress_test.moc"
