// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/placement.h"

#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace tovlets::ui {

std::optional<QMargins> frameOfMappedWindows(const QWidget* window) {
    for (const QWindow* other : QGuiApplication::topLevelWindows()) {
        if (other != window->windowHandle() && other->isVisible() && other->type() != Qt::Popup &&
            other->type() != Qt::ToolTip) {
            const QMargins frame = other->frameMargins();
            if (!frame.isNull()) return frame;
        }
    }
    return std::nullopt;
}

void centreOnScreen(QWidget* window) {
    const QScreen* screen = window->screen();
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    // Without a frame to go by, the client area is centred.
    const QMargins frame = frameOfMappedWindows(window).value_or(QMargins());
    const QSize outer = window->size().grownBy(frame);
    const QRect area = screen->availableGeometry();
    // setGeometry() places the client area, mapped before or not; move()
    // would place the frame once it is known and the client before.
    const QPoint client(area.x() + (area.width() - outer.width()) / 2 + frame.left(),
                        area.y() + (area.height() - outer.height()) / 2 + frame.top());
    window->setGeometry(QRect(client, window->size()));
}

}  // namespace tovlets::ui
