// SPDX-License-Identifier: GPL-3.0-or-later
// The program's three windows. The main window comes first, so that it is
// the application's main window; the players dialog and the About box follow,
// both hidden.
#pragma once

#include "mainwindow.h"
#include "windows/aboutbox.h"
#include "windows/playersdialog.h"

namespace tovlets::ui {

// The application's own settings: its title and icon.
void setUpApplication();

struct Program {
    Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    MainWindow mainWindow;
    PlayersDialog playersDialog;
    AboutBox aboutBox;
};

}  // namespace tovlets::ui
