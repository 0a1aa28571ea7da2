// SPDX-License-Identifier: GPL-3.0-or-later
// Everything the rules need from the world outside the table. The window
// implements it with the toolkit; the tests script it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "game/limits.h"
#include "game/snapshot.h"

namespace tovlets {

enum class MessageKind { Error, Information };

// What a message box tells the players. The rules name it; the window words
// it in the player's language.
struct Message {
    enum class Subject {
        HandOver,       // the hand of seat has ended with points of penalty
        GameOver,       // the game is over: seat reached the limit and buys the beer
        PlayToMissing,  // Play was refused: there is no limit to play to
        NoTakers,       // nobody was named: the computer plays alone
    };
    Subject subject;
    int seat = 0;
    int points = 0;

    static Message handOver(int seat, int points) { return {Subject::HandOver, seat, points}; }
    MessageKind kind() const {
        return subject == Subject::PlayToMissing ? MessageKind::Error : MessageKind::Information;
    }
    bool operator==(const Message&) const = default;
};

class Platform {
public:
    virtual ~Platform() = default;

    // Handle every queued message (repaints and user input included), then
    // return without waiting. Input handled here runs nested in the caller.
    virtual void processEvents() = 0;
    // The desktop's default beep; must not block.
    virtual void beep() = 0;
    // Milliseconds since some fixed start, wrapping modulo 2^32.
    virtual std::uint32_t elapsedMs() = 0;
    // Reseed the random generator from the time of day.
    virtual void reseed() = 0;
    // A uniform integer in 0 .. n-1.
    virtual int randomBelow(int n) = 0;
    // A modal box with one OK button; returns when it is closed.
    virtual void tell(const Message& message) = 0;
    // Run a step later, from the main loop, after the caller has returned.
    virtual void post(std::function<void()> step) = 0;
    // True once the program has been asked to end.
    virtual bool quitRequested() = 0;

    // The players dialog: the texts its five name boxes hold now, and a modal
    // showing of it that returns true when it was confirmed with OK.
    virtual HumanNames typedNames() = 0;
    virtual bool showPlayersDialog() = 0;
    // Give the keyboard focus to the play-to box.
    virtual void focusPlayTo() = 0;

    // A hand of seat has ended and its points have been added to the seat's scores.
    virtual void handEnded(int /*seat*/, int /*points*/) {}
    // The game is over and seat, the one whose total reached the limit, lost it.
    virtual void gameEnded(int /*losingSeat*/) {}
    // The rules' outermost routine has returned, and what it left to do
    // later has been posted.
    virtual void rulesReturned() {}
    // Something a resume would restore has changed: the game as it stands
    // now, or nothing when no game is under way any more. Called at the
    // rules' save points, also in the middle of a step; must not block.
    virtual void keep(const std::optional<GameSnapshot>& /*game*/) {}
};

}  // namespace tovlets
