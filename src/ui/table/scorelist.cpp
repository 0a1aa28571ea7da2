// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/scorelist.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QWheelEvent>
#include <algorithm>

#include "desktop/accessiblefactory.h"

namespace tovlets::ui {

namespace {

// ---------------------------------------------------------------- screen readers

// A line of the list as a screen reader sees it: an item of the list, named
// by its points.
class ScoreLineAccessible : public QAccessibleInterface {
public:
    ScoreLineAccessible(ScoreList* list, int row) : list_(list), row_(row) {}

    // A reader can hold this item after its list is gone or has fewer lines. The QPointer then
    // reads null or the row is past the end, so the text, rectangle and state check here first and
    // answer with empty values.
    bool isValid() const override { return list_ != nullptr && row_ < list_->count(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return list_ != nullptr ? list_->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(list_);
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name && isValid() ? list_->line(row_) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid()) return {};
        const QRect r = list_->lineRect(row_);
        return QRect(list_->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid()) return s;
        s.selectable = true;
        s.focusable = true;
        s.selected = list_->isSelected(row_);
        s.focused = list_->currentRow() == row_ && list_->hasFocus();
        // Only rows that fit whole count as shown, so a line partly drawn at the bottom edge is
        // reported as offscreen.
        const bool shown = row_ >= list_->topRow() && row_ < list_->topRow() + list_->rowsShown();
        s.invisible = !list_->isVisible();
        s.offscreen = !shown;
        return s;
    }

private:
    QPointer<ScoreList> list_;
    int row_;
};

// The list itself: a list whose items are its lines. The lines' interfaces
// are made when a reader first asks for them, and let go once the lines have
// changed. The list is not told of its reader: the reader outlives the list
// by a moment when the list is destroyed.
class ScoreListAccessible : public QAccessibleWidget {
public:
    explicit ScoreListAccessible(ScoreList* list)
        : QAccessibleWidget(list, QAccessible::List), revision_(list->revision()) {}
    // Works from the stored ids alone and never asks the list, which may already be half destroyed
    // by now.
    ~ScoreListAccessible() override { forgetLines(); }

    int childCount() const override {
        upToDate();
        return list()->count();
    }
    // Makes a line's interface on the first request and registers it, keeping only its id. Later
    // requests for the same row get the same object until the revision changes, and forgetLines()
    // must delete what was registered here.
    QAccessibleInterface* child(int index) const override {
        upToDate();
        if (index < 0 || index >= list()->count()) return nullptr;
        if (const auto found = lines_.constFind(index); found != lines_.cend()) {
            return QAccessible::accessibleInterface(*found);
        }
        auto* line = new ScoreLineAccessible(list(), index);
        lines_.insert(index, QAccessible::registerAccessibleInterface(line));
        return line;
    }
    // Searches only the interfaces that child() has made since the last change of the lines, so
    // one from before that change gives -1.
    int indexOfChild(const QAccessibleInterface* child) const override {
        upToDate();
        for (auto it = lines_.cbegin(); it != lines_.cend(); ++it) {
            if (QAccessible::accessibleInterface(it.value()) == child) return it.key();
        }
        return -1;
    }
    // The point comes in screen coordinates. Over the scroll bar or the empty space below the last
    // line rowAt() gives -1, and there is no child.
    QAccessibleInterface* childAt(int x, int y) const override {
        const int row = list()->rowAt(list()->mapFromGlobal(QPoint(x, y)));
        return row >= 0 ? child(row) : nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        return list()->hasFocus() && list()->currentRow() >= 0 ? child(list()->currentRow())
                                                               : nullptr;
    }

private:
    ScoreList* list() const { return static_cast<ScoreList*>(widget()); }
    // Must run before lines_ is used: an interface knows only its row number, and after a change
    // that row may hold another line or none.
    void upToDate() const {
        if (revision_ == list()->revision()) return;
        forgetLines();
        revision_ = list()->revision();
    }
    void forgetLines() const {
        for (const QAccessible::Id id : std::as_const(lines_)) {
            QAccessible::deleteAccessibleInterface(id);
        }
        lines_.clear();
    }

