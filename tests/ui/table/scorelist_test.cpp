// SPDX-License-Identifier: GPL-3.0-or-later
// A score list on its own: its lines, when it scrolls, how the keyboard and
// the mouse pick a line, what it draws and what a screen reader finds in it.
#include <QAccessible>
#include <QImage>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <cstdlib>

#include "desktop/palette.h"
#include "table/scorelist.h"

using tovlets::ui::ScoreList;

namespace {

// A list of the table's size, shown in a window of its own.
struct ListFixture {
    QWidget window;
    ScoreList* list;
    explicit ListFixture(int lines = 0) : list(new ScoreList(&window)) {
        window.setPalette(tovlets::ui::lightPalette());
        list->setGeometry(10, 10, 60, 97);
        for (int i = 0; i < lines; ++i) list->addLine(QString::number(i));
        window.resize(100, 130);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }
    bool currentIsShown() const {
        return list->currentRow() >= list->topRow() &&
               list->currentRow() < list->topRow() + list->rowsShown();
    }
};

QImage draw(QWidget* w) {
    QImage image(w->size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    w->render(&image, {}, {}, QWidget::DrawChildren);
    return image;
}

template <typename Wanted>
int pixelsWhere(const QImage& image, const QRect& r, Wanted wanted) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) n += wanted(image.pixelColor(x, y)) ? 1 : 0;
    }
    return n;
}
// Pixels of about a colour: the style may shade a fill by a step or two.
int pixelsOf(const QImage& image, const QRect& r, const QColor& colour) {
    return pixelsWhere(image, r, [&](const QColor& c) {
        return std::abs(c.red() - colour.red()) <= 4 && std::abs(c.green() - colour.green()) <= 4 &&
               std::abs(c.blue() - colour.blue()) <= 4;
    });
}
// Text pixels: dark on the light ground.
int inkIn(const QImage& image, const QRect& r) {
    return pixelsWhere(image, r, [](const QColor& c) { return qGray(c.rgb()) < 100; });
}

}  // namespace

class ScoreListTest : public QObject {
    Q_OBJECT
private slots:
    void linesAndScrollBar();
    void newestLineStaysInView_data();
    void newestLineStaysInView();
    void keys_data();
    void keys();
    void keyboardFocusStartsAtTheFirstLine();
    void mousePicksALine();
    void wheelScrollsOnlyAFullList();
    void drawsTheSelectedLine();
    void screenReader();
};

void ScoreListTest::linesAndScrollBar() {
    ListFixture fx;
    ScoreList* list = fx.list;
    // Seven whole lines of 13 pixels fit between the frame's edges.
    QCOMPARE(list->rowsShown(), 7);
    for (int i = 0; i < 7; ++i) list->addLine(QString::number(10 + i));
    QCOMPARE(list->count(), 7);
    QCOMPARE(list->line(0), QStringLiteral("10"));
    QCOMPARE(list->line(6), QStringLiteral("16"));
    QCOMPARE(list->line(7), QString());
    QCOMPARE(list->line(-1), QString());
    QVERIFY(list->scrollBar() == nullptr || list->scrollBar()->isHidden());

    // The eighth line does not fit: a scroll bar inside the frame, one step
    // per line, and the lines narrowed to leave it room.
    list->addLine(QStringLiteral("17"));
    QScrollBar* bar = list->scrollBar();
    QVERIFY(bar != nullptr);
    QVERIFY(bar->isVisible());
    QCOMPARE(bar->maximum(), 1);
    QCOMPARE(bar->pageStep(), 7);
    QVERIFY(list->contentsRect().contains(bar->geometry()));
    QCOMPARE(list->lineRect(0).right(), bar->geometry().left() - 1);
    // The newest line comes into view, and the bar says there are more above.
    QCOMPARE(list->topRow(), 1);
    QCOMPARE(bar->value(), 1);
    QVERIFY(list->showsLastLine());
    bar->setValue(0);
    QCOMPARE(list->topRow(), 0);
    QVERIFY(!list->showsLastLine());
    QCOMPARE(list->rowAt(list->lineRect(1).center()), 1);

    // A new game empties it and takes the bar away again.
    list->setCurrentRow(5);
    list->clear();
    QCOMPARE(list->count(), 0);
    QCOMPARE(list->currentRow(), -1);
    QCOMPARE(list->topRow(), 0);
    QVERIFY(bar->isHidden());
    QCOMPARE(list->lineRect(0).right(), list->contentsRect().right());
}

