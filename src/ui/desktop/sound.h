// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's default beep. One function, so that how the beep is made can
// change without touching its callers.
//
// On a Linux desktop the X bell is usually silent, so the beep is the
// desktop's own event sound, played through its sound theme (libcanberra),
// as other programs play theirs. Where that cannot be had (no sound theme, no
// sound device, no sound server) the toolkit's beep stands in, which may be
// silent too; the game goes on either way, and quietly: what the sound
// library has to say about a missing device goes to the log category
// "tovlets.sound" (debug level), not to the console.
#pragma once

#include <functional>

namespace tovlets::ui {

// Sounds the default beep and returns at once: nothing waits for the sound,
// so beeps in a row keep their order and add no pause.
void defaultBeep();

// What defaultBeep() does instead, while set: tests count the beeps with it
// and keep the machine quiet. An empty hook gives the real beep back.
// Returns the hook that was set before.
using BeepHook = std::function<void()>;
BeepHook setBeepHook(BeepHook hook);

// ---- the event sound itself

enum class EventSound {
    Untried,      // no beep has asked for it yet
    Ready,        // the sound library is open and has a way to play
    Unavailable,  // it could not be opened, or could not play the first sound
};

// Starts the "bell" event sound and returns at once; false when it cannot be
// played now. After a failure before any sound has played, the desktop is
// taken to have no sound for this run and no further attempt is made, so a
// machine without a device does not hear from the library at every beep.
bool playEventSound();
EventSound eventSoundState();
// Closes the sound library; the next beep opens it afresh. Runs by itself
// when the application object goes away.
void closeEventSound();

}  // namespace tovlets::ui
