// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/tablewidgets.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "desktop/accessiblefactory.h"
#include "desktop/fonts.h"

namespace tovlets::ui {

// ---------------------------------------------------------------- screen readers

namespace {

// The disks and faces paint themselves, so Qt cannot tell what they are. A
// disk is a button whose press flips it, bound to its number key; a face is a
// picture over it that can be pressed as well.
class PressableAccessible : public QAccessibleWidget {
public:
    PressableAccessible(PositionWidget* control, QAccessible::Role role, int key)
        : QAccessibleWidget(control, role), key_(key) {}

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override {
        if (action == pressAction()) static_cast<PositionWidget*>(widget())->click();
    }
    QStringList keyBindingsForAction(const QString& action) const override {
        if (action != pressAction()) return {};
        return {QString::number(key_)};
    }

private:
    int key_;
};

QAccessibleInterface* tableAccessible(const QString&, QObject* object) {
    if (auto* disk = qobject_cast<DiskWidget*>(object)) {
        return new PressableAccessible(disk, QAccessible::Button, disk->position());
    }
    if (auto* face = qobject_cast<FaceWidget*>(object)) {
        return new PressableAccessible(face, QAccessible::Graphic, face->position());
    }
    return nullptr;
}

}  // namespace

// ---------------------------------------------------------------- a position

PositionWidget::PositionWidget(int position, QWidget* parent)
    : QWidget(parent), position_(position) {
    installAccessibleFactory<tableAccessible>();
}

// ---------------------------------------------------------------- disk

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

namespace {
qreal luminance(const QColor& c) {
    auto linear = [](qreal v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

// The odds' text in the table's units: 11 pixels, as the table's other small texts.
constexpr int kOddsFontSize = 11;
}  // namespace

qreal contrast(const QColor& a, const QColor& b) {
    const qreal la = luminance(a) + 0.05;
    const qreal lb = luminance(b) + 0.05;
    return std::max(la, lb) / std::min(la, lb);
}

QColor textColourOn(const QColor& fill) {
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    return contrast(fill, black) >= contrast(fill, white) ? black : white;
}

void DiskWidget::setFillColour(const QColor& colour) {
    if (brush_ == colour) return;
    brush_ = colour;
    update();
}

void DiskWidget::setShape(DiskShape shape) {
    if (shape_ == shape) return;
    shape_ = shape;
    update();
}

void DiskWidget::setDiskSize(int width, int height) {
    width_ = width;
    height_ = height;
    // Keeps the left and top edges, so a shrinking disk moves towards its
    // upper left corner.
    resize(static_cast<int>(std::lround(std::max(0, width) * scale_)),
           static_cast<int>(std::lround(std::max(0, height) * scale_)));
    update();
}

void DiskWidget::setScale(qreal scale) {
    if (scale_ == scale) return;
    scale_ = scale;
    setDiskSize(width_, height_);
}

void DiskWidget::setOdds(const QString& penalty, const QString& clean) {
    if (oddsPenalty_ == penalty && oddsClean_ == clean) return;
    oddsPenalty_ = penalty;
    oddsClean_ = clean;
    update();
}

void DiskWidget::setFlippable(bool flippable) {
    if (flippable_ == flippable) return;
    flippable_ = flippable;
    update();
}

// The circle of the smaller side inside the outline, in the table's units.
QRectF DiskWidget::circleBounds() const {
    const qreal half = outlineWidth() / 2.0;
    const QRectF bounds(half, half, width_ - outlineWidth(), height_ - outlineWidth());
    const qreal side = std::min(bounds.width(), bounds.height());
    return {bounds.center().x() - side / 2, bounds.center().y() - side / 2, side, side};
}

// Bands of the circle above and below the face drawn over it (the face's
// ring spans about the middle two thirds of the disk's height), between the
// ring and the outline, where the circle is still wide enough for "10.5" or
// "100 %".
QRect DiskWidget::oddsRect(qreal centreY) const {
    const QRectF c = circleBounds();
    const qreal height = kOddsFontSize + 3;
    const QRectF band(c.center().x() - c.width() * 0.3, c.top() + c.height() * centreY - height / 2,
                      c.width() * 0.6, height);
    return QRectF(band.topLeft() * scale_, band.size() * scale_).toAlignedRect();
}

QRect DiskWidget::oddsPenaltyRect() const {
    return oddsRect(0.12);
}

QRect DiskWidget::oddsCleanRect() const {
    return oddsRect(0.915);
}

void DiskWidget::paintEvent(QPaintEvent*) {
    if (width_ <= 0 || height_ <= 0) return;
    // The outline lies inside the bounds, so that a disk never paints over
    // its neighbour.
    const qreal half = outlineWidth() / 2.0;
    QRectF bounds(half, half, width_ - outlineWidth(), height_ - outlineWidth());
    if (bounds.width() < 0 || bounds.height() < 0) return;
    if (shape_ == DiskShape::Circle) bounds = circleBounds();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Drawn in the table's units: a grown disk is painted larger, as
    // vectors, never as a small picture stretched.
    if (scale_ != 1.0) painter.scale(scale_, scale_);
    painter.setPen(QPen(outlineColour(), outlineWidth()));
    painter.setBrush(brush_);
    painter.drawEllipse(bounds);
    if (flippable_) paintRing(painter, bounds);
    if (!oddsPenalty_.isEmpty() || !oddsClean_.isEmpty()) paintOdds(painter);
}

// Black and white dashes read on the yellow and the green alike, and on a
// gray screen as well; the odds' texts stay inside the ring.
void DiskWidget::paintRing(QPainter& painter, const QRectF& bounds) {
    const qreal inset = outlineWidth() / 2.0 + kRingWidth / 2;
    const QRectF ring = bounds.adjusted(inset, inset, -inset, -inset);
    if (ring.width() <= 0 || ring.height() <= 0) return;
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::white, kRingWidth, Qt::SolidLine, Qt::FlatCap));
    painter.drawEllipse(ring);
    // Ramanujan's length of the ellipse, cut into equal dashes and gaps.
    const qreal a = ring.width() / 2;
    const qreal b = ring.height() / 2;
    const qreal length = std::numbers::pi * (3 * (a + b) - std::sqrt((3 * a + b) * (a + 3 * b)));
    const qreal dash = length / (2 * kRingDashes) / kRingWidth;
    QPen dashes(Qt::black, kRingWidth, Qt::CustomDashLine, Qt::FlatCap);
    dashes.setDashPattern({dash, dash});
    painter.setPen(dashes);
    painter.drawEllipse(ring);
}

// At the pixel size the table's scale gives, not a small text stretched.
void DiskWidget::paintOdds(QPainter& painter) {
    painter.resetTransform();
    painter.setFont(
        sansFont(std::max(1, static_cast<int>(std::lround(kOddsFontSize * scale_))), true));
    painter.setPen(textColourOn(brush_));
    painter.drawText(oddsPenaltyRect(), Qt::AlignCenter | Qt::TextDontClip, oddsPenalty_);
    painter.drawText(oddsCleanRect(), Qt::AlignCenter | Qt::TextDontClip, oddsClean_);
}

// ---------------------------------------------------------------- face

FaceWidget::FaceWidget(int position, QWidget* parent) : PositionWidget(position, parent) {
    describe();
}

void FaceWidget::setMood(Mood mood) {
    if (mood_ == mood) return;
    mood_ = mood;
    describe();
    update();
}

void FaceWidget::setColour(const QColor& colour) {
    if (colour_ == colour) return;
    colour_ = colour;
    update();
}

void FaceWidget::describe() {
    setAccessibleName(mood_ == Mood::Smiling ? tr("Face %1, smiling").arg(position())
                                             : tr("Face %1, frowning").arg(position()));
}

void FaceWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Proportions of the face glyph at 96 pixels: a ring about 70 pixels
    // across, centred in the label, drawn with a 5-pixel stroke.
    const QPointF centre(width() / 2.0, height() / 2.0);
    const qreal radius = std::min(width(), height()) * 0.43;
    const qreal stroke = std::max(2.0, radius * 0.14);
    QPen pen(colour(), stroke, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, radius, radius);