void ScoreListTest::newestLineStaysInView_data() {
    // A list of lines, perhaps scrolled back by the bar or by a line picked,
    // and then lines added, taller lines (a grown table) or another height
    // of the list: the line shown at the top after that. Seven lines fit.
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("barAt");   // -1: left where the lines put it
    QTest::addColumn<int>("picked");  // -1: none
    QTest::addColumn<int>("added");
    QTest::addColumn<int>("lineHeight");
    QTest::addColumn<int>("listHeight");
    QTest::addColumn<int>("top");
    QTest::addColumn<bool>("newestShown");

    QTest::newRow("hands added one by one") << 0 << -1 << -1 << 12 << 13 << 97 << 5 << true;
    QTest::newRow("a hand after a full list") << 7 << -1 << -1 << 1 << 13 << 97 << 1 << true;
    QTest::newRow("scrolled back: the place kept") << 10 << 1 << -1 << 3 << 13 << 97 << 1 << false;
    QTest::newRow("scrolled back to the end: follows again")
        << 10 << 3 << -1 << 2 << 13 << 97 << 5 << true;
    QTest::newRow("a line picked further up keeps its place")
        << 12 << -1 << 2 << 1 << 13 << 97 << 2 << false;
    QTest::newRow("the newest line picked follows") << 12 << -1 << 11 << 1 << 13 << 97 << 6 << true;
    QTest::newRow("taller lines keep the end in view")
        << 12 << -1 << -1 << 0 << 20 << 97 << 8 << true;
    QTest::newRow("taller lines, scrolled back: the place kept")
        << 12 << 2 << -1 << 0 << 20 << 97 << 2 << false;
    QTest::newRow("a lower list keeps the end in view")
        << 12 << -1 << -1 << 0 << 13 << 60 << 8 << true;
    QTest::newRow("a higher list shows more of the end")
        << 12 << -1 << -1 << 0 << 13 << 150 << 1 << true;
}

void ScoreListTest::newestLineStaysInView() {
    QFETCH(int, lines);
    QFETCH(int, barAt);
    QFETCH(int, picked);
    QFETCH(int, added);
    QFETCH(int, lineHeight);
    QFETCH(int, listHeight);
    QFETCH(int, top);
    QFETCH(bool, newestShown);
    ListFixture fx(lines);
    ScoreList* list = fx.list;
    if (barAt >= 0) {
        QVERIFY(list->scrollBar() != nullptr && list->scrollBar()->isVisible());
        list->scrollBar()->setValue(barAt);
    }
    if (picked >= 0) list->setCurrentRow(picked);
    for (int i = 0; i < added; ++i) {
        list->addLine(QString::number(100 + i));
        QCoreApplication::processEvents();
    }
    list->setLineHeight(lineHeight);
    list->resize(list->width(), listHeight);
    QCoreApplication::processEvents();

    QCOMPARE(list->topRow(), top);
    QCOMPARE(list->showsLastLine(), newestShown);
    if (picked >= 0) QCOMPARE(list->currentRow(), picked);
    const int newest = list->count() - 1;
    const QRect last = list->lineRect(newest);
    QCOMPARE(list->contentsRect().contains(last), newestShown);
    if (newestShown) {
        // Drawn, not only placed: its digits show inside the frame.
        QVERIFY(inkIn(draw(list), last.intersected(list->contentsRect())) > 0);
        QCOMPARE(list->rowAt(last.center()), newest);
    }
    QScrollBar* bar = list->scrollBar();
    QVERIFY(bar != nullptr && bar->isVisible());
    QCOMPARE(bar->value(), top);
}

void ScoreListTest::keys_data() {
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("start");  // the current line before the keys
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("top");

    QTest::newRow("down from none takes the first")
        << 20 << -1 << QList<int>{Qt::Key_Down} << 0 << 0;
    QTest::newRow("down twice") << 20 << 0 << QList<int>{Qt::Key_Down, Qt::Key_Down} << 2 << 0;
    QTest::newRow("up stops at the first")
        << 20 << 1 << QList<int>{Qt::Key_Up, Qt::Key_Up} << 0 << 0;
    QTest::newRow("down past the last line shown scrolls")
        << 20 << 6 << QList<int>{Qt::Key_Down} << 7 << 1;
    QTest::newRow("end shows the last") << 20 << 0 << QList<int>{Qt::Key_End} << 19 << 13;
    QTest::newRow("home after end") << 20 << 0 << QList<int>{Qt::Key_End, Qt::Key_Home} << 0 << 0;
    QTest::newRow("page down moves a page less one")
        << 20 << 0 << QList<int>{Qt::Key_PageDown} << 6 << 0;
    QTest::newRow("page down twice scrolls")
        << 20 << 0 << QList<int>{Qt::Key_PageDown, Qt::Key_PageDown} << 12 << 6;
    QTest::newRow("page up stops at the first") << 20 << 3 << QList<int>{Qt::Key_PageUp} << 0 << 0;
    QTest::newRow("end of a short list") << 3 << -1 << QList<int>{Qt::Key_End} << 2 << 0;
    QTest::newRow("down stops at the last") << 3 << 2 << QList<int>{Qt::Key_Down} << 2 << 0;
    QTest::newRow("an empty list has no line")
        << 0 << -1 << QList<int>{Qt::Key_Down, Qt::Key_End} << -1 << 0;
}

