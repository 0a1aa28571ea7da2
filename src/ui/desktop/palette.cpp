// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/palette.h"

#include <QApplication>
#include <QStyle>
#include <QWidget>

namespace tovlets::ui {

namespace {

// Every role is the palette's own, so a later change of the desktop's
// palette does not reach into it.
QPalette owned(QPalette palette) {
    // With every bit of the resolve mask set, Qt treats all the colours as set on purpose and
    // fills none of them in from another palette when it merges the two.
    palette.setResolveMask(~QPalette::ResolveMask{0});
    return palette;
}

// Every field has to be filled before fromRoles() reads it, since a default QColor is invalid.
struct Roles {
    QColor window, windowText, base, alternateBase, text, button, buttonText, brightText;
    QColor light, midlight, mid, dark, shadow;
    QColor highlight, highlightedText, link, linkVisited, toolTipBase, toolTipText, placeholder;
    QColor disabledText, disabledHighlight;
};

// Active and Inactive come out alike, so a window keeps its colours when it loses the focus.
// Disabled differs only in its three text roles, which share one gray, and in Base and Highlight.
QPalette fromRoles(const Roles& r) {
    QPalette p;
    for (const QPalette::ColorGroup group :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool off = group == QPalette::Disabled;
        p.setColor(group, QPalette::Window, r.window);
        p.setColor(group, QPalette::WindowText, off ? r.disabledText : r.windowText);
        // A disabled field takes the window's ground and so stops looking like a place to type: in
        // the dark palette 0x2D instead of 0x1E.
        p.setColor(group, QPalette::Base, off ? r.window : r.base);
        p.setColor(group, QPalette::AlternateBase, r.alternateBase);
        p.setColor(group, QPalette::Text, off ? r.disabledText : r.text);
        p.setColor(group, QPalette::Button, r.button);
        p.setColor(group, QPalette::ButtonText, off ? r.disabledText : r.buttonText);
        p.setColor(group, QPalette::BrightText, r.brightText);
        p.setColor(group, QPalette::Light, r.light);
        p.setColor(group, QPalette::Midlight, r.midlight);
        p.setColor(group, QPalette::Mid, r.mid);
        p.setColor(group, QPalette::Dark, r.dark);
        p.setColor(group, QPalette::Shadow, r.shadow);
        p.setColor(group, QPalette::Highlight, off ? r.disabledHighlight : r.highlight);
        p.setColor(group, QPalette::HighlightedText, r.highlightedText);
        p.setColor(group, QPalette::Link, r.link);
        p.setColor(group, QPalette::LinkVisited, r.linkVisited);
        p.setColor(group, QPalette::ToolTipBase, r.toolTipBase);
        p.setColor(group, QPalette::ToolTipText, r.toolTipText);
        p.setColor(group, QPalette::PlaceholderText, r.placeholder);
    }
    return p;
}

}  // namespace

QPalette lightPalette() {
    QPalette light = QApplication::style()->standardPalette();
    // Lightness runs from 0 to 255. All three tests must pass for the style's palette to stay: a
    // window of 0xF0 gives 240 and passes, while one of 0x2D gives 45 and fails. The text is
    // tested too, because dark texts are what the table's hues are chosen to sit with.
    if (light.color(QPalette::Window).lightness() < 192 ||
        light.color(QPalette::WindowText).lightness() > 64 ||
        light.color(QPalette::Base).lightness() < 192) {
        // Qt works out the other roles from this one button colour, which also becomes the
        // window's.
        light = QPalette(QColor(0xF0, 0xF0, 0xF0));
    }
    return owned(light);
}

// The texts at 12:1 and more on their grounds; the selection's white text
// at 6:1 on its blue.
QPalette darkPalette() {
    Roles r;
    r.window = QColor(0x2D, 0x2D, 0x2D);
    r.windowText = QColor(0xEE, 0xEE, 0xEE);
    r.base = QColor(0x1E, 0x1E, 0x1E);
    r.alternateBase = QColor(0x35, 0x35, 0x35);
    // A copy, as are the button and tool tip texts below, so windowText must be set before them.
    r.text = r.windowText;
    r.button = QColor(0x3A, 0x3A, 0x3A);
    r.buttonText = r.windowText;
    r.brightText = QColor(0xFF, 0x8A, 0x80);
    // The five bevel shades keep their order around the button's 0x3A: light and midlight above
    // it, mid, dark and shadow below, so raised and sunken edges still read correctly on a dark
    // ground.
    r.light = QColor(0x6A, 0x6A, 0x6A);
    r.midlight = QColor(0x4A, 0x4A, 0x4A);
    r.mid = QColor(0x26, 0x26, 0x26);
    r.dark = QColor(0x16, 0x16, 0x16);
    r.shadow = QColor(0x0C, 0x0C, 0x0C);
    r.highlight = QColor(0x2A, 0x5D, 0xB0);
    r.highlightedText = Qt::white;
    r.link = QColor(0x8A, 0xB4, 0xF8);
    r.linkVisited = QColor(0xC5, 0x8A, 0xF9);
    r.toolTipBase = QColor(0x3C, 0x3C, 0x3C);
    r.toolTipText = r.windowText;
    r.placeholder = QColor(0xA8, 0xA8, 0xA8);
    r.disabledText = QColor(0x8A, 0x8A, 0x8A);
    r.disabledHighlight = QColor(0x50, 0x50, 0x50);
    return owned(fromRoles(r));
}

// White on black, the frames and bevels white too, and the selection black
// on cyan.
QPalette highContrastPalette() {
    Roles r;
    r.window = Qt::black;
    r.windowText = Qt::white;
    r.base = Qt::black;
    // Just off black, so that alternate rows can be told from the base.
    r.alternateBase = QColor(0x1A, 0x1A, 0x1A);
    r.text = Qt::white;
    r.button = Qt::black;
    r.buttonText = Qt::white;
    r.brightText = QColor(0xFF, 0xFF, 0x00);
    r.light = Qt::white;
    r.midlight = QColor(0xC0, 0xC0, 0xC0);
    r.mid = QColor(0x80, 0x80, 0x80);
    r.dark = Qt::white;
    r.shadow = Qt::white;
    r.highlight = QColor(0x1A, 0xEB, 0xFF);
    r.highlightedText = Qt::black;
    r.link = QColor(0xFF, 0xFF, 0x00);
    r.linkVisited = QColor(0xFF, 0xB0, 0xFF);
    r.toolTipBase = Qt::black;
    r.toolTipText = Qt::white;
    r.placeholder = QColor(0xC0, 0xC0, 0xC0);
    r.disabledText = QColor(0xA6, 0xA6, 0xA6);
    r.disabledHighlight = QColor(0x60, 0x60, 0x60);
    return owned(fromRoles(r));
}

// Only the text's role is the widget's own: the others still follow the
// application's palette when the appearance changes.
void setTextColour(QWidget* widget, const QColor& colour) {
    QPalette pal = widget->palette();
    // The palette read above is the merged one, with inherited colours in it. Clearing the mask
    // first leaves setColor() to mark the text role alone; otherwise marks already there would go
    // back to the widget too.
    pal.setResolveMask(0);
    // Given no group, this sets the colour for all three, so the text keeps it when the widget is
    // disabled.
    pal.setColor(QPalette::WindowText, colour);
    widget->setPalette(pal);
}

}  // namespace tovlets::ui
