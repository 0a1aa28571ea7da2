// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/fonts.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
#include <QLabel>
#include <algorithm>

namespace tovlets::ui {

QFont sansFont(int pixelSize, bool bold) {
    // The family, and with it its fallbacks for missing letters, exactly as
    // the desktop gives them: a style hint of its own would make the font
    // database work out a second list of fallbacks for the same family.
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    // The normal width, said outright: left open, the font database takes
    // whichever face of the family it lists first, condensed or not, and
    // fitted() would need a font of its own to measure the normal width.
    font.setStretch(QFont::Unstretched);
    return font;
}

QFont fitted(const QFont& font, const QString& text, int width) {
    constexpr int kNarrowest = 75;
    QFont result = font;
    result.setStretch(QFont::Unstretched);

    // Captions are fitted again at every resize and after every change of
    // the table, and every stretch tried loads a font of its own; the answer
    // for one font, text and room never changes. A handful of captions and
    // the players' names are all that come here, so the store stays small;
    // it is emptied should it ever grow.
    static QHash<QString, int> known;
    const QString key = result.key() + QChar(0) + text + QChar(0) + QString::number(width);
    if (const auto found = known.constFind(key); found != known.cend()) {
        result.setStretch(*found);
        return result;
    }

    int stretch = QFont::Unstretched;
    const int natural = QFontMetrics(result).horizontalAdvance(text);
    if (natural > width && natural > 0) {
        // Within one face the width shrinks in proportion to the stretch, but
        // on the way down the font database may take a condensed face, which
        // is wider than the plain one narrowed as far. So the first guess
        // comes from the natural width, and the next one, if that does not
        // fit, from the width measured at the first.
        stretch = std::max(kNarrowest, 100 * width / natural);
        for (;;) {
            result.setStretch(stretch);
            if (stretch <= kNarrowest || QFontMetrics(result).horizontalAdvance(text) <= width)
                break;
            const qreal measured = QFontMetricsF(result).horizontalAdvance(text);
            // Whole-pixel widths are rounded, so anything under half a pixel
            // beyond the room still fits.
            const int guess =
                measured > 0 ? static_cast<int>(stretch * (width + 0.49) / measured) : stretch - 1;
            stretch = std::clamp(guess, kNarrowest, stretch - 1);
        }
    }
    if (known.size() >= 256) known.clear();
    known.insert(key, stretch);
    result.setStretch(stretch);
    return result;
}

void fitLabel(QLabel* label, const QFont& font, int room) {
    label->setFont(font);
    label->adjustSize();
    if (label->width() <= room) return;
    label->setFont(fitted(font, label->text(), room));
    label->adjustSize();
    if (label->width() > room) label->resize(room, label->height());
}

QFont numberFont(int pixelSize) {
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setStyleHint(QFont::Serif);
    font.setPixelSize(pixelSize);
    font.setBold(true);
    return font;
}

}  // namespace tovlets::ui
