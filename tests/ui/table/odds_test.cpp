// SPDX-License-Identifier: GPL-3.0-or-later
// Show Odds and Shrewd Computer in the window: off at first and kept, the
// odds on every disk that may be flipped and only there, the same numbers
// the rules' odds give, in the language's number format, read on every disk
// colour and in a dark theme, heard by a screen reader, gone when the hand
// ends; and the table exactly as before while they are off.
#include <QAccessible>
#include <QFile>
#include <QLocale>
#include <QSettings>

#include "desktop/language.h"
#include "game/odds.h"
#include "kept/options.h"
#include "uitest.h"
#include "words/tabletexts.h"

using namespace tovlets;
using namespace tovlets::uitest;

namespace {

// What disk p shows of its odds, "" when none.
QString shown(ui::DiskWidget* d) {
    return d->oddsPenalty().isEmpty() ? QString() : d->oddsPenalty() + ' ' + d->oddsClean();
}

// What the rules' odds say disk p should show, "" when it may not be flipped.
QString expected(const Table& table, int p) {
    const HandOdds odds = handOdds(table);
    const DiskOdds* o = odds.find(p);
    if (o == nullptr) return {};
    const QLocale english(QLocale::English);
    return ui::oddsPenaltyText(*o, english) + ' ' + ui::oddsCleanText(*o, english);
}

QString accessibleName(QWidget* w) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    return a == nullptr ? QString() : a->text(QAccessible::Name);
}

// The darkest and the lightest pixel of a picture's rectangle.
std::pair<int, int> lightnessRange(const QImage& image, const QRect& r) {
    int darkest = 255;
    int lightest = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            if (!image.rect().contains(x, y)) continue;
            const int l = QColor(image.pixel(x, y)).lightness();
            darkest = std::min(darkest, l);
            lightest = std::max(lightest, l);
        }
    }
    return {darkest, lightest};
}

}  // namespace

class OddsTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() {
        // Each test starts in English, with the options at their defaults.
        ui::useLanguage(QString(), QString());
        ui::Options options;
        options.setShowOdds(false);
        options.setShrewdComputer(false);
    }

    void offAtFirstAndKeptForTheNextStart() {
        {
            Fixture f;
            QAction* odds = f.action(QStringLiteral("showOddsAction"));
            QAction* shrewd = f.action(QStringLiteral("shrewdComputerAction"));
            QVERIFY(odds != nullptr && shrewd != nullptr);
            QVERIFY(odds->isCheckable() && shrewd->isCheckable());
            QVERIFY(!odds->isChecked());
            QVERIFY(!shrewd->isChecked());
            QVERIFY(!f.mainWindow().tableView()->showsOdds());
            QVERIFY(!f.game().shrewdComputer());
            QCOMPARE(odds->text(), QStringLiteral("Show &Odds"));
            QCOMPARE(shrewd->text(), QStringLiteral("Sh&rewd Computer"));
            odds->trigger();
            shrewd->trigger();
            QVERIFY(odds->isChecked() && shrewd->isChecked());
            QVERIFY(f.mainWindow().tableView()->showsOdds());
            QVERIFY(f.game().shrewdComputer());
        }
        {
            Fixture next;
            QVERIFY(next.action(QStringLiteral("showOddsAction"))->isChecked());
            QVERIFY(next.action(QStringLiteral("shrewdComputerAction"))->isChecked());
            QVERIFY(next.mainWindow().tableView()->showsOdds());
            QVERIFY(next.game().shrewdComputer());
            next.action(QStringLiteral("shrewdComputerAction"))->trigger();
            QVERIFY(!next.game().shrewdComputer());
        }
        Fixture third;
        QVERIFY(third.action(QStringLiteral("showOddsAction"))->isChecked());
        QVERIFY(!third.action(QStringLiteral("shrewdComputerAction"))->isChecked());
    }

    // A whole hand of Ann's, flip by flip: each disk shows what the rules'
    // odds give for it, and a screen reader hears it with the disk's name;
    // while the end-of-hand box is open nothing shows.
    void everyEligibleDiskShowsItsOddsUntilTheHandEnds() {
        Fixture f;
        f.action(QStringLiteral("showOddsAction"))->trigger();
        QVERIFY(f.startHumanGame());
        QString atHandEnd = QStringLiteral("not seen");
        f.answer.onOpen = [&](QWidget*) {
            atHandEnd.clear();
            for (int p = 1; p <= 5; ++p) atHandEnd += shown(f.disk(p));
        };
        auto check = [&](const char* when) {
            int showing = 0;
            for (int p = 1; p <= 5; ++p) {
                const QString want = expected(f.table(), p);
                QVERIFY2(shown(f.disk(p)) == want,
                         qPrintable(QStringLiteral("%1, disk %2: %3 instead of %4")
                                        .arg(when)
                                        .arg(p)
                                        .arg(shown(f.disk(p)), want)));
                const QString name = accessibleName(f.disk(p));
                if (want.isEmpty()) {
                    QVERIFY2(!name.contains(QStringLiteral("expected penalty")), qPrintable(name));
                    QVERIFY(f.disk(p)->toolTip().isEmpty());
                } else {
                    ++showing;
                    QVERIFY2(name.startsWith(ui::diskName(f.table(), p) +
                                             QStringLiteral(", expected penalty ")),
                             qPrintable(name));
                    QVERIFY2(name.endsWith(f.disk(p)->oddsClean()), qPrintable(name));
                    QVERIFY(!f.disk(p)->toolTip().isEmpty());
                }
            }
            QVERIFY(showing > 0);
        };
        check("first flip");
        QCOMPARE(shown(f.disk(3)), QStringLiteral("6.0 20%"));
        QCOMPARE(accessibleName(f.disk(3)),
                 QStringLiteral("Disk 3, number hidden, can be flipped, expected penalty 6.0, "
                                "chance of a clean hand 20%"));
        // Always the lowest flippable disk, until the hand is over.
        const int hand = static_cast<int>(f.table().seat(1).scores.size());
        for (int flips = 0; flips < 5; ++flips) {
            const std::optional<int> next = f.eligible();
            QVERIFY(next.has_value());
            f.flip(*next, Fixture::Route::Key);
            if (f.table().seat(1).scores.size() > static_cast<std::size_t>(hand)) break;
            check("after a flip");
        }
        QVERIFY(QTest::qWaitFor([&] { return atHandEnd != QStringLiteral("not seen"); }, kWait));
        QCOMPARE(atHandEnd, QString());
        // The next hand shows its first flip's odds again.
        QVERIFY(f.waitForTurnOrGameOver());
        QCOMPARE(shown(f.disk(1)), QStringLiteral("3.0 40%"));
        // Switched off, every disk is bare and named as before.
        f.action(QStringLiteral("showOddsAction"))->trigger();
        for (int p = 1; p <= 5; ++p) {
            QCOMPARE(shown(f.disk(p)), QString());
            QCOMPARE(accessibleName(f.disk(p)), ui::diskName(f.table(), p));
        }
    }

    // Off, the table is drawn exactly as it was: on and off again leaves
    // every pixel as it was, and on changes only pixels inside the disks and
    // the legend's line under them.
    void tableExactlyAsDesignedWhenOff() {
        Fixture f;
        QVERIFY(f.startHumanGame());
        const QImage before = picture(f.tableView());
        QAction* odds = f.action(QStringLiteral("showOddsAction"));
        odds->trigger();
        QCoreApplication::processEvents();
        const QImage on = picture(f.tableView());
        odds->trigger();
        QCoreApplication::processEvents();
        QCOMPARE(picture(f.tableView()), before);
        QRegion disks;
        for (int p = 1; p <= 5; ++p) {
            disks += QRect(f.disk(p)->mapTo(f.tableView(), QPoint(0, 0)), f.disk(p)->size());
        }
        disks += f.tableView()->findChild<QLabel*>(QStringLiteral("oddsLegend"))->geometry();
        const qreal ratio = f.tableView()->devicePixelRatioF();
        int changed = 0;
        for (int y = 0; y < on.height(); ++y) {
            for (int x = 0; x < on.width(); ++x) {
                if (on.pixel(x, y) == before.pixel(x, y)) continue;
                ++changed;
                const QPoint at(static_cast<int>(x / ratio), static_cast<int>(y / ratio));
                QVERIFY2(disks.contains(at), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            }
        }
        QVERIFY(changed > 0);
    }

    // On each colour a disk takes, under a dark theme too, the odds are in
    // black or white, whichever stands out: at least 4.5 to 1.
    void readableOnEveryColourAndInADarkTheme() {
        const QPalette saved = QApplication::palette();
        QPalette dark(QColor(30, 30, 30));
        dark.setColor(QPalette::WindowText, Qt::white);
        dark.setColor(QPalette::Text, Qt::white);
        QApplication::setPalette(dark);
        for (DiskState state : {DiskState::Undealt, DiskState::Dealt, DiskState::Eligible,
                                DiskState::Ineligible, DiskState::Missed}) {
            const QColor fill = ui::diskColour(state);
            const QColor text = ui::textColourOn(fill);
            QVERIFY2(ui::contrast(fill, text) >= 4.5, qPrintable(fill.name()));
            ui::DiskWidget disk(1, nullptr);
            disk.setDiskSize(Table::kDiskWidth, Table::kDiskHeight);
            disk.setFillColour(fill);
            disk.setOdds(QStringLiteral("10.5"), QStringLiteral("100%"));
            const QImage image = picture(&disk);
            const qreal ratio = disk.devicePixelRatioF();
            for (const QRect& r : {disk.oddsPenaltyRect(), disk.oddsCleanRect()}) {
                const QRect px(QPoint(qFloor(r.left() * ratio), qFloor(r.top() * ratio)),
                               QPoint(qCeil(r.right() * ratio), qCeil(r.bottom() * ratio)));
                const auto [darkest, lightest] = lightnessRange(image, px);
                // The text's own colour is in the band, beside the fill.
                if (text == QColor(Qt::black)) {
                    QVERIFY2(darkest < 40, qPrintable(fill.name()));
                } else {
                    QVERIFY2(lightest > 215, qPrintable(fill.name()));
                }
            }
        }
        QApplication::setPalette(saved);
    }

    // At the table's scale: a grown disk draws its odds in a band as much
    // larger, inside the circle, and at scale 1 within the design's disk.
    void drawnAtTheTablesScale() {
        ui::DiskWidget disk(1, nullptr);
        disk.setDiskSize(Table::kDiskWidth, Table::kDiskHeight);
        const QRect one = disk.oddsPenaltyRect();
        const QRect oneClean = disk.oddsCleanRect();
        QVERIFY(disk.rect().contains(one) && disk.rect().contains(oneClean));
        QVERIFY(one.bottom() < oneClean.top());
        disk.setScale(2);
        const QRect two = disk.oddsPenaltyRect();
        QVERIFY(qAbs(two.height() - 2 * one.height()) <= 2);
        QVERIFY(qAbs(two.width() - 2 * one.width()) <= 2);
        QVERIFY(disk.rect().contains(two) && disk.rect().contains(disk.oddsCleanRect()));
    }

    // While the odds show, a line under the disks says what the two figures
    // are, in the player's language, whole, inside the table's frame and
    // clear of every disk, on the table as designed and grown to a large
    // window; off, it is gone.
    void aLegendSaysWhatTheFiguresAre_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QSize>("fittedTo");  // empty: the table as designed
        QTest::addColumn<QString>("legend");
        const QString english =
            QStringLiteral("Above the face: expected penalty. Below it: chance of a clean hand.");
        QTest::newRow("English") << QString() << QSize() << english;
        QTest::newRow("English, fitted") << QString() << QSize(1920, 1040) << english;
        QTest::newRow("German") << "de" << QSize()
                                << "\u00dcber dem Gesicht: erwartete Strafpunkte. Darunter: "
                                   "Chance auf eine Runde ohne Strafpunkte.";
        QTest::newRow("French") << "fr" << QSize()
                                << "Au-dessus du visage\u00a0: p\u00e9nalit\u00e9 attendue. En "
                                   "dessous\u00a0: chance d\u2019un tour sans p\u00e9nalit\u00e9.";
        QTest::newRow("Spanish, fitted")
            << "es" << QSize(1280, 700)
            << "Sobre la cara: penalizaci\u00f3n esperada. Debajo: probabilidad de un turno sin "
               "penalizaci\u00f3n.";
    }
    void aLegendSaysWhatTheFiguresAre() {
        QFETCH(QString, language);
        QFETCH(QSize, fittedTo);
        QFETCH(QString, legend);
        if (!language.isEmpty()) QVERIFY(ui::useLanguage(language, ui::translationsFolder()));
        Fixture f;
        ui::TableView* view = f.mainWindow().tableView();
        auto* shown = view->findChild<QLabel*>(QStringLiteral("oddsLegend"));
        QVERIFY(shown != nullptr);
        QVERIFY(!shown->isVisible());
        if (fittedTo.isValid()) {
            QAction* fit = f.action(QStringLiteral("fitTableAction"));
            if (!fit->isChecked()) fit->trigger();
            f.mainWindow().showNormal();
            f.mainWindow().resize(fittedTo);
            QTRY_COMPARE(f.mainWindow().size(), fittedTo);
            QTRY_VERIFY(view->scaling().factor > 1.5);
        }
        f.action(QStringLiteral("showOddsAction"))->trigger();
        QVERIFY(shown->isVisible());
        QCOMPARE(shown->text(), legend);
        QCOMPARE(shown->accessibleName(), legend);
        // Whole: its text fits the label.
        QVERIFY(QFontMetrics(shown->font()).horizontalAdvance(legend) <= shown->width());
        const QRect at = shown->geometry();
        const QRect frame = view->findChild<QWidget*>(QStringLiteral("tableFrame"))->geometry();
        const int line = std::max(1, view->scaling().length(1));
        QVERIFY2(frame.adjusted(line, line, -line, -line).contains(at), qPrintable(legend));
        for (int p = 1; p <= 5; ++p) {
            const QRect disk = f.disk(p)->geometry();
            QVERIFY2(at.top() > disk.bottom(), qPrintable(QString::number(p)));
        }
        // Centred under the disks.
        const int disksMiddle = (f.disk(1)->geometry().left() + f.disk(5)->geometry().right()) / 2;
        QVERIFY(qAbs(at.center().x() - disksMiddle) <= 2);
        f.action(QStringLiteral("showOddsAction"))->trigger();
        QVERIFY(!shown->isVisible());
    }

    // The player's language's way of writing numbers.
    void inTheLanguagesNumberFormat_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("penalty");
        QTest::addColumn<QString>("clean");
        QTest::newRow("English") << QString() << "2.4"
                                 << "40%";
        QTest::newRow("German") << "de"
                                << "2,4" << QStringLiteral("40\u00a0%");
        QTest::newRow("French") << "fr"
                                << "2,4" << QStringLiteral("40\u00a0%");
        QTest::newRow("Spanish") << "es"
                                 << "2,4" << QStringLiteral("40\u00a0%");
    }
    void inTheLanguagesNumberFormat() {
        QFETCH(QString, language);
        QFETCH(QString, penalty);
        QFETCH(QString, clean);
        if (!language.isEmpty()) QVERIFY(ui::useLanguage(language, ui::translationsFolder()));
        const DiskOdds odds{2, Fraction(12, 5), Fraction(2, 5)};
        const QLocale locale = ui::languageLocale();
        QCOMPARE(ui::oddsPenaltyText(odds, locale), penalty);
        QCOMPARE(ui::oddsCleanText(odds, locale), clean);
    }

    // The rules' help in every language gives the two averages of a hand
    // as the odds work them out, in the language's way of writing numbers.
    void rulesGiveTheExactAverages_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("points");
        QTest::newRow("English") << "rules.txt"
                                 << "en"
                                 << "points";
        QTest::newRow("German") << "rules.de.txt"
                                << "de"
                                << "Punkte";
        QTest::newRow("French") << "rules.fr.txt"
                                << "fr"
                                << "points";
        QTest::newRow("Spanish") << "rules.es.txt"
                                 << "es"
                                 << "puntos";
    }
    void rulesGiveTheExactAverages() {
        QFETCH(QString, file);
        QFETCH(QString, language);
        QFETCH(QString, points);
        QFile rules(QCoreApplication::applicationDirPath() + "/../share/tovlets/" + file);
        QVERIFY2(rules.open(QIODevice::ReadOnly), qPrintable(rules.fileName()));
        // Lines are wrapped anywhere: compare the words alone.
        const QString text = QString::fromUtf8(rules.readAll()).simplified();
        const QLocale locale(language);
        for (const Fraction& average : {averagePenalty(Play::Random), averagePenalty(Play::Best)}) {
            const QString shown = average.denominator() == 1
                                      ? locale.toString(average.numerator())
                                      : locale.toString(average.value(), 'f', 1);
            QVERIFY2(text.contains(shown + ' ' + points), qPrintable(shown));
        }
    }

    // The shrewd computer, switched on in the menu, opens every hand at 1,
    // the lowest of the four best first flips.
    void shrewdComputerFromTheMenu() {
        Fixture f;
        f.action(QStringLiteral("shrewdComputerAction"))->trigger();
        std::vector<int> openings;
        bool recorded = true;
        // The opening flip's disk is an ellipse at the flip's pump.
        EveryLoopTurn watch([&] {
            if (f.table().firstFlip()) {
                recorded = false;
                return;
            }
            if (recorded) return;
            for (int p = 1; p <= 5; ++p) {
                if (f.table().disk(p).shape != DiskShape::Ellipse) continue;
                openings.push_back(p);
                recorded = true;
            }
        });
        watch.start();
        f.typePlayTo(QStringLiteral("10"));
        f.answer.then(fillPlayers({}));  // nobody: the computer plays alone
        f.click(f.playButton());
        QVERIFY(QTest::qWaitFor([&] { return f.answer.sawText(kGameOver); }, kWait));
        watch.stop();
        QCOMPARE(openings.size(), f.table().seat(0).scores.size());
        for (int p : openings) QCOMPARE(p, 1);
    }
};

QTEST_MAIN(OddsTest)
#include "odds_test.moc"
