// SPDX-License-Identifier: GPL-3.0-or-later
// The table at the screen's scale and under a dark desktop theme. Run at
// QT_SCALE_FACTOR 1, 1.5 and 2: the layout keeps its design positions in
// the window's own units, and the disks, faces, digits and glyphs are drawn
// at the screen's own pixels rather than drawn small and stretched. Under a
// dark palette the table keeps its light window, so its coloured texts stay
// on a light ground.
#include <QPalette>
#include <QRgb>
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "desktop/appearance.h"
#include "kept/options.h"
#include "uitest.h"

using namespace tovlets;
using namespace tovlets::uitest;

namespace {

QRgb mostCommon(const QImage& image) {
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y)];
    }
    return std::max_element(counts.begin(), counts.end(),
                            [](const auto& a, const auto& b) { return a.second < b.second; })
        ->first;
}

QRgb darkest(const QImage& image) {
    QRgb result = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < qGray(result)) result = image.pixel(x, y);
        }
    }
    return result;
}

// The lightest pixel, by its gray.
QRgb lightest(const QImage& image) {
    QRgb best = qRgb(0, 0, 0);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) > qGray(best)) best = image.pixel(x, y);
        }
    }
    return best;
}

QPalette darkTheme() {
    QPalette dark;
    const QColor window(0x20, 0x20, 0x24);
    const QColor base(0x10, 0x10, 0x12);
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        dark.setColor(group, QPalette::Window, window);
        dark.setColor(group, QPalette::WindowText, Qt::white);
        dark.setColor(group, QPalette::Base, base);
        dark.setColor(group, QPalette::AlternateBase, window);
        dark.setColor(group, QPalette::Text, Qt::white);
        dark.setColor(group, QPalette::Button, window.lighter(130));
        dark.setColor(group, QPalette::ButtonText, Qt::white);
        dark.setColor(group, QPalette::Light, window.lighter(180));
        dark.setColor(group, QPalette::Dark, Qt::black);
    }
    return dark;
}

}  // namespace

class ScaleTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void tableKeepsItsProportions();
    void disksDrawnAtTheScreensPixels();
    void facesAndDigitsDrawnAtTheScreensPixels();
    void toolbarGlyphsAtTheScreensPixels();
    void toolbarCaptionsShareABaseline();
    void playToBoxShowsItsWholeNumber();
    void playToBoxNarrowsOnlyAWideText_data();
    void playToBoxNarrowsOnlyAWideText();
    void darkDesktopTheme_data();
    void darkDesktopTheme();

private:
    qreal ratio_ = 1;
};

void ScaleTest::initTestCase() {
    // The scale this run was started with; the screen must have taken it.
    const QByteArray factor = qgetenv("QT_SCALE_FACTOR");
    const qreal wanted = factor.isEmpty() ? 1.0 : factor.toDouble();
    Fixture fx;
    ratio_ = fx.mainWindow().devicePixelRatioF();
    QCOMPARE(ratio_, wanted);
}

