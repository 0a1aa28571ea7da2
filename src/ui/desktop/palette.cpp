// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/palette.h"

#include <QApplication>
#include <QStyle>
#include <QWidget>

namespace tovlets::ui {

QPalette lightPalette() {
    QPalette light = QApplication::style()->standardPalette();
    if (light.color(QPalette::Window).lightness() < 192 ||
        light.color(QPalette::WindowText).lightness() > 64 ||
        light.color(QPalette::Base).lightness() < 192) {
        light = QPalette(QColor(0xF0, 0xF0, 0xF0));
    }
    // Every role is the window's own, so a later change of the desktop's
    // palette does not reach into it.
    light.setResolveMask(~QPalette::ResolveMask{0});
    return light;
}

void setTextColour(QWidget* widget, const QColor& colour) {
    QPalette pal = widget->palette();
    pal.setColor(QPalette::WindowText, colour);
    widget->setPalette(pal);
}

}  // namespace tovlets::ui
