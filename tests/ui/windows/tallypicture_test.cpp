// SPDX-License-Identifier: GPL-3.0-or-later
// The evening's picture in the beer tally's window: seats that stay apart
// for colour-blind eyes and on either ground, the lines where the totals
// are, the limit across, the loser marked, what a screen reader hears, the
// PNG it saves, and the game under way as the table plays it.
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <array>
#include <cmath>

#include "kept/beertally.h"
#include "mainwindow.h"
#include "uitest.h"
#include "windows/tallypicture.h"
#include "windows/tallywindow.h"

using namespace tovlets;
using namespace tovlets::uitest;
using tovlets::ui::GameLines;
using tovlets::ui::SeatStyle;
using tovlets::ui::TallyPicture;

Q_DECLARE_METATYPE(tovlets::ui::GameLines)

namespace {

double linear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& c) {
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

using Matrix = std::array<std::array<double, 3>, 3>;

// A colour as an eye with a kind of colour blindness sees it (the
// simulation of Machado, Oliveira and Fernandes, at full severity), in
// CIE L*a*b*.
std::array<double, 3> seenAs(const QColor& colour, const Matrix& eye) {
    const std::array<double, 3> rgb{linear(colour.redF()), linear(colour.greenF()),
                                    linear(colour.blueF())};
    std::array<double, 3> seen{};
    for (std::size_t i = 0; i < 3; ++i) {
        double v = 0;
        for (std::size_t j = 0; j < 3; ++j) v += eye.at(i).at(j) * rgb.at(j);
        seen.at(i) = std::clamp(v, 0.0, 1.0);
    }
    const double x = 0.4124 * seen[0] + 0.3576 * seen[1] + 0.1805 * seen[2];
    const double y = 0.2126 * seen[0] + 0.7152 * seen[1] + 0.0722 * seen[2];
    const double z = 0.0193 * seen[0] + 0.1192 * seen[1] + 0.9505 * seen[2];
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
    return {116 * f(y) - 16, 500 * (f(x / 0.95047) - f(y)), 200 * (f(y) - f(z / 1.08883))};
}

double distance(const std::array<double, 3>& a, const std::array<double, 3>& b) {
    return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

int colourDistance(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
           std::abs(qBlue(a) - qBlue(b));
}

// Three seats whose totals stay far apart, hand by hand; Ann ends above the
// limit.
GameLines threeSeats(int loser = -1) {
    GameLines game;
    game.limit = 25;
    game.loser = loser;
    game.lines = {{0, QStringLiteral("Computer"), {2, 4, 6, 8}},
                  {1, QStringLiteral("Ann"), {9, 17, 22, 27}},
                  {2, QStringLiteral("Bob"), {5, 10, 14, 17}}};
    return game;
}

QList<ui::BeerTally::Row> someBeers() {
    ui::BeerTally::Row ann;
    ann.name = QStringLiteral("Ann");
    ann.gamesPlayed = 5;
    ann.gamesLost = 3;
    ui::BeerTally::Row computer;
    computer.name = ui::BeerTally::computerKey();
    computer.gamesPlayed = 5;
    computer.gamesLost = 1;
    return {ann, computer};
}

// The picture on screen as it is drawn, in its own pixels.
QImage drawn(TallyPicture& picture) {
    return picture.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

bool dark(QRgb pixel) {
    return qGray(pixel) < 80;
}

}  // namespace

class TallyPictureTest : public QObject {
    Q_OBJECT

private slots:
    void seatsStayApart_data();
    void seatsStayApart();
    void linesStandAtTheirTotals_data();
    void linesStandAtTheirTotals();
    void limitAndLoserAreDrawn();
    void screenReaderHearsTheTotals_data();
    void screenReaderHearsTheTotals();
    void savesTheWholePicture();
    void followsTheGameOnTheTable();
};

void TallyPictureTest::seatsStayApart_data() {
    QTest::addColumn<bool>("darkGround");
    QTest::addColumn<QList<QColor>>("grounds");
    QTest::newRow("light") << false
                           << QList<QColor>{Qt::white, QColor(0xF0, 0xF0, 0xF0),
                                            QColor(0xE8, 0xE8, 0xE8)};
    QTest::newRow("dark") << true
                          << QList<QColor>{Qt::black, QColor(0x1E, 0x1E, 0x1E),
                                           QColor(0x2B, 0x2B, 0x2B), QColor(0x35, 0x35, 0x35)};
}

void TallyPictureTest::seatsStayApart() {
    // Every line reads against its ground at 3:1, as a drawn graph needs;
    // no two seats look alike to normal eyes or to any of the three kinds
    // of colour blindness; and each has a marker of its own besides.
    QFETCH(bool, darkGround);
    QFETCH(QList<QColor>, grounds);
    const std::array<std::pair<const char*, Matrix>, 4> eyes{{
        {"normal", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
        {"protanopia",
         {{{0.152286, 1.052583, -0.204868},
           {0.114503, 0.786281, 0.099216},
           {-0.003882, -0.048116, 1.051998}}}},
        {"deuteranopia",
         {{{0.367322, 0.860646, -0.227968},
           {0.280085, 0.672501, 0.047413},
           {-0.011820, 0.042940, 0.968881}}}},
        {"tritanopia",
         {{{1.255528, -0.076749, -0.178779},
           {-0.078411, 0.930809, 0.147602},
           {0.004733, 0.691367, 0.303900}}}},
    }};
    for (int a = 0; a < 6; ++a) {
        const SeatStyle one = ui::seatStyle(a, darkGround);
        for (const QColor& ground : grounds) {
            QVERIFY2(contrast(one.colour, ground) >= 3.0,
                     qPrintable(QStringLiteral("seat %1 %2 on %3: %4:1")
                                    .arg(a)
                                    .arg(one.colour.name(), ground.name())
                                    .arg(contrast(one.colour, ground), 0, 'f', 2)));
        }
        for (int b = a + 1; b < 6; ++b) {
            const SeatStyle other = ui::seatStyle(b, darkGround);
            QVERIFY(one.marker != other.marker);
            for (const auto& [eye, matrix] : eyes) {
                const double apart =
                    distance(seenAs(one.colour, matrix), seenAs(other.colour, matrix));
                QVERIFY2(
                    apart >= 20,
                    qPrintable(QStringLiteral("seats %1 and %2 (%3, %4) to %5 eyes: %6")
                                   .arg(a)
                                   .arg(b)
                                   .arg(one.colour.name(), other.colour.name(), QLatin1String(eye))
                                   .arg(apart, 0, 'f', 1)));
            }
        }
    }
}

void TallyPictureTest::linesStandAtTheirTotals_data() {
    QTest::addColumn<bool>("darkGround");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
}

void TallyPictureTest::linesStandAtTheirTotals() {
    // Each hand's total is marked where the chart puts it, in the seat's
    // colour of the ground the palette gives: a dark palette, a dark set.
    QFETCH(bool, darkGround);
    TallyPicture picture;
    QPalette palette = picture.palette();
    palette.setColor(QPalette::Base, darkGround ? QColor(0x1E, 0x1E, 0x1E) : Qt::white);
    palette.setColor(QPalette::Text, darkGround ? Qt::white : Qt::black);
    picture.setPalette(palette);
    picture.resize(900, 420);
    picture.showGame(threeSeats());
    picture.showBeers(someBeers());
    const QImage image = drawn(picture);
    QCOMPARE(image.pixel(2, 2), palette.color(QPalette::Base).rgb());
    for (const GameLines::Line& line : picture.game().lines) {
        const QRgb colour = ui::seatStyle(line.seat, darkGround).colour.rgb();
        for (int hand = 1; hand <= line.totals.size(); ++hand) {
            const QPoint at =
                picture.chartPoint(picture.size(), hand, line.totals.at(hand - 1)).toPoint();
            QVERIFY2(colourDistance(image.pixel(at), colour) < 90,
                     qPrintable(QStringLiteral("%1 hand %2 at %3,%4: %5, not %6")
                                    .arg(line.name)
                                    .arg(hand)
                                    .arg(at.x())
                                    .arg(at.y())
                                    .arg(QColor(image.pixel(at)).name(), QColor(colour).name())));
        }
    }
    // Hands go right and totals up.
    const QPointF origin = picture.chartPoint(picture.size(), 0, 0);
    const QPointF later = picture.chartPoint(picture.size(), 2, 10);
    QVERIFY(later.x() > origin.x() && later.y() < origin.y());
}

void TallyPictureTest::limitAndLoserAreDrawn() {
    TallyPicture picture;
    QPalette palette = picture.palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    picture.setPalette(palette);
    picture.resize(900, 420);
    picture.showGame(threeSeats());
    const QImage playing = drawn(picture);

    // The limit: a dashed line across the chart at 25, in the text's
    // colour, and none a little below it.
    const QPointF left = picture.chartPoint(picture.size(), 0, 25);
    const QPointF right = picture.chartPoint(picture.size(), 4, 25);
    const QPointF below = picture.chartPoint(picture.size(), 0, 24);
    auto darkAlong = [&](const QImage& image, int y) {
        int count = 0;
        for (int x = int(left.x()) + 2; x < int(right.x()) - 2; ++x) {
            bool any = false;
            for (int dy = -1; dy <= 1; ++dy) any = any || dark(image.pixel(x, y + dy));
            count += any ? 1 : 0;
        }
        return count;
    };
    const int across = int(right.x() - left.x()) - 4;
    QVERIFY2(darkAlong(playing, qRound(left.y())) > across / 3,
             qPrintable(QString::number(darkAlong(playing, qRound(left.y())))));
    // Below it the lines cross, drawn in the seats' colours: few dark pixels.
    QVERIFY(darkAlong(playing, qRound(below.y())) < across / 8);

    // Without a limit, no line.
    GameLines noLimit = threeSeats();
    noLimit.limit = 0;
    picture.showGame(noLimit);
    const QPointF where = picture.chartPoint(picture.size(), 0, 25);
    QVERIFY(darkAlong(drawn(picture), qRound(where.y())) < across / 8);

    // The loser, Ann: a ring in the text's colour around her last total
    // that is not there while the game goes on.
    picture.showGame(threeSeats(1));
    const QImage over = drawn(picture);
    const QPointF last = picture.chartPoint(picture.size(), 4, 27);
    auto darkAround = [&](const QImage& image) {
        int count = 0;
        for (int dy = -16; dy <= 16; ++dy) {
            for (int dx = -16; dx <= 16; ++dx) {
                const double r = std::hypot(dx, dy);
                if (r >= 7 && r <= 16) count += dark(image.pixel(last.toPoint() + QPoint(dx, dy)));
            }
        }
        return count;
    };
    QVERIFY2(
        darkAround(over) > darkAround(playing) + 30,
        qPrintable(QStringLiteral("%1 against %2").arg(darkAround(over)).arg(darkAround(playing))));
}

void TallyPictureTest::screenReaderHearsTheTotals_data() {
    QTest::addColumn<GameLines>("game");
    QTest::addColumn<bool>("beers");
    QTest::addColumn<QString>("heard");
    const QString fsi(QChar(0x2068));
    const QString pdi(QChar(0x2069));
    auto named = [&](const char* name) { return fsi + QLatin1String(name) + pdi; };
    QTest::newRow("nothing yet") << GameLines{} << false
                                 << QStringLiteral("No game under way. No beer bought yet.");
    QTest::newRow("under way")
        << threeSeats() << true
        << QStringLiteral(
               "This game, to 25: %1 8 after hand 4, %2 27 after hand 4, "
               "%3 17 after hand 4. Beers bought, every evening: %2 3, %4 1.")
               .arg(named("Computer"), named("Ann"), named("Bob"), named("Computer"));
    QTest::newRow("over") << threeSeats(1) << false
                          << QStringLiteral(
                                 "The last game, to 25: %1 8 after hand 4, %2 27 after hand 4, "
                                 "%3 17 after hand 4. %2 buys the beer. No beer bought yet.")
                                 .arg(named("Computer"), named("Ann"), named("Bob"));
    // A name is read as a name, never as markup or as a direction.
    GameLines odd;
    odd.limit = 5;
    odd.lines = {{1, QStringLiteral("<b>Ann</b>"), {}}};
    QTest::newRow("a name as typed")
        << odd << false
        << QStringLiteral("This game, to 5: %1 0 after hand 0. No beer bought yet.")
               .arg(named("<b>Ann</b>"));
}

void TallyPictureTest::screenReaderHearsTheTotals() {
    QFETCH(GameLines, game);
    QFETCH(bool, beers);
    QFETCH(QString, heard);
    TallyPicture picture;
    picture.showGame(game);
    if (beers) picture.showBeers(someBeers());
    QCOMPARE(picture.accessibleName(), QStringLiteral("Picture of the evening"));
    QCOMPARE(picture.accessibleDescription(), heard);
    QCOMPARE(picture.summary(), heard);
    // Tab reaches it, for the screen reader to read it.
    QVERIFY(picture.focusPolicy() & Qt::TabFocus);
}

void TallyPictureTest::savesTheWholePicture() {
    QTemporaryDir folder;
    TallyPicture picture;
    picture.resize(640, 240);
    picture.showGame(threeSeats(1));
    picture.showBeers(someBeers());
    const QString path = folder.filePath(QStringLiteral("evening.png"));
    QString why;
    QVERIFY2(picture.save(path, why), qPrintable(why));
    // A PNG, whatever the name says, as large as room for a chat asks and
    // twice as sharp, and the very picture drawn.
    QImageReader reader(path);
    QCOMPARE(reader.format(), QByteArray("png"));
    const QImage saved = reader.read();
    QCOMPARE(saved.size(), QSize(1600, 840));
    QImage expected = picture.image().convertToFormat(QImage::Format_RGB32);
    expected.setDevicePixelRatio(1);
    QCOMPARE(saved.convertToFormat(QImage::Format_RGB32), expected);
    const QString noSuffix = folder.filePath(QStringLiteral("evening"));
    QVERIFY2(picture.save(noSuffix, why), qPrintable(why));
    QCOMPARE(QImageReader(noSuffix).format(), QByteArray("png"));

    // Where it cannot be written, it says why and leaves nothing behind:
    // below a file, and in a folder that is not there.
    for (const QString& bad :
         {path + QStringLiteral("/inside.png"), folder.filePath(QStringLiteral("none/x.png"))}) {
        why.clear();
        QVERIFY(!picture.save(bad, why));
        QVERIFY(!why.isEmpty());
        QVERIFY(!QFile::exists(bad));
    }
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

void TallyPictureTest::followsTheGameOnTheTable() {
    // Ann alone, to 4: the open tally window follows every hand as the
    // table ends it, and marks her once the game is over.
    Fixture fx;
    fx.typePlayTo(QStringLiteral("4"));
    QVERIFY(fx.startHumanGame());
    fx.action(QStringLiteral("beerTallyAction"))->trigger();
    ui::TallyWindow* window = fx.mainWindow().tallyWindow();
    QVERIFY(window != nullptr && window->isVisible());
    TallyPicture* picture = window->picture();
    QCOMPARE(picture->game().limit, 4);
    QCOMPARE(picture->game().lines.size(), 1);
    QCOMPARE(picture->game().lines.first().name, QStringLiteral("Ann"));
    QCOMPARE(picture->game().loser, -1);
    fx.mainWindow().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&fx.mainWindow()));

    auto shownTotals = [picture] {
        return picture->game().lines.isEmpty() ? QList<int>()
                                               : picture->game().lines.first().totals;
    };
    auto tableTotals = [&fx] {
        QList<int> totals;
        int total = 0;
        for (const int score : fx.table().seat(1).scores) totals << (total += score);
        return totals;
    };
    int hands = 0;
    while (!fx.answer.sawText(kGameOver)) {
        QVERIFY2(hands < 100, "the game should have ended long ago");
        QVERIFY(fx.waitForTurnOrGameOver());
        if (fx.answer.sawText(kGameOver)) break;
        QTRY_COMPARE_WITH_TIMEOUT(shownTotals(), tableTotals(), kWait);
        QCOMPARE(shownTotals().size(), hands);
        ++hands;
        const std::size_t boxes = fx.answer.seen().size();
        while (fx.answer.seen().size() == boxes) {
            const auto p = fx.eligible();
            QVERIFY(p.has_value());
            fx.flip(*p, Fixture::Route::Key);
        }
    }
    QTRY_COMPARE_WITH_TIMEOUT(picture->game().loser, 1, kWait);
    QCOMPARE(shownTotals(), tableTotals());
    QVERIFY(shownTotals().last() >= 4);
    QVERIFY(picture->accessibleDescription().contains(QStringLiteral("buys the beer.")));
    // A new limit shows at once.
    fx.typePlayTo(QStringLiteral("30"));
    QTRY_COMPARE_WITH_TIMEOUT(picture->game().limit, 30, kWait);
    QCOMPARE(fx.answer.unexpected(), 0);
    window->close();
}

QTEST_MAIN(TallyPictureTest)
#include "tallypicture_test.moc"
