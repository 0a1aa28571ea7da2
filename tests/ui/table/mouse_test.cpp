// SPDX-License-Identifier: GPL-3.0-or-later
// The mouse on the table, sent through the window so that Qt's own hit test
// and mouse grab take part: which control a press or release reaches, and
// which of them flip a disk.
#include "uitest.h"

using namespace tovlets;
using namespace tovlets::uitest;

class MouseTest : public QObject {
    Q_OBJECT
private slots:
    void anyButtonReleasedOverADiskFlips_data();
    void anyButtonReleasedOverADiskFlips();
    void cornerOutsideTheCircle();
    void overlapGoesToTheRightHandDisk();
    void leftPressKeepsTheMouse();
    void otherButtonsGoWhereTheyAreReleased();
    void faceClicks();
    void revealedNumberSwallowsClicks();
    void beforeTheFirstDealNothingFlips();
};

void MouseTest::anyButtonReleasedOverADiskFlips_data() {
    QTest::addColumn<int>("button");
    QTest::newRow("left") << int(Qt::LeftButton);
    QTest::newRow("right") << int(Qt::RightButton);
    QTest::newRow("middle") << int(Qt::MiddleButton);
}

void MouseTest::anyButtonReleasedOverADiskFlips() {
    QFETCH(int, button);
    Fixture fx;
    QVERIFY(fx.startHumanGame());
    const auto at = fx.bareDiskPoint(4);
    QVERIFY(at.has_value());
    fx.click(*at, static_cast<Qt::MouseButton>(button));
    QVERIFY(fx.revealed(4));
    QCOMPARE(fx.revealedCount(), 1);
    QCOMPARE(fx.game().handTotal, fx.table().disk(4).value);
}

void MouseTest::cornerOutsideTheCircle() {
    // The whole rectangle of a disk is the disk, not only its circle.
    Fixture fx;
    QVERIFY(fx.startHumanGame());
    fx.click(QPoint(51, 255));  // the top left corner of disk 1
    QVERIFY(fx.revealed(1));
    QCOMPARE(fx.revealedCount(), 1);
}

void MouseTest::overlapGoesToTheRightHandDisk() {
    // Disk 1 spans x 50 to 178 and disk 2 starts at 155; between the faces
    // the strip belongs to disk 2, created later.
    Fixture fx;
    QVERIFY(fx.startHumanGame());
    for (int x : {159, 165, 178}) QCOMPARE(fx.tableView()->childAt(x, 300), fx.disk(2));
    fx.click(QPoint(165, 300), Qt::RightButton);
    QVERIFY(fx.revealed(2));
    QVERIFY(!fx.revealed(1));
}

void MouseTest::leftPressKeepsTheMouse() {
    // A left press on a disk flips that disk when the button comes up,
    // wherever that is: over another disk, a button or the bare window.
    const std::vector<QPoint> releases{QPoint(400, 300), QPoint(72, 24), QPoint(700, 500)};
    for (const QPoint& releaseAt : releases) {
        Fixture fx;
        QVERIFY(fx.startHumanGame());
        fx.press(QPoint(55, 300));
        QVERIFY(!fx.revealed(1));  // nothing happens on the press
        fx.release(releaseAt);
        QVERIFY(fx.revealed(1));
        QCOMPARE(fx.revealedCount(), 1);
        QCOMPARE(fx.game().currentSeat, 1);  // the Play button was not clicked
        QCOMPARE(fx.answer.seen().size(), std::size_t{1});
    }
}

