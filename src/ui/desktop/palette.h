// SPDX-License-Identifier: GPL-3.0-or-later
// The window's colours: the table's dark hues, the program's own light,
// dark and high-contrast palettes, and the colour of a widget's text.
#pragma once

#include <QColor>
#include <QPalette>

class QWidget;

namespace tovlets::ui {

// The dark hues of the table and its boxes, each named once, with what it colours.
inline const QColor kMaroon(128, 0, 0);    // the status line, the disks' outlines
inline const QColor kPurple(128, 0, 128);  // the seats' names, the faces
inline const QColor kNavy(0, 0, 128);      // the totals, the program's name in About

// The table's texts are black, purple, navy and maroon, chosen for a light
// window: the style's own light palette, or a light gray of its own where
// the style's is not light.
QPalette lightPalette();
// A dark gray window with light texts, and black with white texts and
// frames; every role set, the disabled ones included.
QPalette darkPalette();
QPalette highContrastPalette();

void setTextColour(QWidget* widget, const QColor& colour);

}  // namespace tovlets::ui
