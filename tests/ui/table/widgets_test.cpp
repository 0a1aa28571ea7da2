// SPDX-License-Identifier: GPL-3.0-or-later
// The small widgets on their own: how a disk and a face are drawn, how the
// play-to box reads its text and which characters it lets in, and how a
// fixed box narrows a wide font.
#include <QImage>
#include <QLocale>

#include "desktop/fonts.h"
#include "uitest.h"

using namespace tovlets;

namespace {
QImage draw(QWidget* w) {
    QImage image(w->size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    w->render(&image, {}, {}, QWidget::DrawChildren);
    return image;
}
QColor at(const QImage& image, int x, int y) {
    return image.pixelColor(x, y);
}
const QColor kMaroon(128, 0, 0);
const QColor kPurple(128, 0, 128);
}  // namespace

class WidgetsTest : public QObject {
    Q_OBJECT
private slots:
    void diskCircleAndEllipse();
    void diskOfNoSizeDrawsNothing();
    void facesSmileAndFrown();
    void playToValue_data();
    void playToValue();
    void playToCharacters();
    void narrowedToFit();
};

void WidgetsTest::diskCircleAndEllipse() {
    QWidget parent;
    ui::DiskWidget disk(1, &parent);
    disk.setDiskSize(129, 114);
    disk.setFillColour(QColor(255, 255, 0));

    const QImage circle = draw(&disk);
    QCOMPARE(at(circle, 64, 57), QColor(255, 255, 0));  // the fill, exact
    QCOMPARE(at(circle, 1, 1).alpha(), 0);              // a corner outside the circle
    QCOMPARE(at(circle, 3, 57).alpha(), 0);             // left of the circle
    QCOMPARE(at(circle, 9, 57), kMaroon);               // the outline, centred
    QCOMPARE(at(circle, 64, 2), kMaroon);               // the top of the circle
    QCOMPARE(at(circle, 20, 57), QColor(255, 255, 0));

    disk.setShape(DiskShape::Ellipse);
    const QImage ellipse = draw(&disk);
    QCOMPARE(at(ellipse, 2, 57), kMaroon);  // the ellipse reaches the sides
    QCOMPARE(at(ellipse, 5, 57), QColor(255, 255, 0));
    QCOMPARE(at(ellipse, 1, 1).alpha(), 0);
    QCOMPARE(at(ellipse, 64, 57), QColor(255, 255, 0));
}

void WidgetsTest::diskOfNoSizeDrawsNothing() {
    // The implosion takes the disks to 9 x -6 and -21 x -36 before it hides them.
    QWidget parent;
    ui::DiskWidget disk(1, &parent);
    disk.move(50, 254);
    struct Row {
        int w, h;
        QSize widget;
    };
    for (const Row& row : {Row{9, -6, {9, 0}}, Row{-21, -36, {0, 0}}, Row{0, 0, {0, 0}},
                           Row{2, 2, {2, 2}}, Row{9, 24, {9, 24}}}) {
        disk.setDiskSize(row.w, row.h);
        QCOMPARE(disk.diskWidth(), row.w);
        QCOMPARE(disk.diskHeight(), row.h);
        QCOMPARE(disk.size(), row.widget);
        QCOMPARE(disk.pos(), QPoint(50, 254));  // shrinking keeps left and top
        QImage image(20, 20, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        disk.render(&image, {}, {}, QWidget::DrawChildren);
        if (row.w <= 0 || row.h <= 0) QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
    }
}

void WidgetsTest::facesSmileAndFrown() {
    QWidget parent;
    ui::FaceWidget face(3, &parent);
    face.resize(81, 106);
    face.setMood(Mood::Smiling);
    const QImage smile = draw(&face);
    face.setMood(Mood::Frowning);
    const QImage frown = draw(&face);
    QCOMPARE(face.mood(), Mood::Frowning);
    QCOMPARE(face.position(), 3);

    // The ring is purple on a transparent ground.
    QCOMPARE(at(smile, 0, 0).alpha(), 0);
    QCOMPARE(at(smile, 40, 53).alpha(), 0);  // the middle of the face is open
    const int ringTop = 53 - 34;
    QCOMPARE(at(smile, 40, ringTop), kPurple);
    QCOMPARE(at(frown, 40, ringTop), kPurple);
    // The smile's middle hangs low, the frown's sits high.
    QCOMPARE(at(smile, 40, 71), kPurple);
    QCOMPARE(at(smile, 40, 62).alpha(), 0);
    QCOMPARE(at(frown, 40, 62), kPurple);
    QCOMPARE(at(frown, 40, 71).alpha(), 0);
}

void WidgetsTest::playToValue_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");  // 1 where the text is no 32-bit integer
    QTest::addColumn<bool>("integer");
    const std::vector<std::tuple<const char*, const char*, int, bool>> rows{
        {"plain", "25", 25, true},
        {"leading blanks", "   7", 7, true},
        {"plus sign", "+7", 7, true},
        {"negative", "-5", -5, true},
        {"zero", "0", 0, true},
        {"65536", "65536", 65536, true},
        {"40000", "40000", 40000, true},
        {"largest", "2147483647", 2147483647, true},
        {"smallest", "-2147483648", -2147483647 - 1, true},
        {"beyond the largest", "2147483648", 1, false},
        {"beyond the smallest", "-2147483649", 1, false},
        {"far beyond", "99999999999999999999", 1, false},
        {"empty", "", 1, false},
        {"blank", " ", 1, false},
        {"lone minus", "-", 1, false},
        {"lone plus", "+", 1, false},
        {"decimal", "1.5", 1, false},
        {"decimal comma", "1,5", 1, false},
        {"trailing blank", "7 ", 1, false},
        {"inner blank", "1 2", 1, false},
        {"sign after blank after sign", "- 5", 1, false},
        {"letters", "abc", 1, false},
        {"other digits", "\u0663", 1, false},
    };
    for (const auto& [name, text, value, integer] : rows) {
        QTest::newRow(name) << QString::fromUtf8(text) << value << integer;
    }
}

void WidgetsTest::playToValue() {
    QFETCH(QString, text);
    QFETCH(int, value);
    QFETCH(bool, integer);
    QCOMPARE(ui::PlayToBox::parse(text).has_value(), integer);
    QWidget parent;
    ui::PlayToBox box(&parent);
    box.lineEdit()->setText(text);
    QCOMPARE(box.value(), value);
    QCOMPARE(box.text(), text);
}

void WidgetsTest::playToCharacters() {
    const QLocale before;
    for (const auto& [locale, separator, other] :
         {std::tuple{QLocale(QLocale::English, QLocale::UnitedStates), '.', ','},
          std::tuple{QLocale(QLocale::German, QLocale::Germany), ',', '.'}}) {
        QLocale::setDefault(locale);
        QVERIFY(ui::PlayToBox::acceptsCharacter(QLatin1Char(separator)));
        QVERIFY(!ui::PlayToBox::acceptsCharacter(QLatin1Char(other)));
    }
    QLocale::setDefault(before);
    for (char c : std::string("0123456789+-\b\x01\x16\x1b")) {
        QVERIFY2(ui::PlayToBox::acceptsCharacter(QLatin1Char(c)), std::string(1, c).c_str());
    }
    for (char c : std::string("aZ $=/*\r")) {
        QVERIFY2(!ui::PlayToBox::acceptsCharacter(QLatin1Char(c)), std::string(1, c).c_str());
    }
}

void WidgetsTest::narrowedToFit() {
    const QFont base = ui::sansFont(11, true);
    for (const QString& text :
         {QStringLiteral("Computer"), QStringLiteral("Player 2"), QStringLiteral("Humans")}) {
        const int natural = QFontMetrics(base).horizontalAdvance(text);
        const int room = natural * 9 / 10;
        const QFont narrow = ui::fitted(base, text, room);
        QVERIFY(QFontMetrics(narrow).horizontalAdvance(text) <= room);
        QCOMPARE(narrow.pixelSize(), 11);
        QVERIFY(narrow.bold());
        // A text that fits keeps the font as it is.
        QCOMPARE(ui::fitted(base, text, natural).stretch(), int(QFont::Unstretched));
        // No text is squeezed beyond three quarters.
        QVERIFY(ui::fitted(base, text, 1).stretch() >= 75);
    }
}

QTEST_MAIN(WidgetsTest)
#include "widgets_test.moc"