void MouseTest::otherButtonsGoWhereTheyAreReleased() {
    Fixture fx;
    QVERIFY(fx.startHumanGame());
    const QPoint ground(700, 500);
    // Pressed on the window's ground, released over a disk: that disk.
    fx.press(ground, Qt::RightButton);
    fx.release(*fx.bareDiskPoint(2), Qt::RightButton);
    QVERIFY(fx.revealed(2));
    QCOMPARE(fx.revealedCount(), 1);

    // Pressed on one disk, released over another: the other one is asked to
    // flip. A disk that may not be flipped shows it by the flip's moment of
    // hiding, and nothing else changes.
    int from = 0;
    int to = 0;
    for (int p = 1; p <= 5; ++p) {
        if (fx.revealed(p)) continue;
        if (fx.table().disk(p).state == DiskState::Ineligible && to == 0) {
            to = p;
        } else if (from == 0) {
            from = p;
        }
    }
    QVERIFY(from != 0 && to != 0);
    ResizeLog pressed(fx.disk(from));
    ResizeLog released(fx.disk(to));
    const int handTotal = fx.game().handTotal;
    fx.press(*fx.bareDiskPoint(from), Qt::RightButton);
    fx.release(*fx.bareDiskPoint(to), Qt::RightButton);
    QCOMPARE(released.hides, 1);
    QCOMPARE(pressed.hides, 0);
    QCOMPARE(fx.game().handTotal, handTotal);
    QCOMPARE(fx.revealedCount(), 1);

    // Pressed on a disk, released on the ground: nothing.
    fx.press(*fx.bareDiskPoint(to), Qt::MiddleButton);
    fx.release(ground, Qt::MiddleButton);
    QCOMPARE(released.hides, 1);
    QCOMPARE(fx.revealedCount(), 1);
}

void MouseTest::faceClicks() {
    Fixture fx;
    QVERIFY(fx.startHumanGame());
    // Position 2: a first flip there never ends the hand, so the table stays.
    // Pressed on a face and released outside it: nothing at all.
    const QPoint middle = fx.face(2)->mapTo(fx.tableView(), fx.face(2)->rect().center());
    fx.press(middle);
    fx.release(QPoint(700, 500));
    QCOMPARE(fx.revealedCount(), 0);
    QVERIFY(fx.table().firstFlip());
    fx.press(middle);
    fx.release(*fx.bareDiskPoint(2));  // on its own disk, but off the face
    QCOMPARE(fx.revealedCount(), 0);
    // Right and middle clicks on a face do nothing either.
    fx.click(middle, Qt::RightButton);
    fx.click(middle, Qt::MiddleButton);
    QCOMPARE(fx.revealedCount(), 0);
    // A left click inside it flips the disk under it.
    fx.click(middle + QPoint(30, 40));
    QVERIFY(fx.revealed(2));
    QCOMPARE(fx.revealedCount(), 1);
}

void MouseTest::revealedNumberSwallowsClicks() {
    // A revealed number lies over the disks and takes the mouse where no
    // face covers it; nothing handles it there. Number 1's label reaches
    // into disk 2's rectangle.
    Fixture fx;
    QVERIFY(fx.startHumanGame());
    ResizeLog disk2(fx.disk(2));
    const QPoint strip(163, 300);
    QCOMPARE(fx.tableView()->childAt(strip), fx.disk(2));
    fx.flip(1, Fixture::Route::Key);
    QVERIFY(fx.revealed(1));
    QCOMPARE(fx.tableView()->childAt(strip), fx.number(1));
    for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
        fx.click(strip, b);
    QCOMPARE(disk2.hides, 0);  // disk 2 was not asked to flip
    QVERIFY(!fx.revealed(2));
    // Beside the label, disk 2 still takes the click: a later flip of it
    // hides it for a moment, whether or not its colour lets it through.
    const QPoint beside(200, 256);
    QCOMPARE(fx.tableView()->childAt(beside), fx.disk(2));
    fx.click(beside);
    QVERIFY(disk2.hides >= 1);
}

void MouseTest::beforeTheFirstDealNothingFlips() {
    Fixture fx;
    for (int p = 1; p <= 5; ++p) {
        fx.click(*fx.bareDiskPoint(p));
        fx.click(fx.face(p));
    }
    QCOMPARE(fx.revealedCount(), 0);
    for (int p = 1; p <= 5; ++p) QCOMPARE(fx.table().disk(p).state, DiskState::Undealt);
    QVERIFY(fx.answer.seen().empty());
}

QTEST_MAIN(MouseTest)
#include "mouse_test.moc"
