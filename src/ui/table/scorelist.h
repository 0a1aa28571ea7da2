// SPDX-License-Identifier: GPL-3.0-or-later
// A seat's score list: one line per hand, oldest first, in a sunken box
// that scrolls line by line once it is full. It draws its lines with the
// style's own item-view pieces, so it looks and behaves like a list box,
// but it is one light widget: six item views (each with its model,
// selection model, delegate, viewport and two scroll bars) cost the start of
// the window more time and memory than all of its other controls.
#pragma once

#include <QFrame>
#include <QString>
#include <QStringList>

class QScrollBar;

namespace tovlets::ui {

class ScoreList : public QFrame {
    Q_OBJECT
public:
    explicit ScoreList(QWidget* parent = nullptr);

    int count() const { return static_cast<int>(lines_.size()); }
    QString line(int row) const;
    void addLine(const QString& text);
    void clear();

    // Pixels each line takes: 13 on the table as designed, more on a grown one.
    void setLineHeight(int pixels);

    // The line the keyboard works on, -1 when there is none. Picked by a key
    // or the mouse (or here), it is selected too; a list entered with the
    // keyboard starts at its first line in view, not yet selected.
    int currentRow() const { return current_; }
    void setCurrentRow(int row);
    bool isSelected(int row) const { return selected_ && row >= 0 && row == current_; }
    // The line shown at the top.
    int topRow() const { return top_; }
    // Rows that fit whole between the top and bottom edges.
    int rowsShown() const;
    // Whether the newest line is in view. While it is, a line added, a
    // taller line or a smaller list scrolls to keep it there; scrolled back
    // from the end, the list keeps the lines shown.
    bool showsLastLine() const;
    // The line at a point of the widget, or -1.
    int rowAt(const QPoint& point) const;
    // Where a line is drawn, in the widget's coordinates.
    QRect lineRect(int row) const;
    // Counts the changes of the lines, so that what was read of them (a
    // screen reader's items) can tell it is out of date.
    int revision() const { return revision_; }
    // Made the first time the lines no longer fit; hidden again when they do.
    QScrollBar* scrollBar() const { return bar_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QRect linesArea() const;
    void setTopRow(int row);
    void placeScrollBar();
    void scrollTo(int row);
    void linesChanged();

    QStringList lines_;
    int lineHeight_ = 13;
    int current_ = -1;
    bool selected_ = false;
    int top_ = 0;
    int revision_ = 0;
    QScrollBar* bar_ = nullptr;
};

}  // namespace tovlets::ui
