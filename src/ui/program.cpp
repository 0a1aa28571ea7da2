// SPDX-License-Identifier: GPL-3.0-or-later
#include "program.h"

#include <QApplication>
#include <QIcon>

#include "desktop/pictures.h"
#include "windows/resumebox.h"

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
    HumanNames names;
    const auto remembered = session.options().names();
    for (std::size_t i = 0; i < names.size(); ++i) names.at(i) = remembered.at(i).toStdString();
    playersDialog.offerNames(names);
}

bool Program::offerSavedGame() {
    SavedGame& saved = session.savedGame();
    QStringList problems;
    const auto connection = QObject::connect(
        &saved, &SavedGame::problem, [&problems](const QString& text) { problems << text; });
    // Another running copy is playing this game: it is theirs alone.
    const bool claimed = saved.claim();
    const auto found = claimed ? saved.take() : std::nullopt;
    QObject::disconnect(connection);
    for (const QString& text : problems) {
        session.platform().showMessage(MessageKind::Information, text);
    }
    if (!claimed) return false;
    // Later problems (a folder that cannot be written) are told once too.
    QObject::connect(
        &saved, &SavedGame::problem, &mainWindow,
        [this](const QString& text) {
            session.platform().showMessage(MessageKind::Information, text);
        },
        Qt::QueuedConnection);
    if (!found) return false;
    const bool yes = ResumeBox::askToContinue(found->savedAt, found->game);
    // Ended while asking (a logout): the game stays for the next start.
    if (session.platform().quitRequested()) return false;
    if (!yes || !session.game().restore(found->game)) {
        // Given up: the game never counts, and is not offered again.
        saved.remove();
        return false;
    }
    mainWindow.showResumedGame();
    return true;
}

}  // namespace tovlets::ui
