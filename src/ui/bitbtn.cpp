/*
 * Paints a tool button in two steps: the style draws the bare frame and face, then the glyph and
 * caption are placed over it by hand. The caption's font is worked out ahead of painting, at each
 * resize and font change, and kept in captionFont_, so a repaint only reads it. The widget's own
 * font stays untouched and is the starting point of each new fit.
 */
#include "bitbtn.h"

#include <QEvent>
#include <QPainter>
#include <QStyleOptionToolButton>
#include <QStylePainter>

#include "fonts.h"

namespace tovlets::ui {

namespace {
constexpr int kSpacing = 4;
constexpr int kSideRoom = 2;  // left and right of the caption, inside the frame
}  // namespace

TBitBtn::TBitBtn(const QString& caption, const QString& glyph, int glyphSize, QWidget* parent)
    : QToolButton(parent) {
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setIcon(QIcon(glyph));
    setIconSize(QSize(glyphSize, glyphSize));
    setText(caption);
    // Must follow setText(), which turns the caption's marked letter into a shortcut.
    setShortcut(QKeySequence());
    setFocusPolicy(Qt::StrongFocus);
    captionFont_ = font();
}

void TBitBtn::fitCaption() {
    QString plain = text();
    plain.remove(QLatin1Char('&'));
    // A button 80 pixels wide leaves 76 for the caption. Fitting from font() rather than
    // captionFont_ lets the caption widen again when the button grows.
    captionFont_ = fitted(font(), plain, width() - 2 * kSideRoom);
}

void TBitBtn::resizeEvent(QResizeEvent* event) {
    QToolButton::resizeEvent(event);
    fitCaption();
}

void TBitBtn::changeEvent(QEvent* event) {
    QToolButton::changeEvent(event);
    if (event->type() == QEvent::FontChange) fitCaption();
}

void TBitBtn::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    // The frame and face of the button as the style draws them, without
    // the style's own glyph and caption.
    option.text.clear();
    option.icon = QIcon();
    painter.drawComplexControl(QStyle::CC_ToolButton, option);

    const QFontMetrics metrics(captionFont_);
    const QSize glyph = iconSize();
    const int block = glyph.height() + kSpacing + metrics.height();
    int top = (height() - block) / 2;
    int shift = 0;
    // A pressed or checked button moves glyph and caption one pixel right and down together.
    if (isDown() || isChecked()) shift = 1;
    top += shift;
    const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
    const QPixmap pixmap = icon().pixmap(glyph, devicePixelRatio(), mode);
    painter.drawPixmap(QRect(QPoint((width() - glyph.width()) / 2 + shift, top), glyph), pixmap);

    painter.setFont(captionFont_);
    const QRect captionRect(shift, top + glyph.height() + kSpacing, width(), metrics.height());
    int flags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextShowMnemonic;
    // Some styles show the underline only at times; the letter is then drawn plain, without its
    // ampersand.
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
