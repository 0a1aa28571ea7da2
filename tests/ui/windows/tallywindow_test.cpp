// SPDX-License-Identifier: GPL-3.0-or-later
// The beer tally's window as a player uses it: every name in the tally's
// order with its numbers and bar, shown as typed; the reset asks first, and
// No keeps the tally.
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "desktop/language.h"
#include "kept/beertally.h"
#include "windows/tallypicture.h"
#include "windows/tallywindow.h"

using tovlets::ui::BeerTally;
using tovlets::ui::TallyWindow;

namespace {

// Every cell's text, a row a line; the name without the isolate it is
// shown in, which every name must have.
QStringList shown(const QTableWidget* table) {
    QStringList lines;
    for (int r = 0; r < table->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < table->columnCount(); ++c) {
            QString text = table->item(r, c)->data(Qt::DisplayRole).toString();
            if (c == TallyWindow::NameColumn) {
                const bool isolated =
                    text.startsWith(QChar(0x2068)) && text.endsWith(QChar(0x2069));
                text = isolated ? text.mid(1, text.size() - 2)
                                : QStringLiteral("not isolated: ") + text;
            }
            cells << text;
        }
        lines << cells.join(QLatin1Char('|'));
    }
    return lines;
}

struct SeenQuestion {
    QString title;
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

// Answers the next message box with button, as a player clicks it.
void answerNextBox(QMessageBox::StandardButton button, SeenQuestion& seen) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, button, &seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) return;
        seen = {box->windowTitle(), box->text(), box->textFormat(),
                box->standardButton(box->defaultButton())};
        timer->stop();
        timer->deleteLater();
        QTest::mouseClick(box->button(button), Qt::LeftButton);
    });
    timer->start();
}

// Answers the next file dialog with path, as a player types it and presses
// Save; tells what the dialog offered first.
void answerFileDialog(const QString& path, QString& offered, QString& title) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, path, &offered, &title] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isVisible()) return;
        timer->stop();
        timer->deleteLater();
        offered = dialog->selectedFiles().value(0);
        title = dialog->windowTitle();
        // Typed whole into the name box and accepted as typed: selectFile()
        // and the dialog's own check read the path against what its folder
        // model has loaded so far, which comes in its own time.
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (name != nullptr) {
            name->setText(path);
        } else {
            dialog->selectFile(path);
        }
        static_cast<QDialog*>(dialog)->done(QDialog::Accepted);
    });
    timer->start();
}

}  // namespace

class TallyWindowTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir data_;
    QString folder() const { return data_.filePath(QStringLiteral("tovlets")); }

    // Three games: Bob buys twice, the computer once, Ann never.
    void playThreeGames(BeerTally& tally) {
        const QStringList players{"Ann", "<b>Bob</b>", "Computer"};
        const QString bob = players.at(1);
        for (const QString& loser : {bob, QStringLiteral("Computer"), bob}) {
            tally.recordHand("Ann", 2);
            tally.recordHand(bob, 9);
            tally.recordHand("Computer", 4);
            tally.recordGame(players, loser);
        }
    }

