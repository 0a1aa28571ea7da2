// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/phonemark.h"

#include <QPainter>
#include <QPainterPath>

namespace tovlets::ui {

PhoneMark::PhoneMark(QWidget* parent) : QWidget(parent) {
    // Clicks go through to whatever lies under the mark.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// In unscaled design pixels. QRect::right() is the last pixel inside: for seat 0 it is 115 + 60 -
// 1 = 174, so the mark covers 176 to 182, short of seat 1's column at 185.
QRect PhoneMark::place(int seat) {
    const QRect scores = layout::kSeatPlaces.at(static_cast<std::size_t>(seat)).scores;
    const QRect name = layout::kSeatPlaces.at(static_cast<std::size_t>(seat)).name;
    return {scores.right() + 2, name.top(), 7, 13};
}

void PhoneMark::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The pen straddles the path, so half a pixel's inset keeps a one-pixel outline inside the
    // widget.
    const QRectF body = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal unit = body.width() / 7.0;
    painter.setPen(QPen(Qt::black, std::max<qreal>(1.0, unit)));
    painter.setBrush(QColor(0, 0, 128));
    painter.drawRoundedRect(body, 1.5 * unit, 1.5 * unit);
    // The screen, and the button below it.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRect(body.adjusted(1.5 * unit, 1.5 * unit, -1.5 * unit, -3.5 * unit));
    painter.drawEllipse(QPointF(body.center().x(), body.bottom() - 1.6 * unit), 0.8 * unit,
                        0.8 * unit);
}

}  // namespace tovlets::ui
