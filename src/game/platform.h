// Everything the rules need from the world outside the table. The window
// implements it with the toolkit; the tests script it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace tovlets {

enum class MessageKind { Error, Information };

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
    virtual void showMessage(MessageKind kind, const std::string& text) = 0;
    // Run a step later, from the main loop, after the caller has returned.
    virtual void post(std::function<void()> step) = 0;
    // True once the program has been asked to end.
    virtual bool quitRequested() = 0;

    // The players dialog: the texts its five name boxes hold now, and a modal
    // showing of it that returns true when it was confirmed with OK.
    virtual std::array<std::string, 5> typedNames() = 0;
    virtual bool showPlayersDialog() = 0;
    // Give the keyboard focus to the play-to box.
    virtual void focusPlayTo() = 0;

    // A hand of seat has ended and its points have been added to the seat's scores.
    virtual void handEnded(int /*seat*/, int /*points*/) {}
    // The game is over and seat, the one whose total reached the limit, lost it.
    virtual void gameEnded(int /*losingSeat*/) {}
};

}  // namespace tovlets
