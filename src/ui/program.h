// SPDX-License-Identifier: GPL-3.0-or-later
// The session and the program's three windows. The session comes before
// every window and dies after them. The main window comes first of the
// windows, so that it is the application's main window; the players dialog
// and the About box follow, both hidden.
#pragma once

#include "mainwindow.h"
#include "session.h"
#include "windows/aboutbox.h"
#include "windows/playersdialog.h"

namespace tovlets::ui {

// The application's own settings: its title and icon.
void setUpApplication();

struct Program {
    Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Before the main window shows: takes the saved game for this run,
    // tells what kept the last one from being read, and asks whether to
    // continue the game the last run left. True when it was resumed. With
    // no game left there is nothing to ask, and the saved game is claimed
    // once the main window is on the screen (or at its first keep, if that
    // comes first): what keeps it from being kept is told then.
    bool offerSavedGame();

    Session session;
    MainWindow mainWindow{session};
    PlayersDialog playersDialog;
    AboutBox aboutBox;
};

}  // namespace tovlets::ui