    painter.setPen(Qt::NoPen);
    painter.setBrush(colour());
    const qreal eyeDx = radius * 0.36;
    const qreal eyeY = centre.y() - radius * 0.3;
    const qreal eyeRx = radius * 0.11;
    const qreal eyeRy = radius * 0.17;
    painter.drawEllipse(QPointF(centre.x() - eyeDx, eyeY), eyeRx, eyeRy);
    painter.drawEllipse(QPointF(centre.x() + eyeDx, eyeY), eyeRx, eyeRy);

    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const qreal mouthHalf = radius * 0.52;
    QPainterPath mouth;
    if (mood_ == Mood::Smiling) {
        const qreal y = centre.y() + radius * 0.2;
        mouth.moveTo(centre.x() - mouthHalf, y);
        mouth.quadTo(centre.x(), y + radius * 0.62, centre.x() + mouthHalf, y);
    } else {
        const qreal y = centre.y() + radius * 0.55;
        mouth.moveTo(centre.x() - mouthHalf, y);
        mouth.quadTo(centre.x(), y - radius * 0.55, centre.x() + mouthHalf, y);
    }
    painter.drawPath(mouth);
}

// ---------------------------------------------------------------- bevel

SunkenFrame::SunkenFrame(QWidget* parent) : QWidget(parent) {}

