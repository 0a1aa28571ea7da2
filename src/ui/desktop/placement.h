// SPDX-License-Identifier: GPL-3.0-or-later
// Where the program's boxes open.
#pragma once

#include <Qt>

class QWidget;

namespace tovlets::ui {

// The frame of the program's dialogs and boxes: a caption bar with its
// system menu and a close button, and neither a minimize nor a maximize
// button. The boxes of one size say so as well.
inline constexpr Qt::WindowFlags kDialogFrame =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
    Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;

// Places a top-level window that is about to be shown so that its frame is
// centred on the available area of its screen. The frame is not known before
// the window is mapped, so it is taken from a window that is mapped already;
// Qt's own guess of 40 pixels puts boxes too high.
void centreOnScreen(QWidget* window);

}  // namespace tovlets::ui
