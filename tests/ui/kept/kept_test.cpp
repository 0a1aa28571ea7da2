// SPDX-License-Identifier: GPL-3.0-or-later
// What the window keeps from one run to the next: the beer tally counting
// games played through the window and read again by a window started
// afterwards, a damaged tally file or a folder that cannot be written told
// once while the game plays on, and the options as they were left.
#include <QDir>
#include <QDirIterator>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTableWidget>

#include "kept/beertally.h"
#include "kept/options.h"
#include "table/tableview.h"
#include "uitest.h"
#include "windows/tallywindow.h"

using namespace tovlets;
using namespace tovlets::uitest;
using ui::TallyWindow;

namespace {

QString tallyFolder() {
    return ui::BeerTally::defaultFolder();
}
QString tallyFile() {
    return tallyFolder() + QStringLiteral("/tally.json");
}

// Ann against the computer to the end of the game: Ann flips whatever may
// be flipped, by key, until the game-over box has been answered and the
// table is at rest.
bool playAGame(Fixture& fx, const QString& playTo = QStringLiteral("20")) {
    fx.typePlayTo(playTo);
    fx.nameHumans({QStringLiteral("Ann"), {}, {}, {}, {}});
    if (!fx.table().computerPlays()) fx.action(QStringLiteral("computerPlaysAction"))->trigger();
    fx.answer.clear();
    fx.click(fx.playButton());
    for (int flips = 0; flips < 500; ++flips) {
        if (!fx.waitForTurnOrGameOver()) return false;
        if (fx.answer.sawText(kGameOver)) {
            return QTest::qWaitFor(
                [&] { return fx.game().currentSeat == -1 && !fx.game().stepRunning(); }, kWait);
        }
        const auto p = fx.eligible();
        if (!p) return false;
        fx.list(0)->setFocus();  // the digit flips and goes nowhere else
        fx.flip(*p, Fixture::Route::Key);
    }
    return false;
}

// The tally window's rows as "name beers/games hands average".
QStringList shownRows(Fixture& fx) {
    fx.action(QStringLiteral("beerTallyAction"))->trigger();
    TallyWindow* window = fx.mainWindow().tallyWindow();
    if (window == nullptr || !window->isVisible()) return {QStringLiteral("no window")};
    QStringList rows;
    QTableWidget* table = window->tallyTable();
    for (int r = 0; r < table->rowCount(); ++r) {
        rows << QStringLiteral("%1 %2/%3 %4 %5")
                    .arg(withoutIsolates(table->item(r, TallyWindow::NameColumn)->text()),
                         table->item(r, TallyWindow::BeersColumn)->data(Qt::DisplayRole).toString(),
                         table->item(r, TallyWindow::GamesColumn)->text(),
                         table->item(r, TallyWindow::HandsColumn)->text(),
                         table->item(r, TallyWindow::PenaltyColumn)->text());
    }
    window->close();
    return rows;
}

// What the tally must say of the games just played, from the table: each
// seat's hands and points, and the game lost by the seat over the limit.
struct Expected {
    qint64 games = 0, lost = 0, hands = 0, points = 0;
};
void addGame(std::map<QString, Expected>& tally, Fixture& fx) {
    for (int seat = 0; seat < 2; ++seat) {
        const Seat& s = fx.table().seat(seat);
        // A game counts for the seats that played a hand of it: a game the
        // computer ends at its first hand is not one for the seat after it.
        if (s.scores.empty()) continue;
        // Under the name the seat's header shows.
        Expected& e = tally[fx.seatName(seat)->text()];
        ++e.games;
        e.lost += s.total.value_or(0) >= fx.game().playTo ? 1 : 0;
        e.hands += static_cast<qint64>(s.scores.size());
        for (int score : s.scores) e.points += score;
    }
}
QString rowOf(const QString& name, const Expected& e) {
    return QStringLiteral("%1 %2/%3 %4 %5")
        .arg(name)
        .arg(e.lost)
        .arg(e.games)
        .arg(e.hands)
        .arg(QLocale().toString(double(e.points) / double(e.hands), 'f', 1));
}

// The rows the tally must show, in any order.
QSet<QString> rowsOf(const std::map<QString, Expected>& tally) {
    QSet<QString> rows;
    for (const auto& [name, e] : tally) rows << rowOf(name, e);
    return rows;
}
QSet<QString> inAnyOrder(const QStringList& rows) {
    return {rows.begin(), rows.end()};
}

int tallyBoxes(const Fixture& fx) {
    int n = 0;
    for (const SeenBox& box : fx.answer.seen()) {
        if (box.title != QStringLiteral("Beer Tally")) continue;
        ++n;
        if (box.format != Qt::PlainText) return -1;
    }
    return n;
}

QStringList setAside() {
    return QDir(tallyFolder()).entryList({QStringLiteral("tally.json.damaged-*")}, QDir::Files);
}

}  // namespace

class KeptTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        QFile::remove(ui::Options().fileName());
        QFileInfo folder(tallyFolder());
        if (folder.isDir()) {
            QDir(tallyFolder()).removeRecursively();
        } else {
            QFile::remove(tallyFolder());
        }
    }
    void tallyCountsGamesAndOutlivesTheWindow();
    void damagedFileToldOnceWhileTheGamePlaysOn();
    void unwritableFolderToldOnceWhileTheGamePlaysOn();
    void optionsOutliveTheWindow();
    void theEveningIsRememberedAndOneReturnStartsIt();
    void boxesWrittenBeforeTheFirstShowKeepWhatTheyHold();
    void digitsTypedIntoTheFocusedBoxKeepALimitWithinTheBounds();
};

void KeptTest::tallyCountsGamesAndOutlivesTheWindow() {
    std::map<QString, Expected> want;
    {
        Fixture fx;
        QCOMPARE(fx.mainWindow().tallyWindow(), nullptr);  // made when first opened
        QVERIFY(!QFile::exists(tallyFile()));              // nothing written before a hand ends
        QVERIFY(playAGame(fx));
        addGame(want, fx);
        const QStringList shown = shownRows(fx);
        QCOMPARE(inAnyOrder(shown), rowsOf(want));
        // Most beers first.
        QVERIFY(shown.first().contains(QStringLiteral(" 1/1 ")));
        QCOMPARE(tallyBoxes(fx), 0);
    }
    // A window started afterwards reads it, and counts on from it.
    {
        Fixture fx;
        QCOMPARE(inAnyOrder(shownRows(fx)), rowsOf(want));
        QVERIFY(playAGame(fx, QStringLiteral("12")));
        addGame(want, fx);
        QCOMPARE(inAnyOrder(shownRows(fx)), rowsOf(want));
    }
    ui::BeerTally onDisk;
    onDisk.reload();
    for (const ui::BeerTally::Row& row : onDisk.rows()) {
        const Expected& expected =
            want.at(row.isComputer() ? QStringLiteral("Computer") : row.name);
        QCOMPARE(row.gamesPlayed, expected.games);
        QCOMPARE(row.handsPlayed, expected.hands);
        QCOMPARE(row.penaltyPoints, expected.points);
    }
    QCOMPARE(onDisk.rows().size(), 2);
}

