/*
 * Passes the beep on to Qt, which sounds the desktop's.
 */
#include "sound.h"

#include <QApplication>

namespace tovlets::ui {

void defaultBeep() {
    QApplication::beep();
}

}  // namespace tovlets::ui
