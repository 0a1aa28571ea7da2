// SPDX-License-Identifier: GPL-3.0-or-later
// What the protocol's tests and the benchmarks need around the phones'
// server: a platform on Qt's event loop whose boxes wait, as the desktop's
// do, until a phone or the test confirms them, and the table, rules and
// server put together as the program does (the phone is in phone.h).
#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <QWebSocket>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "game/game.h"
#include "game/platform.h"
#include "game/table.h"
#include "game/tableobservers.h"
#include "net/gamerules.h"
#include "net/phoneserver.h"
#include "phone.h"

namespace tovlets::net::testing {

class LoopPlatform : public Platform {
public:
    void processEvents() override { QCoreApplication::processEvents(); }
    void beep() override {}
    std::uint32_t elapsedMs() override {
        if (!clock_.isValid()) clock_.start();
        return static_cast<std::uint32_t>(clock_.elapsed());
    }
    void reseed() override {}
    int randomBelow(int n) override {
        return n <= 1 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(rng_);
    }
    // The end of a hand and the game over wait, like the desktop's box,
    // until it is confirmed; the others are only kept.
    void tell(const Message& message) override {
        told.push_back(message);
        const bool waits = message.subject == Message::Subject::HandOver ||
                           message.subject == Message::Subject::GameOver;
        if (!waits || server == nullptr) return;
        QEventLoop box;
        closeBox = [&box] { box.quit(); };
        const auto connection =
            QObject::connect(server, &PhoneServer::messageConfirmed, &box, &QEventLoop::quit);
        server->messageShown(message);
        if (whileOpen) QTimer::singleShot(0, &box, whileOpen);
        box.exec();
        QObject::disconnect(connection);
        closeBox = nullptr;
        server->messageClosed();
    }
    void post(std::function<void()> step) override {
        QTimer::singleShot(0, [step = std::move(step)] { step(); });
    }
    bool quitRequested() override { return false; }
    std::array<std::string, 5> typedNames() override { return names; }
    bool showPlayersDialog() override { return true; }
    void focusPlayTo() override {}

    std::array<std::string, 5> names{"Ann", "Bob", "", "", ""};
    std::vector<Message> told;
    PhoneServer* server = nullptr;
    std::function<void()> closeBox;   // the desktop's OK, while a box is open
    std::function<void()> whileOpen;  // what a test does while a box waits

private:
    QElapsedTimer clock_;
    std::mt19937 rng_{20260101};
};

// The table, its rules and the server, as the program puts them together.
struct TableWithPhones {
    explicit TableWithPhones(PhoneServer::Limits limits = {})
        : game(table, platform), rules(game), server(table, rules, limits) {
        table.setObserver(&observers);
        observers.add(&server);
        platform.server = &server;
        game.initialise(25);
    }
    ~TableWithPhones() { table.setObserver(nullptr); }

    // Listens on the loopback, with Ann and Bob named.
    bool invite() {
        if (!server.start(QHostAddress(QHostAddress::LocalHost))) return false;
        game.changePlayers();
        return true;
    }
    // The computer out, a game begun, and Ann's first hand waiting for her.
    bool dealAnnsHand() {
        if (table.computerPlays()) game.toggleComputerPlays();
        game.requestPlay();
        return waitUntil([this] {
            return table.status() == Status{StatusKind::Turn, 1} && !game.stepRunning();
        });
    }

    // The number dealt under position in the hand under way.
    int dealtAt(int position) const {
        return game.dealtValues.at(static_cast<std::size_t>(position));
    }

    Table table;
    LoopPlatform platform;
    Game game;
    GameRules rules;
    TableObservers observers;
    PhoneServer server;
};

}  // namespace tovlets::net::testing
