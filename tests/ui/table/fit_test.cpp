// SPDX-License-Identifier: GPL-3.0-or-later
// The table fitted to the window, at two window sizes, run at two screen
// scales: every place of the design at one factor, the design area centred
// across and at the top, under the menu bar;
// the mouse and the overlap of the disks follow the grown shapes; disks and
// texts are drawn at the screen's own pixels; and turned off, the design's
// own places come back exactly.
#include <QAccessible>
#include <QFontInfo>
#include <QRgb>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <set>

#include "kept/options.h"
#include "table/layout.h"
#include "table/scorelist.h"
#include "table/tableview.h"
#include "uitest.h"

using namespace tovlets;
using namespace tovlets::uitest;
namespace layout = tovlets::ui::layout;

namespace {

// Where a place of the design must lie at factor f from origin: each edge
// within two pixels of its exact place (the origin and each edge are
// rounded to whole pixels).
QString misplaced(const QRect& actual, const QRect& design, qreal f, QPointF origin) {
    const qreal left = origin.x() + design.x() * f;
    const qreal top = origin.y() + design.y() * f;
    const qreal right = origin.x() + (design.x() + design.width()) * f;
    const qreal bottom = origin.y() + (design.y() + design.height()) * f;
    const bool ok = std::abs(actual.x() - left) <= 2.0 && std::abs(actual.y() - top) <= 2.0 &&
                    std::abs(actual.x() + actual.width() - right) <= 2.0 &&
                    std::abs(actual.y() + actual.height() - bottom) <= 2.0;
    if (ok) return {};
    return QStringLiteral("%1,%2 %3x%4 for %5,%6 .. %7,%8")
        .arg(actual.x())
        .arg(actual.y())
        .arg(actual.width())
        .arg(actual.height())
        .arg(left)
        .arg(top)
        .arg(right)
        .arg(bottom);
}

void setFitted(Fixture& fx, bool on) {
    QAction* fit = fx.action(QStringLiteral("fitTableAction"));
    if (fit->isChecked() != on) fit->trigger();
    QCOMPARE(fit->isChecked(), on);
}

void setWindowSize(Fixture& fx, const QSize& size) {
    fx.mainWindow().showNormal();
    QTRY_VERIFY(!(fx.mainWindow().windowState() & Qt::WindowMaximized));
    fx.mainWindow().resize(size);
    QTRY_COMPARE(fx.mainWindow().size(), size);
    fx.mainWindow().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&fx.mainWindow()));
    QTest::qWait(10);
}

}  // namespace

class FitTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    // Every case starts from the options' defaults.
    void init() { QFile::remove(ui::Options().fileName()); }
    void fittedPlacesAndFonts_data();
    void fittedPlacesAndFonts();
    void flipAndOverlapAtTheGrownShapes();
    void drawnAtTheScreensPixels();
    void offGivesTheDesignBack();
    void newestScoresStayInView_data();
    void newestScoresStayInView();

private:
    qreal ratio_ = 1;
};

void FitTest::initTestCase() {
    Fixture fx;
    ratio_ = fx.mainWindow().devicePixelRatioF();
    const QByteArray factor = qgetenv("QT_SCALE_FACTOR");
    QCOMPARE(ratio_, factor.isEmpty() ? 1.0 : factor.toDouble());
}

void FitTest::fittedPlacesAndFonts_data() {
    // Sizes of the window in its own units: one wider than the design (the
    // height decides, the table is centred across) and one taller (the
    // width decides; the table starts under the menu bar and the spare
    // height lies below it), and the maximized window.
    QTest::addColumn<QSize>("window");
    QTest::newRow("wide") << QSize(940, 500);
    QTest::newRow("tall") << QSize(700, 530);
    QTest::newRow("portrait, 5 by 4") << QSize(675, 540);
    QTest::newRow("maximized") << QSize();
}

