// SPDX-License-Identifier: GPL-3.0-or-later
// A bare Qt Widgets program: the bare window, shown maximized as the game's
// window is. It has no game in it, so what it costs to start and to hold is
// what Qt itself costs.
#include <QApplication>
#include <QMainWindow>

#include "bare_window.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    tovlets::bench::buildBareWindow(window);
    window.showMaximized();
    return app.exec();
}