void ScaleTest::tableKeepsItsProportions() {
    // Positions stay those of the design in the window's units, so the whole
    // table grows evenly with the scale; a disk is as many screen pixels
    // across as its design size times the scale.
    Fixture fx;
    QCOMPARE(fx.disk(1)->geometry(), QRect(50, 254, 129, 114));
    QCOMPARE(fx.disk(5)->geometry(), QRect(469, 254, 129, 114));
    QCOMPARE(fx.face(3)->geometry(), QRect(284, 262, 81, 106));
    QCOMPARE(fx.list(2)->geometry(), QRect(255, 99, 60, 97));
    QCOMPARE(fx.seatName(0)->geometry(), QRect(115, 82, 60, 13));
    QCOMPARE(fx.playToBox()->geometry(), QRect(577, 53, 43, 22));
    QCOMPARE(fx.playButton()->geometry(), QRect(49, 2, 48, 45));

    const QImage disk = picture(fx.disk(1));
    QCOMPARE(disk.size(), QSize(qRound(129 * ratio_), qRound(114 * ratio_)));
    // Across the middle row: from the first to the last pixel of the disk.
    const int y = disk.height() / 2;
    const QRgb ground = disk.pixel(0, 0);
    int first = -1;
    int last = -1;
    for (int x = 0; x < disk.width(); ++x) {
        if (distance(disk.pixel(x, y), ground) > 60) {
            if (first < 0) first = x;
            last = x;
        }
    }
    QVERIFY(first >= 0);
    QVERIFY2(std::abs((last - first + 1) - 114 * ratio_) <= 2.0,
             qPrintable(QStringLiteral("%1 pixels across").arg(last - first + 1)));

    // The frame's edges are one unit thick on every side, at every scale.
    const QImage frame = picture(fx.find(QStringLiteral("tableFrame")));
    auto thickness = [&](int x0, int y0, int dx, int dy) {
        const QRgb edge = frame.pixel(x0, y0);
        int n = 0;
        for (int x = x0, row = y0; frame.valid(x, row) && frame.pixel(x, row) == edge;
             x += dx, row += dy) {
            ++n;
        }
        return n;
    };
    const int mid = frame.width() / 2;
    const int middle = frame.height() / 2;
    const std::array<int, 4> edges{
        thickness(mid, 0, 0, 1), thickness(mid, frame.height() - 1, 0, -1),
        thickness(0, middle, 1, 0), thickness(frame.width() - 1, middle, -1, 0)};
    for (int edge : edges) {
        QVERIFY2(edge >= std::floor(ratio_) && edge <= std::ceil(ratio_),
                 qPrintable(QStringLiteral("frame edges %1 %2 %3 %4")
                                .arg(edges[0])
                                .arg(edges[1])
                                .arg(edges[2])
                                .arg(edges[3])));
    }
}

void ScaleTest::disksDrawnAtTheScreensPixels() {
    // The maroon outline: as thick as 3 units at this scale, with a soft
    // edge of many in-between shades, at the screen's own pixels.
    Fixture fx;
    QVERIFY(fx.startHumanGame());
    const QImage disk = picture(fx.disk(2));
    const QRgb ground = disk.pixel(0, 0);
    const QRgb maroon = qRgb(128, 0, 0);
    const QRgb fill = disk.pixel(disk.width() / 2, disk.height() / 2);
    QCOMPARE(fill,
             qRgb(0, 128, 0));  // green: dealt, nothing over the middle row's centre? see face
    // Along the middle row from the left: ground, edge shades, outline, fill.
    const int y = disk.height() / 2;
    int outline = 0;
    for (int x = 0; x < disk.width() / 2; ++x) {
        if (distance(disk.pixel(x, y), maroon) < 40) ++outline;
    }
    QVERIFY2(std::abs(outline - 3 * ratio_) <= 1.5,
             qPrintable(QStringLiteral("outline %1 pixels").arg(outline)));
    std::set<QRgb> shades;
    for (int yy = 0; yy < disk.height(); ++yy) {
        for (int x = 0; x < disk.width(); ++x) {
            const QRgb c = disk.pixel(x, yy);
            if (c != ground && c != maroon && c != fill && distance(c, fill) > 30 &&
                distance(c, ground) > 30 && distance(c, maroon) > 30) {
                shades.insert(c);
            }
        }
    }
    QVERIFY2(shades.size() >= 8, qPrintable(QStringLiteral("%1 shades").arg(shades.size())));
    if (ratio_ > 1) QVERIFY(finerThanUnits(disk, ratio_) > 50);
}

void ScaleTest::facesAndDigitsDrawnAtTheScreensPixels() {
    Fixture fx;
    QVERIFY(fx.startHumanGame());
    fx.flip(1, Fixture::Route::Key);
    QVERIFY(fx.number(1)->isVisible());
    const QImage face = picture(fx.face(1));
    const QImage digit = picture(fx.number(1));
    QCOMPARE(face.size(), QSize(qRound(81 * ratio_), qRound(106 * ratio_)));
    if (ratio_ > 1) {
        QVERIFY(finerThanUnits(face, ratio_) > 50);
        QVERIFY(finerThanUnits(digit, ratio_) > 20);
    }
    // Drawn at all: purple on the face, black in the digit.
    QVERIFY(qRed(darkest(digit)) < 60 && qGreen(darkest(digit)) < 60);
    bool purple = false;
    for (int y = 0; y < face.height() && !purple; ++y) {
        for (int x = 0; x < face.width() && !purple; ++x) {
            purple = distance(face.pixel(x, y), qRgb(128, 0, 128)) < 30;
        }
    }
    QVERIFY(purple);
}