void FitTest::fittedPlacesAndFonts() {
    QFETCH(QSize, window);
    Fixture fx;
    setFitted(fx, true);
    if (window.isValid()) {
        setWindowSize(fx, window);
    } else {
        QTRY_VERIFY(fx.mainWindow().isMaximized());
    }
    QWidget* surface = fx.tableView();
    const QSize room = surface->size();
    const qreal f = std::min(room.width() / 640.0, room.height() / 398.0);
    QVERIFY2(f > 1.05, qPrintable(QString::number(f)));
    const QPointF origin((room.width() - 640 * f) / 2, 0);
    // Centred across, as much room on either side; at the top, the room
    // below the table what is left.
    QVERIFY(origin.x() <= 1.0 || room.height() - 398 * f <= 1.0);
    QCOMPARE(surface->mapTo(&fx.mainWindow(), QPoint(0, 0)).y(),
             fx.mainWindow().menuBar()->geometry().bottom() + 1);
    QCOMPARE(fx.find(QStringLiteral("toolbarFrame"))->y(), 0);
    QCOMPARE(fx.quitButton()->y(), static_cast<int>(std::lround(2 * f)));
    const int below = room.height() - fx.find(QStringLiteral("tableFrame"))->geometry().bottom();
    QVERIFY2(std::abs(below - (room.height() - 387 * f)) <= 2.0,
             qPrintable(QString::number(below)));

    std::vector<std::pair<QWidget*, QRect>> places{
        {fx.find(QStringLiteral("tableFrame")), layout::kTableFrame},
        {fx.find(QStringLiteral("toolbarFrame")), QRect(0, 0, 640, 50)},
        {fx.quitButton(), layout::kQuitButton},
        {fx.playButton(), layout::kPlayButton},
        {fx.humansButton(), layout::kHumansButton},
        {fx.playToBox(), layout::kPlayToBox},
    };
    for (int p = 1; p <= 5; ++p) {
        const auto& at = layout::kPositionPlaces.at(static_cast<std::size_t>(p - 1));
        places.emplace_back(fx.disk(p), at.disk);
        places.emplace_back(fx.number(p), at.number);
        places.emplace_back(fx.face(p), at.face);
    }
    for (int seat = 0; seat < 6; ++seat) {
        const auto& at = layout::kSeatPlaces.at(static_cast<std::size_t>(seat));
        places.emplace_back(fx.seatName(seat), at.name);
        places.emplace_back(fx.list(seat), at.scores);
    }
    for (const auto& [widget, design] : places) {
        const QString wrong = misplaced(widget->geometry(), design, f, origin);
        QVERIFY2(wrong.isEmpty(), qPrintable(widget->objectName() + QLatin1String(": ") + wrong));
    }
    // The texts that size themselves start at their grown places.
    for (auto [widget, design] : std::initializer_list<std::pair<QWidget*, QPoint>>{
             {fx.status(), layout::kStatus.topLeft()},
             {fx.total(3), layout::kSeatPlaces.at(3).total},
             {fx.find(QStringLiteral("playToCaption")), layout::kPlayToCaption.topLeft()}}) {
        QVERIFY2(std::abs(widget->x() - (origin.x() + design.x() * f)) <= 2.0 &&
                     std::abs(widget->y() - (origin.y() + design.y() * f)) <= 2.0,
                 qPrintable(widget->objectName()));
        QCOMPARE(widget->size(), widget->sizeHint());
    }
    // A screen reader finds the disks and faces where they are drawn.
    for (QWidget* w : std::initializer_list<QWidget*>{fx.disk(4), fx.face(2)}) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        QVERIFY(a != nullptr);
        QCOMPARE(a->rect(), QRect(w->mapToGlobal(QPoint(0, 0)), w->size()));
    }
    // The rules keep the design's units: the flip and the implosion take
    // the steps they always take.
    QCOMPARE(fx.table().disk(2).width, 129);
    QCOMPARE(fx.disk(2)->diskWidth(), 129);

    // Fonts at their grown pixel sizes, not stretched pictures of them.
    auto pixels = [](QWidget* w) { return QFontInfo(w->font()).pixelSize(); };
    const auto grown = [f](int size) { return static_cast<int>(std::lround(size * f)); };
    QCOMPARE(fx.number(1)->font().pixelSize(), grown(96));
    QCOMPARE(fx.status()->font().pixelSize(), grown(19));
    QCOMPARE(fx.total(2)->font().pixelSize(), grown(11));
    QCOMPARE(fx.seatName(4)->font().pixelSize(), grown(11));
    QCOMPARE(fx.playToText()->font().pixelSize(), grown(11));
    QCOMPARE(fx.list(1)->font().pixelSize(), grown(11));
    QVERIFY(std::abs(pixels(fx.status()) - grown(19)) <= 1);
    QCOMPARE(fx.playButton()->glyphSize(), QSize(grown(17), grown(17)));
    QCOMPARE(fx.humansButton()->glyphSize(), QSize(grown(24), grown(24)));

    // The grown play-to box shows its 25 in its own font, and narrows 1000
    // to its grown room.
    ui::PlayToBox* playTo = fx.playToBox();
    QCOMPARE(fx.playToText()->font(), playTo->font());
    QVERIFY2(playToFontFault(playTo).isEmpty(), qPrintable(playToFontFault(playTo)));
    playTo->setValue(1000);
    QVERIFY(fx.playToText()->font().stretch() < QFont::Unstretched);
    QVERIFY2(playToFontFault(playTo).isEmpty(), qPrintable(playToFontFault(playTo)));

    // A resize keeps it fitted.
    const QRect before = fx.disk(5)->geometry();
    setWindowSize(fx, window.isValid() ? window + QSize(120, 60) : QSize(800, 600));
    QVERIFY(fx.disk(5)->geometry() != before);
    // The box's font and room grew again, and its text is fitted to both.
    QCOMPARE(playTo->text(), QStringLiteral("1000"));
    QVERIFY2(playToFontFault(playTo).isEmpty(), qPrintable(playToFontFault(playTo)));
    playTo->setValue(25);
    QCOMPARE(fx.playToText()->font(), playTo->font());
    const QSize room2 = surface->size();
    const qreal f2 = std::min(room2.width() / 640.0, room2.height() / 398.0);
    const QPointF origin2((room2.width() - 640 * f2) / 2, 0);
    QVERIFY(misplaced(fx.disk(5)->geometry(), layout::kPositionPlaces.at(4).disk, f2, origin2)
                .isEmpty());
    QVERIFY(
        misplaced(fx.list(5)->geometry(), layout::kSeatPlaces.at(5).scores, f2, origin2).isEmpty());
}

