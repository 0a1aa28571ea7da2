/*
 * Draws a tool button with its picture above its caption, the two centred as one block, in a font
 * fitted to the button's width. The style paints the bare frame, then paintEvent places picture
 * and caption itself. The fitted font is cached: a resize or font change marks it stale, a new
 * text is noticed by comparison, and the next paint fits it again.
 */
#include "toolbarbutton.h"

#include <QEvent>
#include <QStyleOptionToolButton>
#include <QStylePainter>

#include <algorithm>

#include "fonts.h"
#include "pictures.h"

namespace tovlets::ui {

namespace {
constexpr int kSpacing = 4;
constexpr int kSideRoom = 2;  // left and right of the caption, inside the frame
}  // namespace

ToolbarButton::ToolbarButton(const QString& caption, const QString& glyph, int glyphSize,
                             QWidget* parent)
    : QToolButton(parent) {
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setIcon(QIcon(storedPicture(glyph)));
    setIconSize(QSize(glyphSize, glyphSize));
    setText(caption);
    // Setting the text makes an Alt shortcut of a letter marked with an ampersand, so this has to
    // follow it; a later setText would bring the shortcut back.
    setShortcut(QKeySequence());
    setFocusPolicy(Qt::StrongFocus);
}

// Fitted when first painted, which comes after the window is on the screen:
// a narrowed font is a font of its own to load.
const QFont& ToolbarButton::captionFont() {
    if (!fitted_ || fittedText_ != text()) {
        fittedText_ = text();
        QString plain = fittedText_;
        // A single ampersand only marks the underlined letter and takes no width when drawn, so it
        // is not measured.
        plain.remove(QLatin1Char('&'));
        captionFont_ = fitted(font(), plain, captionRoom());
        fitted_ = true;
    }
    return captionFont_;
}

int ToolbarButton::captionRoom() const {
    // A button 60 pixels wide leaves 56 for the caption.
    return width() - 2 * kSideRoom;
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

    const QFont& caption = captionFont();
    const QFontMetrics metrics(caption);
    const QSize glyph = iconSize();
    // With a 32-pixel picture and a 13-pixel text line the block is 32 + 4 + 13 = 49; in a height
    // of 60, top becomes 5.
    const int block = glyph.height() + kSpacing + metrics.height();
    int top = (height() - block) / 2;
    int shift = 0;
    // A pressed or checked button moves picture and caption one pixel right and down.
    if (isDown() || isChecked()) shift = 1;
    top += shift;
    const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
    const QPixmap pixmap = icon().pixmap(glyph, devicePixelRatio(), mode);
    painter.drawPixmap(QRect(QPoint((width() - glyph.width()) / 2 + shift, top), glyph), pixmap);

    painter.setFont(caption);
    const QRect captionRect(shift, top + glyph.height() + kSpacing, width(), metrics.height());
    int flags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextShowMnemonic;
    if (!style()->styleHint(QStyle::SH_UnderlineShortcut, &option, this))
        flags |= Qt::TextHideMnemonic;
    style()->drawItemText(&painter, captionRect, flags, palette(), isEnabled(), text(),
                          QPalette::ButtonText);

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(3, 3, -3, -3);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

}  // namespace tovlets::ui