private slots:
    void init() { QDir(folder()).removeRecursively(); }

    void listsEveryNameInTheTallysOrder() {
        BeerTally tally(folder());
        playThreeGames(tally);
        tally.recordGame({"Dee"}, QString());
        TallyWindow window(&tally);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.windowTitle(), QStringLiteral("Beer Tally"));
        QCOMPARE(window.tallyTable()->isVisible(), true);
        // The name as typed (a table cell never reads markup), then beers
        // bought, games played, hands played and the average penalty.
        QCOMPARE(shown(window.tallyTable()), QStringList({
                                                 "<b>Bob</b>|2|3|3|9.0",
                                                 "Computer|1|3|3|4.0",
                                                 "Ann|0|3|3|2.0",
                                                 "Dee|0|1|0|\u2013",
                                             }));
        // Each showing reads the file again: a game another instance
        // finished meanwhile is there.
        window.hide();
        {
            BeerTally other(folder());
            other.recordGame({"Ann", "Dee"}, "Ann");
        }
        window.show();
        QCOMPARE(shown(window.tallyTable()).at(1), QStringLiteral("Ann|1|4|3|2.0"));
        QVERIFY(window.resetButton()->isEnabled());
        // The bars are as long as the beers: Bob's twice the computer's.
        QWidget* cells = window.tallyTable()->viewport();
        const QImage picture = cells->grab().toImage();
        auto barLength = [&](int row) {
            const QRect cell = window.tallyTable()->visualRect(
                window.tallyTable()->model()->index(row, TallyWindow::BeersColumn));
            const int y = cell.center().y();
            int length = 0;
            for (int x = cell.left(); x <= cell.right(); ++x) {
                const QColor colour = picture.pixelColor(x * picture.width() / cells->width(),
                                                         y * picture.height() / cells->height());
                if (colour.hue() >= 25 && colour.hue() <= 50 && colour.saturation() > 150) ++length;
            }
            return length;
        };
        QVERIFY(barLength(0) > 0);
        QVERIFY(qAbs(barLength(0) - 2 * barLength(1)) <= 3);
        QCOMPARE(barLength(3), 0);
    }

    // The average penalty in the window's language, whatever the locale
    // the tests run under (C).
    void numbersInTheWindowsLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("bob");
        QTest::newRow("English") << QString() << "2|3|3|9.0";
        QTest::newRow("German") << "de"
                                << "2|3|3|9,0";
        QTest::newRow("French") << "fr"
                                << "2|3|3|9,0";
    }
    void numbersInTheWindowsLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, bob);
        QVERIFY(tovlets::ui::useLanguage(language, tovlets::ui::translationsFolder()));
        BeerTally tally(folder());
        playThreeGames(tally);
        TallyWindow window(&tally);
        window.show();
        const QStringList rows = shown(window.tallyTable());
        // The beers' column writes its counts in the same way.
        const QLocale expected = tovlets::ui::languageLocale();
        tovlets::ui::useLanguage(QString(), QString());
        QCOMPARE(rows.at(0).section(QLatin1Char('|'), 1), bob);
        QCOMPARE(window.tallyTable()->locale(), expected);
    }

    void resetAsksFirst() {
        BeerTally tally(folder());
        playThreeGames(tally);
        TallyWindow window(&tally);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QStringList before = shown(window.tallyTable());

        SeenQuestion seen;
        answerNextBox(QMessageBox::No, seen);
        QTest::mouseClick(window.resetButton(), Qt::LeftButton);
        QCOMPARE(seen.title, QStringLiteral("Beer Tally"));
        QVERIFY(seen.text.startsWith(QStringLiteral("Reset the beer tally?")));
        QCOMPARE(seen.format, Qt::PlainText);
        QCOMPARE(seen.defaultButton, QMessageBox::No);
        // No keeps every row, in the window and in the file.
        QCOMPARE(shown(window.tallyTable()), before);
        {
            BeerTally restarted(folder());
            restarted.reload();
            QCOMPARE(restarted.rows().size(), 3);
        }

        answerNextBox(QMessageBox::Yes, seen);
        QTest::mouseClick(window.resetButton(), Qt::LeftButton);
        QCOMPARE(window.tallyTable()->rowCount(), 0);
        QVERIFY(window.emptyLabel()->isVisible());
        QCOMPARE(window.emptyLabel()->textFormat(), Qt::PlainText);
        QVERIFY(!window.resetButton()->isEnabled());
        BeerTally restarted(folder());
        restarted.reload();
        QVERIFY(restarted.rows().isEmpty());

        // Close closes.
        QTest::mouseClick(window.closeButton(), Qt::LeftButton);
        QVERIFY(!window.isVisible());
    }

    void savePictureAsksWhereAndTellsFailures() {
        BeerTally tally(folder());
        playThreeGames(tally);
        TallyWindow window(&tally);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QCOMPARE(window.savePictureButton()->text(), QStringLiteral("&Save Picture..."));

        // Alt+S, the button's letter, asks where; the picture is written
        // there, a PNG. (A file dialog can take seconds to open on a busy
        // machine: the waits are long, and end as soon as it is answered.)
        const QString path = data_.filePath(QStringLiteral("evening.png"));
        QString offered;
        QString title;
        answerFileDialog(path, offered, title);
        QTest::keyClick(&window, Qt::Key_S, Qt::AltModifier);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(path), 30000);
        QCOMPARE(title, QStringLiteral("Save Picture"));
        QVERIFY2(offered.endsWith(QStringLiteral(".png")), qPrintable(offered));
        QCOMPARE(QImageReader(path).format(), QByteArray("png"));
        QCOMPARE(QImageReader(path).size(), window.picture()->image().size());

        // Where it cannot be written: a box says so with the path, as
        // plain text, and nothing is written.
        const QString bad = path + QStringLiteral("/<b>inside</b>.png");
        answerFileDialog(bad, offered, title);
        SeenQuestion seen;
        answerNextBox(QMessageBox::Ok, seen);
        QTest::mouseClick(window.savePictureButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!seen.text.isEmpty(), 30000);
        QCOMPARE(seen.title, QStringLiteral("Save Picture"));
        QVERIFY2(seen.text.startsWith(
                     QStringLiteral("The picture could not be saved as %1:\n").arg(bad)),
                 qPrintable(seen.text));
        QVERIFY(seen.text.size() > bad.size() + 40);
        QCOMPARE(seen.format, Qt::PlainText);
        QVERIFY(!QFile::exists(bad));
    }
};

QTEST_MAIN(TallyWindowTest)
#include "tallywindow_test.moc"