void FitTest::flipAndOverlapAtTheGrownShapes() {
    Fixture fx;
    setFitted(fx, true);
    setWindowSize(fx, QSize(940, 500));
    const qreal f = fx.mainWindow().findChild<ui::TableView*>()->scaling().factor;
    const QPoint origin = fx.mainWindow().findChild<ui::TableView*>()->scaling().origin;
    auto at = [&](int x, int y) {
        return origin +
               QPoint(static_cast<int>(std::lround(x * f)), static_cast<int>(std::lround(y * f)));
    };
    QVERIFY(fx.startHumanGame());
    // (60, 300) of the design lies on disk 1 alone; far off any disk at the
    // design's own size, where the grown disk 1 is.
    QCOMPARE(fx.tableView()->childAt(QPoint(60, 300)), nullptr);
    QCOMPARE(fx.tableView()->childAt(at(60, 300)), fx.disk(1));
    // (170, 300) lies where disks 1 and 2 overlap; the later made, 2, takes it.
    QVERIFY(fx.disk(1)->geometry().contains(at(170, 300)));
    QCOMPARE(fx.tableView()->childAt(at(170, 300)), fx.disk(2));

    fx.click(at(170, 300));
    QTRY_VERIFY(fx.revealed(2));
    QVERIFY(!fx.revealed(1));
    if (!fx.answer.seen().empty()) return;  // that flip ended the hand
    // Disk 1's own part, by the mouse, when it may be flipped next.
    if (fx.table().disk(1).state == DiskState::Eligible) {
        fx.click(at(60, 300));
        QTRY_VERIFY(fx.revealed(1));
    }
}

void FitTest::drawnAtTheScreensPixels() {
    Fixture fx;
    setFitted(fx, true);
    setWindowSize(fx, QSize(940, 500));
    const qreal f = fx.mainWindow().findChild<ui::TableView*>()->scaling().factor;
    const qreal pixels = f * ratio_;  // device pixels a unit of the design takes
    QVERIFY(fx.startHumanGame());
    // A first flip of a 3 at position 3 ends the hand, and the next deal
    // hides its number again: then another hand is tried.
    for (int hand = 0; hand < 20 && !fx.revealed(3); ++hand) {
        QVERIFY(fx.waitForTurnOrGameOver());
        fx.flip(3, Fixture::Route::Key);
    }
    QVERIFY(fx.revealed(3));

    // The outline: 3 units thick at the grown size, with the soft edge of
    // antialiasing drawn at the device's pixels.
    const QImage disk = picture(fx.disk(2));
    QCOMPARE(disk.size(),
             QSize(qRound(fx.disk(2)->width() * ratio_), qRound(fx.disk(2)->height() * ratio_)));
    const QRgb maroon = qRgb(128, 0, 0);
    const int y = disk.height() / 2;
    int outline = 0;
    for (int x = 0; x < disk.width() / 4; ++x) outline += distance(disk.pixel(x, y), maroon) < 40;
    QVERIFY2(std::abs(outline - 3 * pixels) <= 2.0,
             qPrintable(QStringLiteral("outline %1 pixels for %2").arg(outline).arg(3 * pixels)));
    std::set<QRgb> shades;
    const QRgb ground = disk.pixel(0, 0);
    for (int yy = 0; yy < disk.height(); ++yy) {
        for (int x = 0; x < disk.width(); ++x) {
            const QRgb c = disk.pixel(x, yy);
            if (distance(c, ground) > 30 && distance(c, maroon) > 30) shades.insert(c);
        }
    }
    QVERIFY2(shades.size() >= 8, qPrintable(QString::number(shades.size())));
    QVERIFY(finerThanUnits(disk, pixels) > 50);
    // The face and the revealed digit as well.
    QVERIFY(finerThanUnits(picture(fx.face(1)), pixels) > 50);
    QVERIFY(finerThanUnits(picture(fx.number(3)), pixels) > 20);
    // A glyph takes more pixels than its plain picture has: it is drawn
    // from the finer one, smoothly, not as the plain picture's blocks.
    ui::ToolbarButton* play = fx.playButton();
    const QSize glyph = play->glyphSize();
    const QImage button = picture(play);
    const QRect glyphArea(qRound((play->width() - glyph.width()) / 2.0 * ratio_), 0,
                          qRound(glyph.width() * ratio_), button.height() / 2);
    QVERIFY(finerThanUnits(button.copy(glyphArea), glyph.width() * ratio_ / 17.0) > 20);
}

