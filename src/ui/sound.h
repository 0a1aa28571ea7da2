// The desktop's default beep. One function, so that how the beep is made can
// change without touching its callers.
#pragma once

namespace tovlets::ui {

// Sounds the default beep and returns at once.
void defaultBeep();

}  // namespace tovlets::ui