void KeptTest::damagedFileToldOnceWhileTheGamePlaysOn() {
    QVERIFY(QDir().mkpath(tallyFolder()));
    {
        QFile file(tallyFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("{\"format\": \"tovlets beer tally\", \"version\": 1, \"players\": [");
    }
    Fixture fx;
    // Not read at start-up: nothing is told until a hand has ended.
    QTest::qWait(100);
    QCOMPARE(tallyBoxes(fx), 0);
    QVERIFY(setAside().isEmpty());

    QVERIFY(playAGame(fx, QStringLiteral("30")));
    QVERIFY(fx.list(0)->count() + fx.list(1)->count() >= 3);  // hands after the first
    QTRY_COMPARE(tallyBoxes(fx), 1);
    const auto box = std::find_if(fx.answer.seen().begin(), fx.answer.seen().end(),
                                  [](const SeenBox& b) { return b.title == "Beer Tally"; });
    QVERIFY(box->text.contains(QStringLiteral("damaged")));
    QCOMPARE(box->icon, QMessageBox::Warning);
    QCOMPARE(setAside().size(), 1);
    // The new tally holds the whole game.
    std::map<QString, Expected> want;
    addGame(want, fx);
    QCOMPARE(inAnyOrder(shownRows(fx)), rowsOf(want));
    QVERIFY(playAGame(fx, QStringLiteral("10")));
    QCOMPARE(tallyBoxes(fx), 0);  // the next game tells nothing more
}

void KeptTest::unwritableFolderToldOnceWhileTheGamePlaysOn() {
    // A file where the folder should be stops even root.
    QVERIFY(QDir().mkpath(QFileInfo(tallyFolder()).path()));
    {
        QFile file(tallyFolder());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a folder");
    }
    Fixture fx;
    QVERIFY(playAGame(fx, QStringLiteral("30")));
    QTRY_COMPARE(tallyBoxes(fx), 1);
    const int told = static_cast<int>(fx.answer.seen().size());
    // The session is counted all the same, in memory.
    std::map<QString, Expected> want;
    addGame(want, fx);
    QCOMPARE(inAnyOrder(shownRows(fx)), rowsOf(want));
    fx.answer.clear();
    QVERIFY(playAGame(fx, QStringLiteral("10")));
    QCOMPARE(tallyBoxes(fx), 0);
    QVERIFY(told > 1);
}

void KeptTest::optionsOutliveTheWindow() {
    {
        Fixture fx;
        QVERIFY(!fx.action(QStringLiteral("fitTableAction"))->isChecked());
        QVERIFY(fx.action(QStringLiteral("soundAction"))->isChecked());
        fx.action(QStringLiteral("fitTableAction"))->trigger();
        fx.action(QStringLiteral("soundAction"))->trigger();
    }
    {
        Fixture fx;
        QVERIFY(fx.action(QStringLiteral("fitTableAction"))->isChecked());
        QVERIFY(!fx.action(QStringLiteral("soundAction"))->isChecked());
        auto* view = fx.mainWindow().findChild<ui::TableView*>();
        QVERIFY(view->isFitted());
        QTRY_VERIFY(fx.disk(1)->width() > 129);  // the maximized window's table is grown
        fx.action(QStringLiteral("fitTableAction"))->trigger();
    }
    {
        Fixture fx;
        QVERIFY(!fx.action(QStringLiteral("fitTableAction"))->isChecked());
        QVERIFY(!fx.action(QStringLiteral("soundAction"))->isChecked());
        QCOMPARE(fx.disk(1)->geometry(), QRect(50, 254, 129, 114));
    }
    // A damaged settings file means the defaults.
    {
        QFile file(ui::Options().fileName());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[View\nFitTableToWindow=maybe\n\x01\x02");
    }
    Fixture fx;
    QVERIFY(!fx.action(QStringLiteral("fitTableAction"))->isChecked());
    QVERIFY(fx.action(QStringLiteral("soundAction"))->isChecked());
}

void KeptTest::theEveningIsRememberedAndOneReturnStartsIt() {
    QStringList defaultHeaders;
    {
        Fixture fx;
        for (int seat = 0; seat < 6; ++seat) defaultHeaders << fx.seatName(seat)->text();
        // A name longer than a short string holds in place.
        fx.nameHumans({QStringLiteral("Ann"),
                       QStringLiteral("Wolfgang Amadeus Mozart der Zweite"),
                       {},
                       {},
                       {}});
        fx.typePlayTo(QStringLiteral("40"));
        fx.action(QStringLiteral("computerPlaysAction"))->trigger();
        QVERIFY(!fx.table().computerPlays());
    }
    Fixture fx(Fixture::Evening::AsLeft);
    // The start screen as designed: the default headers, the boxes empty;
    // the limit and the switch as they were left.
    QStringList headers;
    for (int seat = 0; seat < 6; ++seat) headers << fx.seatName(seat)->text();
    QCOMPARE(headers, defaultHeaders);
    QCOMPARE(fx.playToText()->text(), QStringLiteral("40"));
    QVERIFY(!fx.action(QStringLiteral("computerPlaysAction"))->isChecked());
    QVERIFY(!fx.table().computerPlays());
    QCOMPARE(fx.game().playTo, 40);
    // The first Play opens the dialog filled with last time's names, OK the
    // default button: one Return starts the evening.
    QStringList offered;
    bool okIsDefault = false;
    fx.answer.then([&](QWidget* w) {
        auto* dialog = qobject_cast<ui::PlayersDialog*>(w);
        if (dialog == nullptr) return;
        for (int n = 1; n <= 5; ++n) offered << dialog->nameEdit(n)->text();
        okIsDefault = dialog->okButton()->isDefault();
        // Return where the dialog's focus is (its first box), or to the
        // dialog itself while the window system has yet to give it focus.
        QWidget* focus = dialog->focusWidget();
        QTest::keyClick(focus != nullptr ? focus : dialog, Qt::Key_Return);
    });
    fx.click(fx.playButton());
    QTRY_VERIFY_WITH_TIMEOUT(fx.game().currentSeat == 1 && !fx.game().stepRunning(), kWait);
    QCOMPARE(offered, (QStringList{"Ann", "Wolfgang Amadeus Mozart der Zweite", "", "", ""}));
    QVERIFY(okIsDefault);
    QCOMPARE(fx.seatName(1)->text(), QStringLiteral("Ann"));
    QCOMPARE(fx.seatName(2)->text(), QStringLiteral("Wolfgang Amadeus Mozart der Zweite"));
    QVERIFY(fx.seatName(0)->isHidden());
}

void KeptTest::boxesWrittenBeforeTheFirstShowKeepWhatTheyHold() {
    {
        Fixture fx;
        fx.nameHumans({QStringLiteral("Ann"), QStringLiteral("Bob"), {}, {}, {}});
    }
    Fixture fx(Fixture::Evening::AsLeft);
    fx.playersDialog().nameEdit(1)->setText(QStringLiteral("Zoe"));
    QStringList shown;
    fx.answer.then([&](QWidget* w) {
        auto* dialog = qobject_cast<ui::PlayersDialog*>(w);
        if (dialog == nullptr) return;
        for (int n = 1; n <= 5; ++n) shown << dialog->nameEdit(n)->text();
        dialog->reject();
    });
    fx.click(fx.humansButton());
    QTRY_VERIFY(fx.answer.scriptDone());
    QCOMPARE(shown, (QStringList{"Zoe", "", "", "", ""}));
}

QTEST_MAIN(KeptTest)
#include "kept_test.moc"

void KeptTest::digitsTypedIntoTheFocusedBoxKeepALimitWithinTheBounds() {
    {
        Fixture fx;
        fx.program().offerSavedGame();  // the saved game is this run's
        QVERIFY(fx.startHumanGame());
        fx.typePlayTo(QStringLiteral("40"));
        // Ann plays by keys with the box focused: every digit flips a disk
        // and goes into the box as well.
        for (int flips = 0; flips < 12; ++flips) {
            QVERIFY(fx.waitForTurnOrGameOver());
            QVERIFY(!fx.answer.sawText(kGameOver));
            const auto p = fx.eligible();
            QVERIFY(p.has_value());
            QCOMPARE(fx.mainWindow().focusWidget(), fx.playToText());
            fx.flip(*p, Fixture::Route::Key);
        }
        QVERIFY2(fx.playToText()->text().size() > 10, qPrintable(fx.playToText()->text()));
        QCOMPARE(fx.game().limit(), kPlayToHighest);
        QTRY_COMPARE(ui::Options().playTo(), kPlayToHighest);
        QVERIFY(QTest::qWaitFor([&] { return !fx.game().stepRunning(); }, kWait));
    }
    // The game under way is kept at that limit, and the next start shows it.
    QFile saved(tallyFolder() + QStringLiteral("/game.json"));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QJsonObject game = QJsonDocument::fromJson(saved.readAll()).object();
    QCOMPARE(game.value(QStringLiteral("playTo")).toInt(), kPlayToHighest);
    Fixture fx(Fixture::Evening::AsLeft);
    QCOMPARE(fx.playToText()->text(), QString::number(kPlayToHighest));
}
