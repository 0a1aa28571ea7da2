// SPDX-License-Identifier: GPL-3.0-or-later
// Where the start-up time goes, phase by phase, in the game's own order of
// start-up (or, built as the bare window's twin, in that window's order).
// Prints one line per phase: its name and the milliseconds since main(), or,
// given --started-at and the wall-clock time in microseconds since the epoch
// at which the program was started (bash: ${EPOCHREALTIME/./}), since then,
// with the loader's share before main() as a phase of its own.
#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#ifdef TOVLETS_BARE_PHASES
#include "bare/bare_window.h"
#else
#include "program.h"
#endif

namespace {

double startedBeforeMain = 0;  // milliseconds from the start to main()

double sinceStart() {
    static const auto main = std::chrono::steady_clock::now();
    return startedBeforeMain +
           std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - main)
               .count();
}

void mark(const char* phase) {
    std::printf("%s %.3f\n", phase, sinceStart());
}

// Marks the first expose of the window it watches, then ends the program.
class ExposeWatch : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            mark("exposed");
            QTimer::singleShot(0, [] { QApplication::quit(); });
            watched->removeEventFilter(this);
        }
        return false;
    }
};

}  // namespace

int main(int argc, char* argv[]) {
    (void)sinceStart();
    if (argc > 2 && std::strcmp(argv[1], "--started-at") == 0) {
        const auto now = std::chrono::duration_cast<std::chrono::microseconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
        startedBeforeMain = static_cast<double>(now - std::atoll(argv[2])) / 1000;
        std::printf("started 0\n");
    }
    mark("main");
    QApplication app(argc, argv);
    mark("QApplication");
#ifdef TOVLETS_BARE_PHASES
    QMainWindow window;
    tovlets::bench::buildBareWindow(window);
    mark("window");
    QMainWindow& shown = window;
#else
    tovlets::ui::setUpApplication();
    mark("setUpApplication");
    tovlets::ui::Session session;
    mark("session");
    tovlets::ui::MainWindow mainWindow(session);
    mark("mainWindow");
    tovlets::ui::PlayersDialog playersDialog;
    mark("playersDialog");
    tovlets::ui::AboutBox aboutBox;
    mark("aboutBox");
    QMainWindow& shown = mainWindow;
#endif
    shown.showMaximized();
    mark("showMaximized");
    QTimer::singleShot(0, [] { mark("firstLoopTurn"); });
    // The window manager has mapped the window once it is exposed.
    ExposeWatch watch;
    shown.windowHandle()->installEventFilter(&watch);
    QTimer::singleShot(5000, [] { QApplication::exit(1); });
    return QApplication::exec();
}
