// SPDX-License-Identifier: GPL-3.0-or-later
// The platform the rules run on in the program: Qt's event loop, the
// desktop's beep, a monotonic clock, a Mersenne twister reseeded from the
// time of day, message boxes centred on the screen, and the players dialog.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <functional>
#include <random>

#include "game/platform.h"
#include "game/table.h"

class QObject;

namespace tovlets::net {
class Phones;
}

namespace tovlets::ui {

class PlayersDialog;
class PlayToBox;
class TallyRecorder;

class QtPlatform : public Platform {
    Q_DECLARE_TR_FUNCTIONS(tovlets::ui::QtPlatform)

public:
    // Posted steps run from the event loop for as long as context lives.
    // Messages name the table's seats.
    QtPlatform(const Table& table, QObject* context);

    // The window's players dialog and play-to box; either may die first.
    void setPlayersDialog(PlayersDialog* dialog);
    void setPlayToBox(PlayToBox* box);
    // The phones at the table: they show the boxes the rules wait on, and
    // the phone of the seat a box concerns may close it.
    void setPhones(net::Phones* phones) { phones_ = phones; }
    // From now on no box opens and the rules stop at their next look.
    void requestQuit() { quitRequested_ = true; }
    // Off, a beep the rules ask for makes no sound; the rules go on as ever.
    bool soundOn() const { return soundOn_; }
    void setSoundOn(bool on) { soundOn_ = on; }
    // Who hears of the ends of hands and games, and of the rules' return.
    void setRecorder(TallyRecorder* recorder) { recorder_ = recorder; }

    // What runs before any box or dialog the rules wait on opens: the kept
    // files are written then, since a kill may find the program waiting.
    void setBeforeWaiting(std::function<void()> beforeWaiting) {
        beforeWaiting_ = std::move(beforeWaiting);
    }
    // Who keeps the game under way at the rules' save points.
    void setKeeper(std::function<void(const std::optional<GameSnapshot>&)> keeper) {
        keeper_ = std::move(keeper);
    }

    void processEvents() override;
    void beep() override;
    std::uint32_t elapsedMs() override;
    void reseed() override;
    int randomBelow(int n) override;
    void tell(const Message& message) override;
    // The screen-centred box with one OK button, showing text as plain text.
    void showMessage(MessageKind kind, const QString& text);
    void post(std::function<void()> step) override;
    bool quitRequested() override { return quitRequested_; }
    HumanNames typedNames() override;
    bool showPlayersDialog() override;
    void focusPlayTo() override;
    void handEnded(int seat, int points) override;
    void gameEnded(int losingSeat) override;
    void rulesReturned() override;
    void keep(const std::optional<GameSnapshot>& game) override;

private:
    // The box; message, when the rules wait on it, for the phones to show.
    void openBox(MessageKind kind, const QString& text, const Message* message);

    const Table& table_;
    QObject* context_;
    QPointer<PlayersDialog> playersDialog_;
    QPointer<PlayToBox> playToBox_;
    net::Phones* phones_ = nullptr;
    bool quitRequested_ = false;
    bool soundOn_ = true;
    TallyRecorder* recorder_ = nullptr;
    std::function<void(const std::optional<GameSnapshot>&)> keeper_;
    std::function<void()> beforeWaiting_;
    QElapsedTimer clock_;
    std::mt19937 rng_;
};

}  // namespace tovlets::ui
