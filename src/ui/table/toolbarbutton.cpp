// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/toolbarbutton.h"

#include <QEvent>
#include <QGuiApplication>
#include <QStyleOptionToolButton>
#include <QStylePainter>

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "desktop/fonts.h"
#include "desktop/pictures.h"

namespace tovlets::ui {

namespace {
constexpr int kSpacing = 4;
constexpr int kSideRoom = 3;  // left and right of the caption, inside the frame
// The room above the caption: the largest glyph of the toolbar. Every caption
// sits below it, so that all share one baseline, and each glyph stands on
// the room's floor, its spacing above the caption.
constexpr int kGlyphRoom = 24;
}  // namespace

ToolbarButton::ToolbarButton(const QString& caption, const QString& glyph, int glyphSize,
                             QWidget* parent)
    : QToolButton(parent), glyph_(glyph), baseGlyphSize_(glyphSize) {
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // On a screen scaled above 1 the glyph is its twice-as-fine picture,
    // drawn at 2 or smoothly reduced, rather than the small bitmap stretched.
    setIcon(
        QIcon(storedPicture(qGuiApp->devicePixelRatio() > 1.0 ? finePicturePath(glyph) : glyph)));
    setIconSize(QSize(glyphSize, glyphSize));
    setText(caption);
    setShortcut(QKeySequence());
    setFocusPolicy(Qt::StrongFocus);
}

// Fitted when first painted, which comes after the window is on the screen:
// a narrowed font is a font of its own to load.
const QFont& ToolbarButton::captionFont() {
    if (!fitted_ || fittedText_ != text()) {
        fittedText_ = text();
        QString plain = fittedText_;
        plain.remove(QLatin1Char('&'));
        captionFont_ = fitted(font(), plain, captionRoom());
        fitted_ = true;
    }
    return captionFont_;
}

int ToolbarButton::captionRoom() const {
    return width() - 2 * scaled(kSideRoom);
}

int ToolbarButton::scaled(int units) const {
    return static_cast<int>(std::lround(units * scale_));
}

void ToolbarButton::setScale(qreal scale) {
    if (scale_ == scale) return;
    scale_ = scale;
    setIconSize(QSize(scaled(baseGlyphSize_), scaled(baseGlyphSize_)));
    fitted_ = false;
    update();
}

QPixmap ToolbarButton::glyphPixmap(const QSize& glyph, QIcon::Mode mode) {
    const qreal ratio = devicePixelRatio();
    const QSize pixels(static_cast<int>(std::ceil(glyph.width() * ratio)),
                       static_cast<int>(std::ceil(glyph.height() * ratio)));
    const QList<QSize> sizes = icon().availableSizes();
    const bool iconIsEnough = std::any_of(sizes.begin(), sizes.end(), [&](const QSize& s) {
        return s.width() >= pixels.width() && s.height() >= pixels.height();
    });
    if (scale_ == 1.0 || iconIsEnough) return icon().pixmap(glyph, ratio, mode);
    // The finest picture there is, brought to the glyph's pixels smoothly.
    if (fineGlyph_.isNull()) {
        fineGlyph_ = storedPicture(finePicturePath(glyph_));
        if (fineGlyph_.isNull()) fineGlyph_ = storedPicture(glyph_);
    }
    QPixmap pm = QIcon(fineGlyph_)
                     .pixmap(fineGlyph_.size(), 1.0, mode)
                     .scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    pm.setDevicePixelRatio(ratio);
    return pm;
}

void ToolbarButton::resizeEvent(QResizeEvent* event) {
    QToolButton::resizeEvent(event);
    fitted_ = false;
}

void ToolbarButton::changeEvent(QEvent* event) {
    QToolButton::changeEvent(event);
    if (event->type() == QEvent::FontChange) fitted_ = false;
}

void ToolbarButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    // The frame and face of the button as the style draws them, without
    // the style's own glyph and caption.
    option.text.clear();
    option.icon = QIcon();
    painter.drawComplexControl(QStyle::CC_ToolButton, option);

    // The narrowed caption keeps the baseline of the button's own font.
    const QFont& caption = captionFont();
    const QFontMetrics metrics(caption);
    const QFontMetrics plain(font());
    const QSize glyph = iconSize();
    const int spacing = scaled(kSpacing);
    const int room = std::max(scaled(kGlyphRoom), glyph.height());
    const int block = room + spacing + plain.height();
    int top = (height() - block) / 2;
    int shift = 0;
    if (isDown() || isChecked()) shift = 1;
    top += shift;
    const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
    const QPixmap pixmap = glyphPixmap(glyph, mode);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, scale_ != 1.0);
    painter.drawPixmap(
        QRect(QPoint((width() - glyph.width()) / 2 + shift, top + room - glyph.height()), glyph),
        pixmap);

    painter.setFont(caption);
    const int baseline = top + room + spacing + plain.ascent();
    const QRect captionRect(shift, baseline - metrics.ascent(), width(), metrics.height());
    int flags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextShowMnemonic;
    if (!style()->styleHint(QStyle::SH_UnderlineShortcut, &option, this))
        flags |= Qt::TextHideMnemonic;
    style()->drawItemText(&painter, captionRect, flags, palette(), isEnabled(), text(),
                          QPalette::ButtonText);

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        const int inset = scaled(3);
        focus.rect = rect().adjusted(inset, inset, -inset, -inset);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

}  // namespace tovlets::ui
