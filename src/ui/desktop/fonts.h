// SPDX-License-Identifier: GPL-3.0-or-later
// The fonts of the window: the desktop's own sans-serif family, small and
// bold, at fixed pixel heights for the table's texts, and a bold serif that
// Debian ships for the revealed numbers.
#pragma once

#include <QFont>
#include <QString>

class QLabel;

namespace tovlets::ui {

// The desktop's sans-serif family at a character height of pixelSize pixels,
// at its normal width.
QFont sansFont(int pixelSize, bool bold);
// The font narrowed, down to three quarters of its width, until the text
// fits into width pixels. The layout's boxes have fixed sizes; a wide desktop
// font keeps them and the whole text this way.
QFont fitted(const QFont& font, const QString& text, int width);
// A label in font, sized to its text, whose text narrows (fitted()) rather
// than run past room pixels; it is never wider than room.
void fitLabel(QLabel* label, const QFont& font, int room);
// The revealed numbers: bold serif, 96 pixels (72 points at 96 dots per inch)
// on the table as designed, more on a grown one.
QFont numberFont(int pixelSize = 96);

}  // namespace tovlets::ui