void ScoreListTest::keys() {
    QFETCH(int, lines);
    QFETCH(int, start);
    QFETCH(QList<int>, keys);
    QFETCH(int, current);
    QFETCH(int, top);
    ListFixture fx(lines);
    // From a list scrolled back to its first line (the lines put it at the end).
    if (fx.list->scrollBar() != nullptr) fx.list->scrollBar()->setValue(0);
    fx.list->setFocus();
    QVERIFY(QTest::qWaitFor([&] { return fx.list->hasFocus(); }));
    fx.list->setCurrentRow(start);
    for (int key : keys) QTest::keyClick(fx.list, Qt::Key(key));
    QCOMPARE(fx.list->currentRow(), current);
    QCOMPARE(fx.list->topRow(), top);
    if (current >= 0) {
        QVERIFY(fx.currentIsShown());
        QVERIFY(fx.list->isSelected(current));
    }
    if (fx.list->scrollBar() != nullptr) QCOMPARE(fx.list->scrollBar()->value(), top);
}

void ScoreListTest::keyboardFocusStartsAtTheFirstLine() {
    ListFixture fx(3);
    ScoreList* list = fx.list;
    const QColor highlight = list->palette().color(QPalette::Active, QPalette::Highlight);
    list->setFocus(Qt::TabFocusReason);
    QVERIFY(QTest::qWaitFor([&] { return list->hasFocus(); }));
    // Where the keys start shows, but nothing is picked yet.
    QCOMPARE(list->currentRow(), 0);
    QVERIFY(!list->isSelected(0));
    QCOMPARE(pixelsOf(draw(list), list->lineRect(0), highlight), 0);
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->currentRow(), 1);
    QVERIFY(list->isSelected(1));
    QVERIFY(pixelsOf(draw(list), list->lineRect(1), highlight) > 0);

    // A click gives the focus without picking a line of its own; an empty
    // list has none to start at.
    ListFixture clicked;
    clicked.list->clearFocus();
    for (const char* line : {"1", "2", "3"}) clicked.list->addLine(QString::fromLatin1(line));
    QTest::mouseClick(clicked.list, Qt::LeftButton, {}, clicked.list->lineRect(5).center());
    QVERIFY(clicked.list->hasFocus());
    QCOMPARE(clicked.list->currentRow(), -1);
    ListFixture empty;
    empty.list->setFocus(Qt::TabFocusReason);
    QVERIFY(QTest::qWaitFor([&] { return empty.list->hasFocus(); }));
    QCOMPARE(empty.list->currentRow(), -1);
    // Lines come later: the keys start at the first.
    empty.list->addLine(QStringLiteral("4"));
    QTest::keyClick(empty.list, Qt::Key_Down);
    QCOMPARE(empty.list->currentRow(), 0);
    QVERIFY(empty.list->isSelected(0));

    // A list that shows its newest lines starts at the first line in view,
    // and nothing scrolls: the focus coming back with its window (after a
    // message box) must not take the newest lines out of view. The
    // fixture's window, made active, gives its list the focus.
    ListFixture full(20);
    QVERIFY(QTest::qWaitFor([&] { return full.list->hasFocus(); }));
    QCOMPARE(full.list->currentRow(), 13);
    QCOMPARE(full.list->topRow(), 13);
    QVERIFY(!full.list->isSelected(13));
    QTest::keyClick(full.list, Qt::Key_Down);
    QCOMPARE(full.list->currentRow(), 14);
}

