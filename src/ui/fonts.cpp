/*
 * Builds fonts at fixed pixel sizes without keeping state; fitted() measures a font such as
 * sansFont() returns and narrows a copy.
 */
#include "fonts.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <algorithm>

namespace tovlets::ui {

QFont sansFont(int pixelSize, bool bold) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

QFont fitted(const QFont& font, const QString& text, int width) {
    constexpr int kNarrowest = 75;
    QFont result = font;
    result.setStretch(QFont::Unstretched);
    const int natural = QFontMetrics(result).horizontalAdvance(text);
    // Also keeps a zero width out of the division below.
    if (natural <= width || natural <= 0) return result;
    // A proportional first guess: 120 pixels of text for a width of 100 starts at 83. The loop
    // then steps down until it fits or reaches 75, where it may still be too wide.
    int stretch = std::max(kNarrowest, 100 * width / natural);
    for (;; --stretch) {
        result.setStretch(stretch);
        if (stretch <= kNarrowest || QFontMetrics(result).horizontalAdvance(text) <= width) break;
    }
    return result;
}

QFont numberFont() {
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setStyleHint(QFont::Serif);
    font.setPixelSize(96);
    font.setBold(true);
    return font;
}

}  // namespace tovlets::ui
