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

    Session session;
    MainWindow mainWindow{session};
    PlayersDialog playersDialog;
    AboutBox aboutBox;
};

}  // namespace tovlets::ui