void ScaleTest::toolbarGlyphsAtTheScreensPixels() {
    // Each glyph has a picture made for the screen's pixels, not its
    // 16-colour bitmap stretched.
    Fixture fx;
    for (ui::ToolbarButton* button : {fx.playButton(), fx.quitButton(), fx.humansButton()}) {
        const QSize size = button->glyphSize();
        const QPixmap glyph = button->icon().pixmap(size, ratio_);
        QVERIFY2(glyph.width() >= qRound(size.width() * ratio_) - 1,
                 qPrintable(QStringLiteral("%1: %2 pixels for %3 at %4")
                                .arg(button->objectName())
                                .arg(glyph.width())
                                .arg(size.width())
                                .arg(ratio_)));
        if (ratio_ > 1) {
            const QImage image = glyph.toImage().convertToFormat(QImage::Format_RGB32);
            QVERIFY(finerThanUnits(image, image.width() / qreal(size.width())) > 0);
        }
    }
}

namespace {
// The dark pixels of a picture: the captions' black; the frames and faces
// of the buttons are lighter.
bool dark(QRgb pixel) {
    return qGray(pixel) < 100;
}
}  // namespace

void ScaleTest::toolbarCaptionsShareABaseline() {
    // Quit, Play and Humans have glyphs of three sizes; their captions still
    // stand on one line, and even the narrowed "Humans" keeps a pixel or more
    // from the button's frame.
    Fixture fx;
    fx.list(0)->setFocus();  // no focus frame on the buttons
    std::set<int> baselines;
    for (ui::ToolbarButton* button : {fx.quitButton(), fx.playButton(), fx.humansButton()}) {
        const QImage image = picture(button);
        const qreal ratio = image.devicePixelRatio();
        // The caption lies below the glyphs: the lowest dark row with three
        // or more runs of dark pixels is its baseline ("y" and "Q" reach
        // below it with one or two).
        int baseline = -1;
        int left = image.width();
        int right = -1;
        const int captionTop = static_cast<int>(std::ceil(28 * ratio));
        const int edge = static_cast<int>(std::ceil(2 * ratio));  // the frame's width and more
        for (int y = image.height() - 1; y >= captionTop; --y) {
            int runs = 0;
            bool inRun = false;
            for (int x = edge; x < image.width() - edge; ++x) {
                const bool d = dark(image.pixel(x, y));
                if (d && !inRun) ++runs;
                inRun = d;
            }
            if (runs >= 3 && baseline < 0) baseline = y;
        }
        // Every dark pixel of the caption, to the frame itself.
        for (int y = captionTop; y < image.height() - edge; ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (!dark(image.pixel(x, y))) continue;
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
        QVERIFY2(baseline >= 0, qPrintable(button->text()));
        baselines.insert(baseline);
        // The frame is a pixel wide; the caption leaves a pixel beside it.
        const int gap = static_cast<int>(std::ceil(2 * ratio));
        QVERIFY2(left >= gap, qPrintable(QStringLiteral("%1 starts at %2 of %3")
                                             .arg(button->text())
                                             .arg(left)
                                             .arg(image.width())));
        QVERIFY2(right < image.width() - gap, qPrintable(QStringLiteral("%1 ends at %2 of %3")
                                                             .arg(button->text())
                                                             .arg(right)
                                                             .arg(image.width())));
    }
    QCOMPARE(baselines.size(), std::size_t{1});
}

void ScaleTest::playToBoxShowsItsWholeNumber() {
    // Any value from 1 to 1000, and the sign of a negative number being
    // typed, fits the box: the text does not scroll with the cursor, and
    // every digit is drawn apart.
    Fixture fx;
    fx.list(0)->setFocus();
    QLineEdit* edit = fx.playToText();
    for (const char* text : {"1", "25", "100", "888", "999", "1000", "-"}) {
        const QString value = QString::fromLatin1(text);
        edit->setText(value);
        edit->setCursorPosition(0);
        const QImage atHome = picture(edit);
        edit->setCursorPosition(int(value.size()));
        const QImage atEnd = picture(edit);
        QVERIFY2(atHome == atEnd, text);
        // Runs of columns with text pixels, left of the buttons.
        const qreal ratio = atEnd.devicePixelRatio();
        const int textEnd = qRound(fx.playToBox()->upButton()->x() * ratio);
        const int top = qRound(3 * ratio);
        const int bottom = atEnd.height() - qRound(3 * ratio);
        int runs = 0;
        bool inRun = false;
        for (int x = qRound(2 * ratio); x < textEnd; ++x) {
            bool ink = false;
            for (int y = top; y < bottom && !ink; ++y) ink = qGray(atEnd.pixel(x, y)) < 128;
            if (ink && !inRun) ++runs;
            inRun = ink;
        }
        QVERIFY2(runs == value.size(),
                 qPrintable(QStringLiteral("%1: %2 runs").arg(value).arg(runs)));
    }
}

namespace {
// Whether a text needs the play-to box's font narrowed, whatever the
// desktop's sans-serif font: the 1 to 25 of a short game never does, 1000
// and longer always do, and the widths of the font tell for the rest.
enum Narrowing { kNever, kAlways, kByWidth };
}  // namespace

void ScaleTest::playToBoxNarrowsOnlyAWideText_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("narrowing");
    QTest::addColumn<QString>("leftAs");  // the text once the focus has left
    const std::vector<std::tuple<const char*, Narrowing, const char*>> rows{
        {"1", kNever, "1"},
        {"25", kNever, "25"},
        {"0", kNever, "1"},
        {"-25", kByWidth, "1"},
        {"999", kByWidth, "999"},
        {"1000", kAlways, "1000"},
        {"65536", kAlways, "1000"},
        // Beyond 32 bits: no whole number, so left as it stands.
        {"5432154321", kAlways, "5432154321"},
    };
    for (const auto& [typed, narrowing, leftAs] : rows) {
        QTest::newRow(typed) << QString::fromLatin1(typed) << int(narrowing)
                             << QString::fromLatin1(leftAs);
    }
}

