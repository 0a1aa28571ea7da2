// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up: the standard descriptors, the command line, the display, the
// application's title and icon, the three windows in their order, the
// message loop, and exit code 0. The game under way is kept for the next
// start, which offers it before anything else.
#include <QApplication>
#include <csignal>

#include "commandline.h"
#include "desktop/language.h"
#include "displaycheck.h"
#include "endsignals.h"
#include "program.h"
#include "stdfds.h"

int main(int argc, char* argv[]) {
    // Under a file-size limit (ulimit -f) a write past it raises SIGXFSZ,
    // which would end the program at once, leaving the tally's lock behind
    // and the session's games unwritten; the sound library's cache writes
    // too. Ignored, the write fails with an error, and what wrote it says so.
    std::signal(SIGXFSZ, SIG_IGN);
    tovlets::app::openClosedStandardDescriptors();
    if (const auto status = tovlets::app::answerCommandLine(argc, argv)) return *status;

    tovlets::app::watchDisplayOpening(argc, argv);
    QApplication app(argc, argv);
    tovlets::app::windowSystemReady();

    // The desktop's language, before any window is made with its texts.
    tovlets::ui::useDesktopLanguage();
    tovlets::ui::setUpApplication();
    // The desktop ties the window to its launcher and icon by this id.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.tovlets.Tovlets"));
    tovlets::ui::Program program;
    // A logout or kill ends the program as Quit does, keeping the game.
    tovlets::app::EndSignals endSignals([&program] { program.mainWindow.quit(); });
    // The question whether to continue comes before anything else shows.
    program.offerSavedGame();
    if (program.mainWindow.quitRequested()) return 0;
    program.mainWindow.showMaximized();
    QApplication::exec();
    return 0;
}
