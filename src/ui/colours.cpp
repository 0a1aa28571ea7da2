// SPDX-License-Identifier: GPL-3.0-or-later
#include "colours.h"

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

QColor diskColour(DiskState state) {
    switch (state) {
        case DiskState::Undealt:
            return {128, 128, 0};
        case DiskState::Dealt:
            return {0, 128, 0};
        case DiskState::Eligible:
            return {255, 255, 0};
        case DiskState::Ineligible:
            return {128, 128, 128};
        case DiskState::Missed:
            return {255, 0, 0};
    }
    return {};
}

}  // namespace tovlets::ui
