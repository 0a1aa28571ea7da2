// SPDX-License-Identifier: GPL-3.0-or-later
// The widgets that draw the table: the disks, the faces drawn over them and
// the sunken frames. They draw themselves as
// vectors, so they stay sharp at any scale. A screen reader sees a disk as a
// button whose press flips it, and a face as a picture that can be pressed
// too; their names are written by the window from the table.
#pragma once

#include <QColor>
#include <QLabel>
#include <QString>
#include <QWidget>

#include "game/table.h"

namespace tovlets::ui {

// The hue of each state of a disk: olive, green, yellow, gray and red.
QColor diskColour(DiskState state);

// A disk: filled in the colour of its state, with a 3-pixel maroon outline. A circle
// of the smaller side's diameter centred in the bounds, or an ellipse filling
// them while it is being flipped. The whole rectangle takes the mouse.
class DiskWidget : public QWidget {
    Q_OBJECT
public:
    DiskWidget(int position, QWidget* parent);

    int position() const { return position_; }

    QColor fillColour() const { return brush_; }
    void setFillColour(const QColor& color);
    QColor outlineColour() const { return QColor(128, 0, 0); }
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

    // What a screen reader's press does: the same as a click on the disk.
    void click() { emit clicked(); }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int position_;
    QColor brush_{128, 128, 0};
    DiskShape shape_ = DiskShape::Circle;
    int width_ = 0;
    int height_ = 0;
    qreal scale_ = 1.0;
};

// A face over a disk, smiling or frowning, in purple on a transparent ground.
class FaceWidget : public QWidget {
    Q_OBJECT
public:
    FaceWidget(int position, QWidget* parent);

    int position() const { return position_; }
    Mood mood() const { return mood_; }
    void setMood(Mood mood);
    QColor color() const { return QColor(128, 0, 128); }

    // What a screen reader's press does: the same as a click on the face.
    void click() { emit clicked(); }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void describe();

    int position_;
    Mood mood_ = Mood::Smiling;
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

    // Fits the text again, to the parent's font and the label's width.
    void refit();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void fitNow();
    bool pending_ = false;
};

}  // namespace tovlets::ui