void SunkenFrame::setLineWidth(int width) {
    width = std::max(1, width);
    if (lineWidth_ == width) return;
    lineWidth_ = width;
    update();
}

void SunkenFrame::paintEvent(QPaintEvent*) {
    if (width() < 1 || height() < 1) return;
    QPainter painter(this);
    const int line = lineWidth_;
    const int right = width() - line;
    const int bottom = height() - line;
    // Filled one unit wide rather than stroked: a stroke centred on the
    // edge would lose its outer half on a scaled screen.
    const QColor shadow = palette().color(QPalette::Dark);
    const QColor highlight = palette().color(QPalette::Light);
    painter.fillRect(QRect(0, 0, width(), line), shadow);
    painter.fillRect(QRect(0, 0, line, height()), shadow);
    painter.fillRect(QRect(0, bottom, width(), line), highlight);
    painter.fillRect(QRect(right, 0, line, height()), highlight);
}

void FittedLabel::refit() {
    if (window()->testAttribute(Qt::WA_WState_ExplicitShowHide)) {
        fitNow();
    } else {
        pending_ = true;
        update();
    }
}

void FittedLabel::fitNow() {
    pending_ = false;
    const QFont base = parentWidget() != nullptr ? parentWidget()->font() : font();
    QFont font = fitted(base, text(), width());
    for (const FittedLabel* other : std::as_const(row_)) {
        if (other == this || other->isHidden()) continue;
        font.setStretch(
            std::min(font.stretch(), fitted(base, other->text(), other->width()).stretch()));
    }
    setFont(font);
    // Centred, a text wider than the label would show a slice of its middle.
    setToolTip(shownText() == text() ? QString() : text());
}

QString FittedLabel::shownText() const {
    // By the same whole-pixel measure that fitted() narrows by: a text it
    // fitted is never cut for a fraction of a pixel.
    const int room = contentsRect().width();
    if (fontMetrics().horizontalAdvance(text()) <= room) return text();
    return fontMetrics().elidedText(text(), Qt::ElideRight, room);
}

void FittedLabel::paintEvent(QPaintEvent* event) {
    if (pending_) fitNow();
    const QString shown = shownText();
    if (shown == text()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), static_cast<int>(alignment()), palette(),
                          isEnabled(), shown, foregroundRole());
}

}  // namespace tovlets::ui
