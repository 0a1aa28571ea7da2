// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/aboutbox.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "desktop/fonts.h"
#include "desktop/palette.h"
#include "desktop/pictures.h"
#include "desktop/placement.h"

namespace tovlets::ui {

namespace {
// A button whose glyph sits 2 pixels from its left edge, with the caption
// centred in the room to the right of the glyph.
class GlyphAtLeftButton : public QPushButton {
public:
    using QPushButton::QPushButton;
    static constexpr int kMargin = 2;

protected:
    // The style gets an option stripped of text and icon, so it paints just the button's face; the
    // glyph and caption are then painted on top by hand, from the button's own icon() and text().
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        // The face and frame as the style draws them, then glyph and caption.
        option.text.clear();
        option.icon = QIcon();
        painter.drawControl(QStyle::CE_PushButton, option);
        // Stays (0, 0) unless the button is down or checked. Glyph and caption both take this one
        // shift, so they move together when pressed.
        QPoint shift;
        if (isDown() || isChecked()) {
            shift = QPoint(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                           style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
        }
        const QSize glyph = iconSize();
        // Centred by height: a 16-pixel glyph in a 27-pixel button starts at (27 - 16) / 2 = 5.
        const QRect glyphRect =
            QRect(QPoint(kMargin, (height() - glyph.height()) / 2), glyph).translated(shift);
        const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
        painter.drawPixmap(glyphRect, icon().pixmap(glyph, devicePixelRatio(), mode));
        // With a 16-pixel glyph in a 77-pixel button the caption's room starts at 2 + 16 = 18 and
        // is 77 - 18 = 59 wide.
        const QRect room =
            QRect(kMargin + glyph.width(), 0, width() - kMargin - glyph.width(), height())
                .translated(shift);
        // An ampersand in the caption marks the shortcut letter; the hide flag still drops the
        // ampersand but leaves out the underline.
        int flags = Qt::AlignCenter | Qt::TextShowMnemonic;
        if (!style()->styleHint(QStyle::SH_UnderlineShortcut, &option, this))
            flags |= Qt::TextHideMnemonic;
        style()->drawItemText(&painter, room, flags, palette(), isEnabled(), text(),
                              QPalette::ButtonText);
    }
};

// The parent must have its final size before this is called, because the width limit keeps the
// left margin on the right too: at x = 8 in the 281-pixel panel a line may take 281 - 16 = 265
// pixels.
QLabel* makeLabel(const QString& name, const QString& caption, const QFont& font,
                  const QColor& colour, QPoint at, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    setTextColour(label, colour);
    label->setText(caption);
    label->move(at);
    // A longer line narrows rather than running out of the panel.
    fitLabel(label, font, parent->width() - 2 * at.x());
    return label;
}
}  // namespace

AboutBox::AboutBox(QWidget* parent) : BuiltAtFirstShow(parent, kDialogFrame) {
    setObjectName(QStringLiteral("aboutBox"));
    setWindowTitle(tr("About"));
    setFont(sansFont(13, false));
    setFixedSize(298, 213);
}

// Creates the children that showEvent() and colourTexts() dereference, so it must run before
// either.
void AboutBox::build() {
    // A lowered outer bevel around a raised inner one.
    panel_ = new QFrame(this);
    panel_->setObjectName(QStringLiteral("panel"));
    panel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel_->setLineWidth(1);
    panel_->setGeometry(8, 8, 281, 161);
    auto* inner = new QFrame(panel_);
    inner->setFrameStyle(QFrame::Panel | QFrame::Raised);
    inner->setLineWidth(1);
    // One pixel in on each side (1 + 279 + 1 = 281), which leaves the outer frame's line visible.
    inner->setGeometry(1, 1, 279, 159);

    icon_ = new QLabel(panel_);
    icon_->setObjectName(QStringLiteral("icon"));
    icon_->setPixmap(
        storedPicture(QStringLiteral(":/tovlets/icons/hicolor/32x32/apps/tovlets.png")));
    icon_->setScaledContents(true);
    icon_->setGeometry(8, 8, 32, 32);
    icon_->setAccessibleName(tr("Tovlets icon"));

    const QFont small = sansFont(11, true);
    // The colours passed to these labels are provisional; colourTexts() replaces them at the end
    // of build().
    name_ = makeLabel(QStringLiteral("name"), tr("Tovlets"), sansFont(19, true), kNavy, {88, 16},
                      panel_);
    version_ =
        makeLabel(QStringLiteral("version"), tr("Version 1.0"), small, Qt::black, {89, 40}, panel_);
    copyright_ =
        makeLabel(QStringLiteral("copyright"), tr("Copyright (C) 2026 The Tovlets developers"),
                  small, Qt::black, {8, 80}, panel_);
    comment_ = makeLabel(QStringLiteral("comment"), tr("Free software - Enjoy"), small, Qt::black,
                         {8, 104}, panel_);
    comment_->setWordWrap(true);
    // Wrapping is switched on first, so the height asked for at 108 pixels counts the wrapped
    // lines.
    comment_->resize(108, comment_->heightForWidth(108));

    okButton_ = new GlyphAtLeftButton(okGlyph(), tr("OK"), this);
    okButton_->setObjectName(QStringLiteral("okButton"));
    okButton_->setFont(small);
    okButton_->setGeometry(111, 178, 77, 27);
    okButton_->setDefault(true);
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
    colourTexts();
}

// Records the scheme it used in coloured_, which changeEvent() compares to tell whether the inks
// are out of date.
void AboutBox::colourTexts() {
    coloured_ = shownScheme();
    const TableInks& inks = tableInks(coloured_);
    setTextColour(name_, inks.total);
    for (QLabel* label : {version_, copyright_, comment_}) setTextColour(label, inks.text);
}

void AboutBox::changeEvent(QEvent* event) {
    BuiltAtFirstShow::changeEvent(event);
    // A palette change can arrive before build() has made the labels, hence the null test; one
    // that leaves the scheme as it was needs no recolouring.
    if (event->type() == QEvent::PaletteChange && name_ != nullptr && coloured_ != shownScheme())
        colourTexts();
}

void AboutBox::keyPressEvent(QKeyEvent* event) {
    // There is no cancel button, so Escape has nothing to press.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Returning here keeps the key from QDialog, which would close the box on Escape.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Runs at each show, so a box that was moved and closed comes back centred with the focus on OK.
void AboutBox::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    centreOnScreen(this);
    okButton_->setFocus(Qt::OtherFocusReason);
}

}  // namespace tovlets::ui