void ScoreListTest::mousePicksALine() {
    ListFixture fx(12);
    ScoreList* list = fx.list;
    list->scrollBar()->setValue(3);
    QTest::mouseClick(list, Qt::LeftButton, {}, list->lineRect(5).center());
    QCOMPARE(list->currentRow(), 5);
    QVERIFY(list->hasFocus());
    // Below the lines of a short list nothing is picked.
    ListFixture few(2);
    few.list->setCurrentRow(1);
    QTest::mouseClick(few.list, Qt::LeftButton, {}, few.list->lineRect(4).center());
    QCOMPARE(few.list->currentRow(), 1);
    QCOMPARE(few.list->rowAt(few.list->lineRect(4).center()), -1);
    // The frame is no line.
    QCOMPARE(few.list->rowAt(QPoint(0, 0)), -1);
}

void ScoreListTest::wheelScrollsOnlyAFullList() {
    ListFixture fx(30);
    ScoreList* list = fx.list;
    const QPoint at = list->lineRect(2).center();
    QWheelEvent down(at, list->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(list, &down);
    QVERIFY(list->topRow() > 0);
    QCOMPARE(list->scrollBar()->value(), list->topRow());

    ListFixture few(3);
    QWheelEvent again(at, few.list->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(few.list, &again);
    QCOMPARE(few.list->topRow(), 0);
    // Left to the window, as a list with nothing to scroll does.
    QVERIFY(!again.isAccepted());
}

void ScoreListTest::drawsTheSelectedLine() {
    ListFixture fx(4);
    ScoreList* list = fx.list;
    const QColor highlight = list->palette().color(QPalette::Active, QPalette::Highlight);
    const QColor base = list->palette().color(QPalette::Base);
    QImage image = draw(list);
    // The lines lie on the base colour, and nothing is highlighted.
    QVERIFY(pixelsOf(image, list->lineRect(6).adjusted(0, 0, 0, -2), base) > 0);
    for (int row = 0; row < 4; ++row) QCOMPARE(pixelsOf(image, list->lineRect(row), highlight), 0);
    // Each line's text is drawn in it.
    for (int row = 0; row < 4; ++row) QVERIFY(inkIn(image, list->lineRect(row)) > 0);
    QCOMPARE(inkIn(image, list->lineRect(5)), 0);

    list->setFocus();
    QVERIFY(QTest::qWaitFor([&] { return list->hasFocus(); }));
    list->setCurrentRow(2);
    image = draw(list);
    const QRect selected = list->lineRect(2);
    QVERIFY(pixelsOf(image, selected, highlight) > selected.width() * selected.height() / 2);
    for (int row : {0, 1, 3}) QCOMPARE(pixelsOf(image, list->lineRect(row), highlight), 0);
}

void ScoreListTest::screenReader() {
    QAccessible::setActive(true);
    ListFixture fx(3);
    ScoreList* list = fx.list;
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(list);
    QVERIFY(reader != nullptr);
    QCOMPARE(reader->role(), QAccessible::List);
    QCOMPARE(reader->childCount(), 3);
    for (int row = 0; row < 3; ++row) {
        QAccessibleInterface* item = reader->child(row);
        QVERIFY(item != nullptr);
        QCOMPARE(item->role(), QAccessible::ListItem);
        QCOMPARE(item->text(QAccessible::Name), list->line(row));
        QCOMPARE(item->parent(), reader);
        QCOMPARE(reader->indexOfChild(item), row);
        QVERIFY(!item->state().selected);
        QCOMPARE(item->rect(), QRect(list->mapToGlobal(list->lineRect(row).topLeft()),
                                     list->lineRect(row).size()));
    }
    QCOMPARE(reader->child(3), nullptr);
    const QRect second = reader->child(1)->rect();
    QCOMPARE(reader->childAt(second.center().x(), second.center().y()), reader->child(1));

    list->setFocus();
    QVERIFY(QTest::qWaitFor([&] { return list->hasFocus(); }));
    list->setCurrentRow(1);
    QVERIFY(reader->child(1)->state().selected);
    QVERIFY(reader->child(1)->state().focused);
    QCOMPARE(reader->focusChild(), reader->child(1));

    // A line that is gone is gone for the reader too; new lines are read.
    const QAccessible::Id old = QAccessible::uniqueId(reader->child(2));
    list->clear();
    QCOMPARE(reader->childCount(), 0);
    QCOMPARE(QAccessible::accessibleInterface(old), nullptr);
    list->addLine(QStringLiteral("12"));
    QCOMPARE(reader->child(0)->text(QAccessible::Name), QStringLiteral("12"));
    QAccessible::setActive(false);
}

QTEST_MAIN(ScoreListTest)
#include "scorelist_test.moc"
