// SPDX-License-Identifier: GPL-3.0-or-later
// The widgets that draw the table: the disks, the faces drawn over them and
// the sunken frames. They draw themselves as
// vectors, so they stay sharp at any scale. A screen reader sees a disk as a
// button whose press flips it, and a face as a picture that can be pressed
// too; their names are written by the window from the table.
#pragma once

#include <QColor>
#include <QLabel>
#include <QList>
#include <QString>
#include <QWidget>

#include "desktop/palette.h"
#include "game/table.h"

namespace tovlets::ui {

// The hue of each state of a disk: olive, green, yellow, gray and red.
QColor diskColour(DiskState state);
// Black or white, whichever stands out more from a disk's fill: the odds
// drawn on it are read on every colour, whatever the desktop's theme.
QColor textColourOn(const QColor& fill);
// How far two colours stand apart, from 1 to 21: the ratio of their
// relative luminances (each plus 0.05).
qreal contrast(const QColor& a, const QColor& b);

// What lies over one of the five positions and flips its disk when pressed:
// the disk and its face. A screen reader presses it as a click does.
class PositionWidget : public QWidget {
    Q_OBJECT
public:
    PositionWidget(int position, QWidget* parent);

    int position() const { return position_; }
    // What a screen reader's press does: the same as a click.
    void click() { emit clicked(); }

signals:
    void clicked();

private:
    int position_;
};

// A disk: filled in the colour of its state, with a 3-pixel maroon outline. A circle
// of the smaller side's diameter centred in the bounds, or an ellipse filling
// them while it is being flipped. The whole rectangle takes the mouse.
class DiskWidget : public PositionWidget {
    Q_OBJECT
public:
    using PositionWidget::PositionWidget;

    QColor fillColour() const { return brush_; }
    void setFillColour(const QColor& colour);
    QColor outlineColour() const { return kMaroon; }
    int outlineWidth() const { return 3; }
    DiskShape shape() const { return shape_; }
    void setShape(DiskShape shape);

    // The size the rules gave the disk, in the table's units. The implosion
    // takes it to zero and below; the widget then keeps an empty rectangle
    // and draws nothing.
    int diskWidth() const { return width_; }
    int diskHeight() const { return height_; }
    void setDiskSize(int width, int height);
    // Pixels of the window a unit of the table takes: the widget's size and
    // everything it draws, the outline included, grow by it.
    qreal scale() const { return scale_; }
    void setScale(qreal scale);

    // The odds drawn inside the disk, in small text at the table's scale:
    // the expected penalty above the face, the chance of a clean hand below
    // it. Empty texts draw nothing.
    QString oddsPenalty() const { return oddsPenalty_; }
    QString oddsClean() const { return oddsClean_; }
    void setOdds(const QString& penalty, const QString& clean);
    // Where the two are drawn, in the widget's pixels.
    QRect oddsPenaltyRect() const;
    QRect oddsCleanRect() const;

    // A disk that may be flipped now carries a ring of its own besides its
    // colour, for the players who cannot tell the colours apart: white with
    // black dashes, just inside the outline, in every appearance.
    bool flippable() const { return flippable_; }
    void setFlippable(bool flippable);
    // In the table's units: the ring is this wide, lies against the
    // outline's inner edge, and is cut into this many black dashes (with
    // as many white gaps of the same length between them).
    static constexpr qreal kRingWidth = 4;
    static constexpr int kRingDashes = 12;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRectF circleBounds() const;
    // A band across the circle, centred at centreY of its height.
    QRect oddsRect(qreal centreY) const;
    void paintOdds(QPainter& painter);
    void paintRing(QPainter& painter, const QRectF& bounds);

    QString oddsPenalty_;
    QString oddsClean_;
    QColor brush_{128, 128, 0};
    DiskShape shape_ = DiskShape::Circle;
    int width_ = 0;
    int height_ = 0;
    qreal scale_ = 1.0;
    bool flippable_ = false;
};

// A face over a disk, smiling or frowning, in purple on a transparent ground,
// or in the colour that stands out from its disk (setColour).
class FaceWidget : public PositionWidget {
    Q_OBJECT
public:
    FaceWidget(int position, QWidget* parent);

    Mood mood() const { return mood_; }
    void setMood(Mood mood);
    QColor colour() const { return colour_; }
    void setColour(const QColor& colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void describe();

    Mood mood_ = Mood::Smiling;
    QColor colour_ = kPurple;
};

// A lowered box outline: shadow on the top and left edges, highlight on the
// bottom and right ones.
class SunkenFrame : public QWidget {
    Q_OBJECT
public:
    explicit SunkenFrame(QWidget* parent);

    // How many pixels wide each edge is: one, or more on a grown table.
    int lineWidth() const { return lineWidth_; }
    void setLineWidth(int width);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int lineWidth_ = 1;
};

// A label whose font is its parent's, narrowed until its text fits its
// width (fitted()). Before its window is first shown the fitting waits for
// the first paint, so that start-up does not wait for the narrowed fonts;
// afterwards it is done at once.
class FittedLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

    // Fits the text again, to the parent's font and the label's width. A
    // text too wide even in the narrowest font shows its beginning, cut with
    // an ellipsis, and the whole of it in its tooltip.
    void refit();
    // The labels of one row, this one among them (they live as long as it):
    // all of them are drawn in one font, narrowed as far as the shown label
    // that needs it most. Each is refitted when any of their texts changes.
    void setRow(const QList<FittedLabel*>& row) { row_ = row; }
    // The text as it is drawn: the whole text, or its beginning and "…".
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void fitNow();
    bool pending_ = false;
    QList<FittedLabel*> row_;
};

}  // namespace tovlets::ui
