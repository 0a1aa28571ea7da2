// SPDX-License-Identifier: GPL-3.0-or-later
// The bare window: one main window with a menu bar and a handful of labels,
// like the game's window with no game in it. Built the same way by the bare
// program and by its start-up phases.
#pragma once

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

namespace tovlets::bench {

inline void buildBareWindow(QMainWindow& window) {
    window.setWindowTitle(QStringLiteral("Bare Qt Window"));
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("E&xit"), qApp, &QApplication::quit);
    window.menuBar()->addMenu(QStringLiteral("&Help"));

    auto* central = new QWidget(&window);
    const char* texts[] = {"Computer", "Player 1", "Player 2", "Total : ", "Play to:", "Game Over"};
    int top = 20;
    for (const char* text : texts) {
        auto* label = new QLabel(QString::fromLatin1(text), central);
        label->setTextFormat(Qt::PlainText);
        label->move(20, top);
        top += 30;
    }
    window.setCentralWidget(central);
}

}  // namespace tovlets::bench