    // Mutable because the const query methods above fill and empty this cache.
    mutable QHash<int, QAccessible::Id> lines_;
    mutable int revision_;
};

QAccessibleInterface* scoreListAccessible(const QString&, QObject* object) {
    if (auto* list = qobject_cast<ScoreList*>(object)) return new ScoreListAccessible(list);
    return nullptr;
}

}  // namespace

// ---------------------------------------------------------------- the list

ScoreList::ScoreList(QWidget* parent) : QFrame(parent) {
    installAccessibleFactory<scoreListAccessible>();
    // The frame and focus of a list box; the lines on the base colour.
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    // Both Tab and a click give the list the focus; focusInEvent() tells the two apart by the
    // reason.
    setFocusPolicy(Qt::StrongFocus);
    setBackgroundRole(QPalette::Base);
}

QString ScoreList::line(int row) const {
    return row >= 0 && row < count() ? lines_.at(row) : QString();
}

void ScoreList::addLine(const QString& text) {
    // The newest line comes into view, unless the player has scrolled back
    // from the end: then the lines they look at stay.
    const bool follow = showsLastLine();
    // The end had to be tested before this append. With room for 10 rows and 10 lines, 0 + 10 >=
    // 10 holds, but with the 11th line it no longer does, and the list would stop following.
    lines_.append(text);
    linesChanged();
    // The count is past the last valid top row on purpose: setTopRow() clamps it, so 11 lines with
    // 10 rows shown give 1. This comes after linesChanged(), which has widened the bar's range;
    // before that the bar would stop at its old maximum.
    if (follow) setTopRow(count());
}

void ScoreList::clear() {
    // A list that is already empty raises no new revision and sends no event to a screen reader.
    if (lines_.isEmpty() && current_ < 0 && top_ == 0) return;
    lines_.clear();
    current_ = -1;
    selected_ = false;
    top_ = 0;
    linesChanged();
}

void ScoreList::setLineHeight(int pixels) {
    // At least one pixel, since rowsShown() and rowAt() divide by the height.
    pixels = std::max(1, pixels);
    if (lineHeight_ == pixels) return;
    // Taken with the old height. In a 130 pixel area, 10 lines of 13 pixels all fit; at 26 pixels
    // only 5 do, and the top row moves to 5 to keep the last line in view.
    const bool follow = showsLastLine();
    lineHeight_ = pixels;
    placeScrollBar();
    if (follow) setTopRow(count());
    update();
}

// Any negative row, or any row of an empty list, means no current line; a row past the end means
// the last one.
void ScoreList::setCurrentRow(int row) {
    row = row < 0 || count() == 0 ? -1 : std::min(row, count() - 1);
    // The selection is compared too, because focusInEvent() can leave a line current but not
    // selected. Picking that same line must still select it.
    if (current_ == row && selected_ == (row >= 0)) return;
    current_ = row;
    selected_ = row >= 0;
    if (row >= 0) scrollTo(row);
    update();
    if (row >= 0 && hasFocus() && QAccessible::isActive()) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(row);
        QAccessible::updateAccessibility(&focus);
    }
}

QRect ScoreList::linesArea() const {
    QRect area = contentsRect();
    // Asks isHidden() and not isVisible(), which is also false for a bar whose window is not on
    // the screen yet. QRect's right edge is inclusive, hence the - 1.
    if (bar_ != nullptr && !bar_->isHidden()) area.setRight(bar_->geometry().left() - 1);
    return area;
}

int ScoreList::rowsShown() const {
    // Whole rows only: 135 pixels at 13 each give 10, and the 5 left over show a part of the next
    // line. An area lower than one line still counts as one row.
    return std::max(1, contentsRect().height() / lineHeight_);
}

bool ScoreList::showsLastLine() const {
    return top_ + rowsShown() >= count();
}

int ScoreList::rowAt(const QPoint& point) const {
    const QRect area = linesArea();
    if (!area.contains(point)) return -1;
    // With the top row 4 and 13 pixels a line, a point 30 pixels down is in row 4 + 30 / 13 = 6.
    const int row = top_ + (point.y() - area.top()) / lineHeight_;
    return row < count() ? row : -1;
}

