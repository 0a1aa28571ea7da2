// The program's three windows, created in the order the game has always
// created them: the main window first, so that it is the main window, then
// the players dialog and the About box, both hidden.
#pragma once

#include "taboutbox.h"
#include "tform2.h"
#include "tmain.h"

namespace tovlets::ui {

// The application's own settings: its title and icon.
void setUpApplication();

struct Program {
    Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    Tmain main;
    TForm2 Form2;
    TAboutBox AboutBox;
};

}  // namespace tovlets::ui
