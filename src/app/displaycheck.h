// SPDX-License-Identifier: GPL-3.0-or-later
// Starting without a display: the toolkit ends the program with an abort and
// a page of advice when no display can be opened. This turns that into one
// line that names the display, and exit status 1.
#pragma once

namespace tovlets::app {

// From here until windowSystemReady() the toolkit's messages are held back.
// Should it then fail to open a display, the program prints which display it
// could not open and exits with status 1.
void watchDisplayOpening(int argc, char* argv[]);

// The display is open: the messages held back are passed on as they came,
// and later ones go out as usual.
void windowSystemReady();

}  // namespace tovlets::app