// The row is not checked: one outside the view gets a rectangle above or below the lines' area.
QRect ScoreList::lineRect(int row) const {
    const QRect area = linesArea();
    return {area.left(), area.top() + (row - top_) * lineHeight_, area.width(), lineHeight_};
}

void ScoreList::setTopRow(int row) {
    // The inner max keeps the upper bound from going below 0 when all lines fit, as std::clamp
    // needs its bounds in order.
    row = std::clamp(row, 0, std::max(0, count() - rowsShown()));
    if (top_ == row) return;
    // Set before the bar is told: the bar's valueChanged comes straight back here, finds the row
    // unchanged and ends the round.
    top_ = row;
    if (bar_ != nullptr) bar_->setValue(row);
    update();
}

// Scrolls no further than needed. With 10 rows shown from row 0, row 12 sets the top to 12 - 10 +
// 1 = 3, so it becomes the last whole row; a row already in view moves nothing.
void ScoreList::scrollTo(int row) {
    if (row < top_) {
        setTopRow(row);
    } else if (row >= top_ + rowsShown()) {
        setTopRow(row - rowsShown() + 1);
    }
}

// Inside the frame at the right, as a list box has it, and only while the
// lines do not fit.
void ScoreList::placeScrollBar() {
    const int shown = rowsShown();
    const bool needed = count() > shown;
    if (needed && bar_ == nullptr) {
        bar_ = new QScrollBar(Qt::Vertical, this);
        bar_->setObjectName(QStringLiteral("scrollBar"));
        // A click on the bar leaves the keyboard focus where it was.
        bar_->setFocusPolicy(Qt::NoFocus);
        connect(bar_, &QScrollBar::valueChanged, this, &ScoreList::setTopRow);
    }
    if (bar_ != nullptr) {
        const QRect inside = contentsRect();
        const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, bar_);
        bar_->setGeometry(inside.right() - extent + 1, inside.top(), extent, inside.height());
        // The maximum matches the clamp in setTopRow(). A smaller range can lower the bar's value,
        // which reaches top_ through valueChanged: 20 lines from row 10, with room grown to 15
        // rows, go back to row 5.
        bar_->setRange(0, std::max(0, count() - shown));
        bar_->setPageStep(shown);
        bar_->setSingleStep(1);
        bar_->setValue(top_);
        bar_->setVisible(needed);
    }
    setTopRow(top_);
}

void ScoreList::linesChanged() {
    if (current_ >= count()) current_ = count() - 1;
    if (current_ < 0) selected_ = false;
    placeScrollBar();
    update();
    // Raised before the event below, so that a reader that asks for the lines in answer to it gets
    // new interfaces.
    ++revision_;
    if (QAccessible::isActive()) {
        QAccessibleEvent reorder(this, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&reorder);
    }
}

void ScoreList::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(contentsRect(), palette().brush(QPalette::Base));
    drawFrame(&painter);

    const QRect area = linesArea();
    // The last row may reach past the bottom edge; the clip keeps it off the frame, and long
    // selections off the scroll bar.
    painter.setClipRect(area.intersected(event->rect()));
    // Each line as an item view draws an item of text: the selection, the
    // text and the focus all come from the style.
    QStyleOptionViewItem option;
    option.initFrom(this);
    // initFrom() copies the focus of the whole widget, which would put a focus mark on every line.
    // The loop adds it back for the current line alone.
    option.state &= ~QStyle::State_HasFocus;
    option.font = font();
    option.fontMetrics = fontMetrics();
    option.features = QStyleOptionViewItem::HasDisplay;
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    option.textElideMode = Qt::ElideRight;
    option.showDecorationSelected =
        style()->styleHint(QStyle::SH_ItemView_ShowDecorationSelected, nullptr, this) != 0;
    const QStyle::State base = option.state;
    // One row more than fits whole, to fill the strip left at the bottom.
    const int last = std::min(count(), top_ + rowsShown() + 1);
    for (int row = top_; row < last; ++row) {
        option.rect = lineRect(row);
        option.text = lines_.at(row);
        option.state = base;
        if (isSelected(row)) option.state |= QStyle::State_Selected;
        if (row == current_ && hasFocus()) option.state |= QStyle::State_HasFocus;
        style()->drawControl(QStyle::CE_ItemViewItem, &option, &painter, this);
    }
}

