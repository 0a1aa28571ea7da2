// SPDX-License-Identifier: GPL-3.0-or-later
// The module the program loads at the first invitation: the phones' server
// behind the window's interface, as a Qt plugin of the program's version.
#include "net/phonesmodule.h"

#include <QObject>

#include "net/lanaddress.h"
#include "net/phones.h"
#include "net/phoneserver.h"
#include "net/qrcode.h"

namespace tovlets::net {

namespace {

// Puts a PhoneServer behind the Phones interface, so that its user drives it with plain strings
// and std::function callbacks and need not connect to Qt signals. Calls go down to the server,
// while its seatsChanged and messageConfirmed signals come back up through stored callbacks,
// either of which may be empty. The server keeps references to the table and the rules, so both
// must outlive this object.
class ServedPhones : public Phones {
public:
    ServedPhones(const Table& table, TableRules& rules) : server_(table, rules) {
        // No receiver is named, as this class is no QObject: the connection lasts as long as the
        // server, which is destroyed before the callbacks the lambdas read.
        QObject::connect(&server_, &PhoneServer::seatsChanged, [this] {
            if (seatsChanged_) seatsChanged_();
        });
        QObject::connect(&server_, &PhoneServer::messageConfirmed, [this] {
            if (confirmed_) confirmed_();
        });
    }

    TableObserver& tableObserver() override { return server_; }
    QList<LocalAddress> addresses() const override {
        QList<LocalAddress> offered;
        for (const LanAddress& address : invitationAddresses())
            offered << LocalAddress{address.address.toString(), address.interfaceName};
        return offered;
    }
    bool start(const QString& address, quint16 port) override {
        const QHostAddress host(address);
        // An empty or unreadable address gives a null host, and the first address on offer is
        // taken instead; with none on offer, value(0) yields a default entry where an index would
        // fail.
        return server_.start(host.isNull() ? invitationAddresses().value(0).address : host, port);
    }
    quint16 portInUse() const override { return server_.portInUse(); }
    void stop() override { server_.stop(); }
    bool listening() const override { return server_.listening(); }
    void closeInvitation() override { server_.closeInvitation(); }
    void openInvitation() override { server_.openInvitation(); }
    void setShowOdds(bool show) override { server_.setShowOdds(show); }
    QString errorString() const override { return server_.errorString(); }
    QUrl invitation() const override { return server_.invitation(); }
    QUrl socketAddress() const override { return server_.socketAddress(); }
    QString pageOrigin() const override { return server_.pageOrigin(); }
    QImage qrCode(const QString& text) const override { return net::qrCode(text); }
    bool seatHeld(int seat) const override { return server_.seatHeld(seat); }
    bool seatConnected(int seat) const override { return server_.seatConnected(seat); }
    void freeSeat(int seat) override { server_.freeSeat(seat); }
    bool seatOpen(int seat) const override { return server_.seatOpen(seat); }
    void setSeatOpen(int seat, bool open) override { server_.setSeatOpen(seat, open); }
    void setDesktopTakesInput(std::function<bool()> takesInput) override {
        server_.setDesktopTakesInput(std::move(takesInput));
    }
    void setSeatsChanged(std::function<void()> changed) override {
        seatsChanged_ = std::move(changed);
    }
    void messageShown(const Message& message, std::function<void()> confirmed) override {
        // Stored before the phones hear of the box, so that the first confirmation already finds
        // its callback.
        confirmed_ = std::move(confirmed);
        server_.messageShown(message);
    }
    void messageClosed() override {
        // From here a late confirmation finds no callback and does nothing.
        confirmed_ = nullptr;
        server_.messageClosed();
    }

private:
    // The callbacks before the server: the server, going first, still tells
    // of the seats it frees on its way out.
    std::function<void()> seatsChanged_;
    std::function<void()> confirmed_;
    PhoneServer server_;
};

}  // namespace

// Each call makes a new object that the plugin does not keep, so deleting it falls to the caller.
Phones* PhonesPlugin::makePhones(const Table& table, TableRules& rules) {
    return new ServedPhones(table, rules);
}

}  // namespace tovlets::net