void ScaleTest::playToBoxNarrowsOnlyAWideText() {
    // The box shows its text in its own font while that fits, and narrowed
    // only when it does not: at start, at every key typed, when the focus
    // leaves and the text is bounded, and when the value is set again. The
    // line edit is given a font only when its font changes, since every one
    // given lays the text out again.
    QFETCH(QString, typed);
    QFETCH(int, narrowing);
    QFETCH(QString, leftAs);
    Fixture fx;
    ui::PlayToBox* box = fx.playToBox();
    QLineEdit* edit = fx.playToText();
    QCOMPARE(edit->text(), QStringLiteral("25"));
    QCOMPARE(edit->font(), box->font());
    QCOMPARE(edit->font().stretch(), int(QFont::Unstretched));
    QVERIFY(!edit->testAttribute(Qt::WA_SetFont));
    QVERIFY2(playToFontFault(box).isEmpty(), qPrintable(playToFontFault(box)));

    FontChanges changes(edit);
    QFont before = edit->font();
    int changesBefore = 0;
    // The font fits the text, and a font was given exactly when it changed.
    const auto fault = [&]() -> QString {
        QString wrong = playToFontFault(box);
        const bool changed = edit->font() != before;
        const int given = changes.count - changesBefore;
        if (given != (changed ? 1 : 0)) {
            wrong += QStringLiteral(" %1 fonts given for \"%2\", the font %3")
                         .arg(given)
                         .arg(edit->text())
                         .arg(changed ? QStringLiteral("changed") : QStringLiteral("the same"));
        }
        before = edit->font();
        changesBefore = changes.count;
        return wrong;
    };

    // Into the box by the keyboard, which selects its text, and the text
    // deleted: a scaled window may be too small for a click on the box.
    fx.list(0)->setFocus();
    edit->setFocus(Qt::TabFocusReason);
    QCOMPARE(fx.mainWindow().focusWidget(), edit);
    fx.key(Qt::Key_Delete);
    QCOMPARE(edit->text(), QString());
    QVERIFY2(fault().isEmpty(), qPrintable(fault()));
    for (qsizetype n = 1; n <= typed.size(); ++n) {
        fx.type(typed.mid(n - 1, 1));
        QCOMPARE(edit->text(), typed.left(n));
        QCOMPARE(edit->cursorPosition(), int(n));
        const QString wrong = fault();
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }
    const bool narrowed = edit->font() != box->font();
    if (narrowing != kByWidth) QCOMPARE(narrowed, narrowing == kAlways);

    fx.key(Qt::Key_Tab);
    QVERIFY(fx.mainWindow().focusWidget() != edit);
    QCOMPARE(edit->text(), leftAs);
    QString wrong = fault();
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));

    // Back to the start's value and its font.
    box->setValue(25);
    wrong = fault();
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    QCOMPARE(edit->font(), box->font());
}

