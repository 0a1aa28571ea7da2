// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/placement.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace tovlets::ui {

// Takes the first frame that isn't all zeros, so a mapped window that has not been framed yet is
// passed over. Popups and tool tips are left out because window managers don't frame them. The
// window itself is skipped, as its own frame is not what is asked for.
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
    // With a frame of 8 at the sides and bottom and 32 on top, a 400x300 window counts as 416x340.
    // On a 1920x1040 area at the origin its client area then goes to (760, 382).
    const QSize outer = window->size().grownBy(frame);
    const QRect area = screen->availableGeometry();
    // setGeometry() places the client area, mapped before or not; move()
    // would place the frame once it is known and the client before.
    const QPoint client(area.x() + (area.width() - outer.width()) / 2 + frame.left(),
                        area.y() + (area.height() - outer.height()) / 2 + frame.top());
    window->setGeometry(QRect(client, window->size()));
}

namespace {

// Null only when there is no screen at all; the callers then leave the window where it is.
const QScreen* screenOf(const QWidget* window) {
    const QScreen* screen = window->screen();
    return screen != nullptr ? screen : QGuiApplication::primaryScreen();
}

// The client area's place for a frame at outer's top left, kept within area.
QPoint clientWithin(QPoint outer, const QSize& size, const QMargins& frame, const QRect& area) {
    const QSize whole = size.grownBy(frame);
    // QRect::right() is the last column inside, hence the 1 added. On an area 1920 wide, a whole
    // width of 416 can start at 1504 at most. The left and top limits are applied last and win: a
    // window 2000 wide starts at 0, not -80, so its caption stays in reach.
    outer.setX(std::max(area.left(), std::min(outer.x(), area.right() + 1 - whole.width())));
    outer.setY(std::max(area.top(), std::min(outer.y(), area.bottom() + 1 - whole.height())));
    return outer + QPoint(frame.left(), frame.top());
}

}  // namespace

void placeAtRightEdge(QWidget* window) {
    const QScreen* screen = screenOf(window);
    if (screen == nullptr) return;
    const QMargins frame = frameOfMappedWindows(window).value_or(QMargins());
    const QSize outer = window->size().grownBy(frame);
    const QRect area = screen->availableGeometry();
    // The clamp in clientWithin() changes this corner only when the framed window is larger than
    // the area.
    const QPoint corner(area.right() + 1 - outer.width(),
                        area.y() + (area.height() - outer.height()) / 2);
    window->setGeometry(QRect(clientWithin(corner, window->size(), frame, area), window->size()));
}

void keepWithinScreen(QWidget* window) {
    const QScreen* screen = screenOf(window);
    if (screen == nullptr) return;
    // Mapped, the window's own frame; else the others'.
    QMargins frame;
    if (window->windowHandle() != nullptr && window->isVisible())
        frame = window->windowHandle()->frameMargins();
    if (frame.isNull()) frame = frameOfMappedWindows(window).value_or(QMargins());
    const QRect area = screen->availableGeometry();
    // geometry() is the client area's, so the frame is taken off to get the corner that
    // clientWithin() expects.
    const QPoint outer = window->geometry().topLeft() - QPoint(frame.left(), frame.top());
    const QPoint client = clientWithin(outer, window->size(), frame, area);
    if (client != window->geometry().topLeft()) window->setGeometry(QRect(client, window->size()));
}

// The window is the parent and deletes this object with itself, so the timer cannot fire for a
// window that is gone.
ScreenFit::ScreenFit(QWidget* window, QSize preferred)
    : QObject(window), window_(window), preferred_(preferred) {
    frameWatch_.setInterval(20);
    connect(&frameWatch_, &QTimer::timeout, this, &ScreenFit::fitWithOwnFrame);
}

void ScreenFit::place() {
    // Only the first show places the window; later ones keep the size and place the user gave it.
    if (placed_) return;
    placed_ = true;
    // Done before the screen is read below, so that the room is measured on the opener's screen.
    if (const QWidget* opener = QApplication::activeWindow();
        opener != nullptr && opener != window_)
        window_->setScreen(opener->screen());
    if (const QScreen* screen = window_->screen()) {
        // Room for a common frame while none is known.
        const QMargins frame = frameOfMappedWindows(window_).value_or(QMargins(8, 32, 8, 8));
        const QSize room = screen->availableGeometry().size().shrunkBy(frame);
        // The minimum is applied last and wins over the room. On a 1366x728 area the assumed frame
        // leaves 1350x688, so a preferred 1400x600 becomes 1350x600.
        window_->resize(preferred_.boundedTo(room).expandedTo(window_->minimumSizeHint()));
    }
    centreOnScreen(window_);
    frameLooks_ = 0;
    frameWatch_.start();
}

void ScreenFit::fitWithOwnFrame() {
    const QWindow* handle = window_->windowHandle();
    const QScreen* screen = window_->screen();
    // A second at most: a platform without frames never gets one.
    if (handle == nullptr || screen == nullptr || ++frameLooks_ > 50) {
        frameWatch_.stop();
        return;
    }
    const QMargins frame = handle->frameMargins();
    // Not framed yet: the timer stays on and looks again.
    if (frame.isNull()) return;
    // Stopped before anything moves, so the fit is made once and does not fight the user's own
    // moves later.
    frameWatch_.stop();
    const QRect area = screen->availableGeometry();
    // Shrinks but never grows. If 1000 high fitted the assumed frame on a 1040 area, a real frame
    // of 40 and 10 brings it down to 990.
    const QSize size = window_->size().boundedTo(area.size().shrunkBy(frame));
    const QRect outer(window_->geometry().topLeft() - QPoint(frame.left(), frame.top()),
                      size.grownBy(frame));
    // The size is compared as well because outer is built from the shrunk size: it may lie within
    // the area while the window itself is still too large.
    if (area.contains(outer) && size == window_->size()) return;
    // Kept where it is as far as the area allows.
    window_->setGeometry(QRect(clientWithin(outer.topLeft(), size, frame, area), size));
}

}  // namespace tovlets::ui
