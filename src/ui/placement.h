// Where the program's boxes open.
#pragma once

class QWidget;

namespace tovlets::ui {

// Places a top-level window that is about to be shown so that its frame is
// centred on the available area of its screen. The frame is not known before
// the window is mapped, so it is taken from a window that is mapped already;
// Qt's own guess of 40 pixels puts boxes too high.
void centreOnScreen(QWidget* window);

}  // namespace tovlets::ui
