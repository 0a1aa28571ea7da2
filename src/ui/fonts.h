// The fonts of the window. The table was laid out for a small bold sans-serif
// face at fixed pixel heights; the desktop's own sans-serif family stands in
// for it, and a bold serif that Debian ships draws the revealed numbers.
#pragma once

#include <QFont>
#include <QString>

namespace tovlets::ui {

// The desktop's sans-serif family at a character height of pixelSize pixels,
// at its normal width.
QFont sansFont(int pixelSize, bool bold);
// The font narrowed, down to three quarters of its width, until the text
// fits into width pixels. The layout's fixed boxes were made for a narrow
// face; wider desktop fonts keep the boxes and the whole text this way.
QFont fitted(const QFont& font, const QString& text, int width);
// The revealed numbers: bold serif, 96 pixels (72 points at 96 dots per inch).
QFont numberFont();

}  // namespace tovlets::ui
