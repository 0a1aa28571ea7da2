// SPDX-License-Identifier: GPL-3.0-or-later
#include "program.h"

#include <QApplication>
#include <QIcon>

#include "desktop/pictures.h"

namespace tovlets::ui {

void setUpApplication() {
    // The title goes into the application's name: Qt would append a display
    // name to the caption of every box ("Error - ..."), and those keep their
    // own captions.
    QApplication::setApplicationName(QStringLiteral("Tovlets for Windows"));
    // The program's icon is its one 32 x 32 picture. The larger renderings
    // beside it are for the desktop's menus, found through the desktop file
    // name; handing them to the window as well would decode them and send
    // every pixel of them to the X server before the window can appear.
    QApplication::setWindowIcon(
        QIcon(storedPicture(QStringLiteral(":/tovlets/icons/hicolor/32x32/apps/tovlets.png"))));
}

Program::Program() {
    mainWindow.setPlayersDialog(&playersDialog);
    mainWindow.setAboutBox(&aboutBox);
}

}  // namespace tovlets::ui