// A dark desktop theme, put on the application as the platform would: with
// the Light appearance every window keeps its light ground under dark
// texts; with System (the default) every window follows the desktop and is
// dark under light texts.
void ScaleTest::darkDesktopTheme_data() {
    QTest::addColumn<bool>("beforeTheWindow");
    QTest::addColumn<QString>("appearanceKey");
    QTest::newRow("theme at start, light") << true << QStringLiteral("light");
    QTest::newRow("theme changed while open, light") << false << QStringLiteral("light");
    QTest::newRow("theme at start, system") << true << QStringLiteral("system");
    QTest::newRow("theme changed while open, system") << false << QStringLiteral("system");
}

void ScaleTest::darkDesktopTheme() {
    QFETCH(bool, beforeTheWindow);
    QFETCH(QString, appearanceKey);
    const ui::Appearance appearance = *ui::appearanceFromKey(appearanceKey);
    const bool light = appearance == ui::Appearance::Light;
    ui::Options().setAppearance(ui::appearanceKey(appearance));
    const QPalette desktop = QApplication::palette();
    if (beforeTheWindow) QApplication::setPalette(darkTheme());
    {
        Fixture fx;
        // The dialogs make their controls when first asked for one: here
        // before the theme changes, as for dialogs that were open already.
        QVERIFY(fx.playersDialog().okButton() != nullptr);
        QVERIFY(fx.aboutBox().okButton() != nullptr);
        if (!beforeTheWindow) QApplication::setPalette(darkTheme());
        QTest::qWait(10);
        auto lightGround = [&](QRgb ground) {
            return light ? qGray(ground) > 200 : qGray(ground) < 80;
        };
        auto darkText = [&](const QImage& image) {
            return light ? qGray(darkest(image)) < 100 : qGray(lightest(image)) > 150;
        };
        // The status line, a header, a total and the caption of the play-to
        // box: a light ground under dark text, or the other way round.
        for (QWidget* label : std::initializer_list<QWidget*>{
                 fx.status(), fx.seatName(0), fx.seatName(3), fx.total(1),
                 fx.find(QStringLiteral("playToCaption"))}) {
            const QImage image = picture(label);
            QVERIFY2(lightGround(mostCommon(image)), qPrintable(label->objectName()));
            QVERIFY2(darkText(image), qPrintable(label->objectName()));
        }
        // The table's surface and a score list keep their grounds too.
        const QImage surface = picture(fx.tableView());
        QVERIFY(lightGround(surface.pixel(qRound(10 * ratio_), qRound(200 * ratio_))));
        QVERIFY(lightGround(mostCommon(picture(fx.list(0)))));
        QVERIFY(lightGround(mostCommon(picture(fx.playToText()))));
        // The players dialog and the About box: the same grounds and texts.
        for (QWidget* dialog :
             std::initializer_list<QWidget*>{&fx.playersDialog(), &fx.aboutBox()}) {
            const QImage image = picture(dialog);
            QVERIFY2(lightGround(mostCommon(image)), qPrintable(dialog->objectName()));
            QVERIFY2(darkText(image), qPrintable(dialog->objectName()));
        }
    }
    QApplication::setPalette(desktop);
    ui::Options().setAppearance(ui::appearanceKey(ui::kAppearanceDefault));
}

QTEST_MAIN(ScaleTest)
#include "scale_test.moc"
