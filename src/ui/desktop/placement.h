// SPDX-License-Identifier: GPL-3.0-or-later
// Where the program's boxes open.
#pragma once

#include <QMargins>
#include <QObject>
#include <QSize>
#include <QTimer>
#include <Qt>
#include <optional>

class QWidget;

namespace tovlets::ui {

// The frame of the program's dialogs and boxes: a caption bar with its
// system menu and a close button, and neither a minimize nor a maximize
// button. The boxes of one size say so as well.
inline constexpr Qt::WindowFlags kDialogFrame =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
    Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;

// The frame the window manager puts around the program's windows. It is not
// known before a window is mapped, so it is taken from another window that
// is mapped already, with a frame; none before there is one (and never on a
// screen without a window manager).
std::optional<QMargins> frameOfMappedWindows(const QWidget* window);

// Places a top-level window that is about to be shown so that its frame is
// centred on the available area of its screen; Qt's own guess of a 40-pixel
// frame puts boxes too high.
void centreOnScreen(QWidget* window);

// Places a top-level window that is about to be shown with its frame against
// the right edge of its screen's available area, centred from top to bottom:
// clear of the boxes centred on the screen as far as the screen allows.
void placeAtRightEdge(QWidget* window);

// Moves a window that has grown past its screen's available area back into
// it, as far as its size allows; one within it stays where it is.
void keepWithinScreen(QWidget* window);
// Keeps a window and its whole frame inside the free area of its screen. At
// the first show (place(), from the window's showEvent) the window takes
// its preferred size as far as the room a common frame leaves allows, on its
// opener's screen, centred; once the window manager has framed it, it is
// moved and shrunk, if need be, to fit with the frame it got (a maximized
// main window's frame, the only one known before, has no borders).
class ScreenFit : public QObject {
public:
    ScreenFit(QWidget* window, QSize preferred);
    void place();

private:
    void fitWithOwnFrame();

    QWidget* window_;
    QSize preferred_;
    bool placed_ = false;
    QTimer frameWatch_;
    int frameLooks_ = 0;
};

}  // namespace tovlets::ui