void FitTest::offGivesTheDesignBack() {
    Fixture fx;
    setWindowSize(fx, QSize(940, 500));
    std::vector<std::pair<QWidget*, QRect>> design{
        {fx.find(QStringLiteral("tableFrame")), QRect(26, 78, 595, 309)},
        {fx.disk(1), QRect(50, 254, 129, 114)},
        {fx.disk(5), QRect(469, 254, 129, 114)},
        {fx.face(3), QRect(284, 262, 81, 106)},
        {fx.number(4), QRect(373, 253, 114, 115)},
        {fx.list(2), QRect(255, 99, 60, 97)},
        {fx.seatName(0), QRect(115, 82, 60, 13)},
        {fx.playToBox(), QRect(577, 53, 43, 22)},
        {fx.playButton(), QRect(49, 2, 48, 45)},
        {fx.find(QStringLiteral("toolbarFrame")), QRect(0, 0, fx.tableView()->width(), 50)},
    };
    std::vector<QRect> before;
    for (const auto& [w, r] : design) before.push_back(w->geometry());
    const QRect statusBefore = fx.status()->geometry();
    const QRect totalBefore = fx.total(2)->geometry();
    const QSize glyphBefore = fx.playButton()->glyphSize();

    setFitted(fx, true);
    QVERIFY(fx.disk(1)->geometry() != QRect(50, 254, 129, 114));
    setFitted(fx, false);
    for (std::size_t i = 0; i < design.size(); ++i) {
        QCOMPARE(design[i].first->geometry(), design[i].second);
        QCOMPARE(design[i].first->geometry(), before[i]);
    }
    QCOMPARE(fx.status()->geometry(), statusBefore);
    QCOMPARE(fx.total(2)->geometry(), totalBefore);
    QCOMPARE(fx.playButton()->glyphSize(), glyphBefore);
    QCOMPARE(fx.number(1)->font().pixelSize(), 96);
    QCOMPARE(fx.status()->font().pixelSize(), 19);
    QCOMPARE(fx.tableView()->font().pixelSize(), 11);
    QCOMPARE(fx.disk(1)->scale(), 1.0);
}

void FitTest::newestScoresStayInView_data() {
    QTest::addColumn<bool>("fitted");
    QTest::newRow("as designed") << false;
    QTest::newRow("fitted") << true;
}

void FitTest::newestScoresStayInView() {
    // A dozen hands, more than a list holds: each hand's score is in view
    // as soon as it is written, and drawn inside the list's frame.
    QFETCH(bool, fitted);
    Fixture fx;
    setFitted(fx, fitted);
    setWindowSize(fx, QSize(940, 500));
    fx.typePlayTo(QStringLiteral("1000"));
    QVERIFY(fx.startHumanGame());
    ui::ScoreList* list = fx.list(1);
    QVERIFY(list->rowsShown() < 12);
    for (int hand = 1; hand <= 12; ++hand) {
        QVERIFY(fx.waitForTurnOrGameOver());
        // By the faces: keys would go into the focused play-to box too.
        while (list->count() < hand) {
            const auto p = fx.eligible();
            QVERIFY(p.has_value());
            fx.flip(*p, Fixture::Route::Face);
            QTRY_VERIFY(fx.revealed(*p) || list->count() == hand);
        }
        const int newest = list->count() - 1;
        QVERIFY2(list->showsLastLine(), qPrintable(QString::number(hand)));
        const QRect last = list->lineRect(newest);
        QVERIFY2(list->contentsRect().contains(last), qPrintable(QString::number(hand)));
        QCOMPARE(list->rowAt(last.center()), newest);
    }
    QCOMPARE(fx.answer.unexpected(), 0);
    QVERIFY(list->topRow() > 0);
    QVERIFY(list->scrollBar() != nullptr && list->scrollBar()->isVisible());
    QCOMPARE(list->scrollBar()->value(), list->scrollBar()->maximum());
}

QTEST_MAIN(FitTest)
#include "fit_test.moc"