void ScoreList::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        const int row = rowAt(event->position().toPoint());
        // A press on empty space keeps the selection. A line partly shown at the bottom is
        // scrolled fully into view.
        if (row >= 0) setCurrentRow(row);
    }
    QFrame::mousePressEvent(event);
}

void ScoreList::mouseMoveEvent(QMouseEvent* event) {
    // Dragging over the lines selects the one under the pointer.
    if (event->buttons() & Qt::LeftButton) {
        const int row = rowAt(event->position().toPoint());
        if (row >= 0) setCurrentRow(row);
    }
    QFrame::mouseMoveEvent(event);
}

void ScoreList::keyPressEvent(QKeyEvent* event) {
    // Shift and the keypad change nothing here, but with Ctrl, Alt or Meta the key is left to the
    // base class. Past this test there is at least one line, which the clamp in moveTo relies on.
    if (count() == 0 || event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)) {
        QFrame::keyPressEvent(event);
        return;
    }
    // A page keeps one line of the old view for context, and moves by at least one row.
    const int page = std::max(1, rowsShown() - 1);
    const int from = current_;
    // Clamped before setCurrentRow(), where a negative row would drop the selection: Up on the
    // first line stays there.
    const auto moveTo = [this](int row) { setCurrentRow(std::clamp(row, 0, count() - 1)); };
    switch (event->key()) {
        case Qt::Key_Up:
            moveTo(from - 1);
            break;
        case Qt::Key_Down:
            moveTo(from + 1);
            break;
        case Qt::Key_PageUp:
            moveTo(from - page);
            break;
        case Qt::Key_PageDown:
            // With no current line, counting from -1 would stop one row short: 10 rows shown make
            // a page of 9, and this goes to row 9, the last in view.
            moveTo(from < 0 ? page : from + page);
            break;
        case Qt::Key_Home:
            moveTo(0);
            break;
        case Qt::Key_End:
            moveTo(count() - 1);
            break;
        default:
            QFrame::keyPressEvent(event);
            return;
    }
    event->accept();
}

void ScoreList::wheelEvent(QWheelEvent* event) {
    if (bar_ != nullptr && bar_->isVisible()) {
        // The bar turns the wheel into a new value, which returns through valueChanged to
        // setTopRow(). Without a bar the event is ignored, so that the parent can have it.
        QApplication::sendEvent(bar_, event);
    } else {
        event->ignore();
    }
}

void ScoreList::resizeEvent(QResizeEvent* event) {
    // Rows shown before the new size: a list that showed its end keeps it in view.
    const int before = std::max(1, (event->oldSize().height() - frameWidth() * 2) / lineHeight_);
    // showsLastLine() would already measure the new size here. The first resize has no valid old
    // size and counts as showing the end.
    const bool follow = event->oldSize().isValid() ? top_ + before >= count() : true;
    QFrame::resizeEvent(event);
    placeScrollBar();
    if (follow) setTopRow(count());
}

void ScoreList::focusInEvent(QFocusEvent* event) {
    // Entered with the keyboard, the list shows where its keys start: at
    // the first line in view, so that nothing scrolls away from the newest
    // lines when the focus comes back after a message.
    if (current_ < 0 && count() > 0 && event->reason() != Qt::MouseFocusReason) {
        // Set directly, because setCurrentRow() would also select the line. A mouse press is left
        // out, as mousePressEvent() picks its own line.
        current_ = top_;
        selected_ = false;
    }
    QFrame::focusInEvent(event);
}

void ScoreList::changeEvent(QEvent* event) {
    QFrame::changeEvent(event);
    // Another style can have another frame and scroll bar width, so the bar's place and the rows
    // that fit are worked out again.
    if (event->type() == QEvent::StyleChange) placeScrollBar();
}

}  // namespace tovlets::ui
