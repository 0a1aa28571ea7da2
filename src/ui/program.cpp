#include "program.h"

#include <QApplication>
#include <QIcon>

namespace tovlets::ui {

void setUpApplication() {
    // The title goes into the application's name: Qt would append a display
    // name to the caption of every box ("Error - ..."), and those keep their
    // own captions.
    QApplication::setApplicationName(QStringLiteral("Tovlets for Windows"));
    QGuiApplication::setDesktopFileName(QStringLiteral("tovlets"));
    QIcon icon;
    icon.addFile(QStringLiteral(":/tovlets/icons/hicolor/32x32/apps/tovlets.png"), QSize(32, 32));
    icon.addFile(QStringLiteral(":/tovlets/icons/hicolor/256x256/apps/tovlets.png"),
                 QSize(256, 256));
    QApplication::setWindowIcon(icon);
}

Program::Program() {
    main.setPlayersDialog(&Form2);
    main.setAboutBox(&AboutBox);
}

}  // namespace tovlets::ui
