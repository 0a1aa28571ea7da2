// SPDX-License-Identifier: GPL-3.0-or-later
// An interrupted evening resumes: a copy of the program is ended at several
// points of a human's hand and of the computer's hand, by Quit, by closing
// its window, by SIGTERM, SIGHUP and SIGKILL; the next start asks once, and
// Yes brings back the table as it stood. No, a damaged or newer file and a
// second running copy start fresh.
#include <unistd.h>
#include <QDir>
#include <QProcess>
#include <csignal>
#include <cstdio>

#include "desktop/language.h"
#include "endsignals.h"
#include "kept/beertally.h"
#include "kept/savedgame.h"
#include "mainwindow.h"
#include "uitest.h"
#include "windows/resumebox.h"
#include "words/names.h"
#include "words/tabletexts.h"

using namespace tovlets;
using namespace tovlets::uitest;

namespace {

// What a resume restores, in one line: the seats, the limit, the switch
// and, with the hand, whose turn it is and every disk.
QString describe(Fixture& fx, bool withHand) {
    const Table& t = fx.table();
    QString out;
    for (int s = 0; s < Table::kSeats; ++s) {
        const Seat& seat = t.seat(s);
        out += QStringLiteral("[%1 %2%3")
                   .arg(QString::fromStdString(seat.name))
                   .arg(seat.named)
                   .arg(seat.shown);
        for (const int score : seat.scores) out += QLatin1Char(' ') + QString::number(score);
        out += QStringLiteral(" = %1] ").arg(seat.total ? QString::number(*seat.total) : "none");
    }
    out += QStringLiteral("to %1 computer %2").arg(fx.game().playTo).arg(t.computerPlays());
    if (!withHand) return out;
    out += QStringLiteral(" seat %1 first %2 total %3 status %4 |")
               .arg(fx.game().currentSeat)
               .arg(t.firstFlip())
               .arg(fx.game().handTotal)
               .arg(fx.status()->text());
    for (int p = 1; p <= 5; ++p) {
        const Disk& d = t.disk(p);
        out +=
            QStringLiteral(" %1%2%3").arg(d.value).arg(static_cast<int>(d.state)).arg(d.revealed);
    }
    return out;
}

// Ann 12, Bob 7 and the computer 9, playing to 25; seats 3 to 5 empty.
GameSnapshot annBobAndTheComputer() {
    GameSnapshot g;
    g.seats.at(0) = {"", false, true, {4, 5}, 9};
    g.seats.at(1) = {"Ann", true, true, {12}, 12};
    g.seats.at(2) = {"Bob", true, true, {7}, 7};
    for (std::size_t s = 3; s < 6; ++s) g.seats.at(s) = {"", true, false, {}, 0};
    g.playTo = 25;
    g.seatsInRotation = 3;
    g.turn = 1;
    return g;
}

}  // namespace

Q_DECLARE_METATYPE(tovlets::GameSnapshot)

namespace {

QString dataHome() {
    return qEnvironmentVariable("XDG_DATA_HOME");
}
QString gameFile() {
    return ui::SavedGame::defaultFolder() + QStringLiteral("/game.json");
}

// Answers the question of the start with the button whose text is answer.
Answerer::Answer press(const QString& answer) {
    return [answer](QWidget* w) {
        for (QPushButton* b : w->findChildren<QPushButton*>()) {
            if (b->text() == answer) {
                b->click();
                return;
            }
        }
    };
}

// ---------------------------------------------------------------- the copy that is ended

// A flip the player may make now that leaves the hand going, if any.
std::optional<int> handGoesOnAfter(Fixture& fx) {
    const Table& t = fx.table();
    for (int p = 1; p <= 5; ++p) {
        const Disk& d = t.disk(p);
        if (d.revealed || !(t.firstFlip() || d.state == DiskState::Eligible)) continue;
        int hidden = 0;
        int eligible = 0;
        for (int q = 1; q <= 5; ++q) {
            if (q == p || t.disk(q).revealed) continue;
            ++hidden;
            if (q == d.value || q == 6 - d.value) ++eligible;
        }
        if (eligible > 0 && !(eligible == 1 && hidden == 1)) return p;
    }
    return std::nullopt;
}

// Plays to the point, writes the table as it stands on stdout, and ends
// itself as how says. "dealt", "flip1", "flip2": Ann's hand (Bob plays
// too); "computer": the computer's hand, while it guesses.
int playAndEnd(const QString& point, const QString& how) {
    Fixture fx;
    fx.program().offerSavedGame();  // takes the saved game for this run
    app::EndSignals endSignals([&fx] { fx.mainWindow().quit(); });
    fx.nameHumans({QStringLiteral("Ann"), QStringLiteral("Bob"), {}, {}, {}});
    fx.typePlayTo(QStringLiteral("60"));
    const bool computer = point == QLatin1String("computer");
    if (fx.table().computerPlays() != computer) fx.action("computerPlaysAction")->trigger();

    auto end = [&fx, how] {
        if (how == QLatin1String("quit")) {
            fx.click(fx.quitButton());
        } else if (how == QLatin1String("close")) {
            fx.mainWindow().close();
        } else if (how == QLatin1String("term")) {
            ::kill(::getpid(), SIGTERM);
        } else if (how == QLatin1String("hup")) {
            ::kill(::getpid(), SIGHUP);
        } else if (how == QLatin1String("kill")) {
            ::kill(::getpid(), SIGKILL);
        }
    };
    auto tell = [&fx](bool withHand) {
        std::printf("TABLE %s\n", qPrintable(describe(fx, withHand)));
        std::fflush(stdout);
    };

    if (computer) {
        // Hands of Ann and Bob to give the seats scores, then into the
        // computer's next hand: ended while it guesses.
        bool told = false;
        EveryLoopTurn poke([&] {
            if (told || fx.game().currentSeat != 0 || fx.table().seat(1).scores.empty()) return;
            if (fx.status()->text() != QStringLiteral("Guessing...")) return;
            told = true;
            tell(false);
            end();
        });
        poke.start();
        int code = 0;
        QTimer::singleShot(0, [&] {
            fx.click(fx.playButton());
            while (!told) {
                const bool humansTurn = QTest::qWaitFor(
                    [&] { return told || (fx.game().currentSeat > 0 && !fx.game().stepRunning()); },
                    kWait);
                if (told) return;
                const auto p = fx.eligible();
                if (!humansTurn || !p) {
                    code = 3;
                    QCoreApplication::exit(3);
                    return;
                }
                fx.flip(*p, Fixture::Route::Key);
            }
        });
        const int loop = QApplication::exec();
        return code != 0 ? code : loop;
    }
    if (point == QLatin1String("handover")) {
        // Ann plays her hand to its end; while the box that tells it is
        // open, the table and the points it tells are written out and the
        // copy is ended.
        fx.click(fx.playButton());
        if (!fx.waitForTurnOrGameOver(1) || fx.game().currentSeat != 1) return 3;
        while (const auto p = handGoesOnAfter(fx)) fx.flip(*p, Fixture::Route::Key);
        const auto last = fx.eligible();
        if (!last) return 5;
        fx.answer.then([&](QWidget*) {
            tell(false);
            std::printf("POINTS %d\n", 15 - fx.game().handTotal);
            std::fflush(stdout);
            end();
        });
        QTimer::singleShot(0, [&] { fx.flip(*last, Fixture::Route::Key); });
        return QApplication::exec();
    }
    // Ann's flips are chosen to leave her hand going; a deal that allows no
    // such flip is played again.
    const int flips = point == QLatin1String("flip2") ? 2 : point == QLatin1String("flip1") ? 1 : 0;
    bool ready = false;
    for (int attempt = 0; attempt < 50 && !ready; ++attempt) {
        fx.click(fx.playButton());
        if (!fx.waitForTurnOrGameOver(1) || fx.game().currentSeat != 1) return 3;
        ready = true;
        for (int i = 0; i < flips && ready; ++i) {
            const auto p = handGoesOnAfter(fx);
            if (p) fx.flip(*p, Fixture::Route::Key);
            ready = p.has_value();
        }
    }
    if (!ready || fx.game().currentSeat != 1 || fx.revealedCount() != flips) return 5;
    QTest::qWait(20);  // the last step's save is written from the main loop
    tell(true);
    QTimer::singleShot(0, end);
    return QApplication::exec();
}

// Ended by SIGTERM while the question of the start is open: the game
// stays for the next start, and no game is started.
int endedWhileAsked() {
    Fixture fx;
    app::EndSignals endSignals([&fx] { fx.mainWindow().quit(); });
    fx.answer.then([](QWidget*) { ::kill(::getpid(), SIGTERM); });
    const bool resumed = fx.program().offerSavedGame();
    if (resumed || fx.answer.seen().size() != 1 || !fx.mainWindow().quitRequested()) return 1;
    return fx.game().currentSeat == -1 ? 0 : 2;
}

// A second copy while a first one plays: no question, nothing touched.
int secondCopy() {
    Fixture fx;
    const bool resumed = fx.program().offerSavedGame();
    return resumed || !fx.answer.seen().empty() ? 1 : 0;
}

}  // namespace

class ResumeTest : public QObject {
    Q_OBJECT

    QProcess* startCopy(const QStringList& arguments) {
        auto* process = new QProcess(this);
        process->setProcessChannelMode(QProcess::SeparateChannels);
        process->setProcessEnvironment(QProcessEnvironment::systemEnvironment());
        process->start(QCoreApplication::applicationFilePath(),
                       QStringList{QStringLiteral("--home"),
                                   qEnvironmentVariable("XDG_CONFIG_HOME"), dataHome()} +
                           arguments);
        return process;
    }

    // A copy started with arguments ends well and leaves the saved game as
    // it was, byte for byte.
    void expectACopyLeavesTheGameAlone(const QStringList& arguments) {
        QFile file(gameFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray kept = file.readAll();
        file.close();
        QProcess* copy = startCopy(arguments);
        QVERIFY(copy->waitForFinished(60000));
        QCOMPARE(copy->exitStatus(), QProcess::NormalExit);
        QCOMPARE(copy->exitCode(), 0);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), kept);
    }

private slots:
    void theQuestionNamesTheGame_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<GameSnapshot>("game");
        QTest::addColumn<QString>("which");
        const GameSnapshot three = annBobAndTheComputer();
        const QString ann = ui::isolated(QStringLiteral("Ann"));
        const QString bob = ui::isolated(QStringLiteral("Bob"));
        QTest::newRow("English") << QString() << three
                                 << ann + " 12, " + bob + " 7, the computer 9, to 25";
        QTest::newRow("German") << "de" << three
                                << ann + " 12, " + bob + " 7, der Computer 9, bis 25";
        QTest::newRow("French") << "fr" << three
                                << ann + " 12, " + bob + " 7, l\u2019ordi 9, jusqu\u2019\u00e0 25";
        QTest::newRow("Spanish") << "es" << three
                                 << ann + " 12, " + bob + " 7, la m\u00e1quina 9, hasta 25";

        // Only the seats the table shows, in their order; the computer
        // left out when its column is hidden.
        GameSnapshot alone = three;
        alone.seats.at(0).shown = false;
        alone.seats.at(2).shown = false;
        QTest::newRow("hidden seats") << QString() << alone << ann + " 12, to 25";
        // A game started before any name was typed: the default names.
        GameSnapshot unnamed;
        unnamed.seats.at(0) = {"", false, true, {3}, 3};
        unnamed.seats.at(1) = {"", false, true, {}, std::nullopt};
        for (std::size_t s = 2; s < 6; ++s) unnamed.seats.at(s) = {"", false, false, {}, 0};
        unnamed.playTo = 1000;
        QTest::newRow("never named, no total yet")
            << QString() << unnamed << ui::isolated("Player 1") + " 0, the computer 3, to 1,000";
        QTest::newRow("never named, German")
            << "de" << unnamed << ui::isolated("Spieler 1") + " 0, der Computer 3, bis 1.000";
        // A long name is shortened; a name that looks like markup or a
        // placeholder stays itself, isolated.
        GameSnapshot odd = three;
        odd.seats.at(1).name = std::string(300, 'x');
        odd.seats.at(2).name = "%1 <b>%2</b>";
        QTest::newRow("a long name, a placeholder")
            << QString() << odd
            << ui::isolated(QString(39, QLatin1Char('x')) + QChar(0x2026)) + " 12, " +
                   ui::isolated("%1 <b>%2</b>") + " 7, the computer 9, to 25";
    }

    void theQuestionNamesTheGame() {
        QFETCH(QString, language);
        QFETCH(GameSnapshot, game);
        QFETCH(QString, which);
        if (!language.isEmpty()) QVERIFY(ui::useLanguage(language, ui::translationsFolder()));
        const QString whichGame = ui::ResumeBox::whichGame(game);
        const QDateTime at(QDate(2027, 1, 2), QTime(19, 47));
        const QString leftOn = ui::ResumeBox::leftOn(at);
        const QString question = ui::ResumeBox::question(at, game);
        ui::useLanguage(QString(), QString());
        QCOMPARE(whichGame, which);
        // The date and the game, in the one question.
        if (language.isEmpty()) {
            QCOMPARE(question, "Continue the game you left on " + leftOn + " (" + which + ")?");
        } else {
            QVERIFY2(question.contains(leftOn) && question.contains(which), qPrintable(question));
        }
    }

    // The rules' help in every language says what is kept when the program
    // ends, in the program's own words: the start's question as it is asked,
    // the tally's menu item, and the two figures of the odds by the legend's
    // words; and no longer that Quit keeps nothing.
    void theRulesTellWhatIsKeptAndHowToReadTheOdds_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("gone");
        QTest::newRow("English") << "rules.txt" << QString() << "Nothing is saved";
        QTest::newRow("German") << "rules.de.txt"
                                << "de"
                                << "Es wird nichts gespeichert";
        QTest::newRow("French") << "rules.fr.txt"
                                << "fr"
                                << "Rien n\u2019est enregistr\u00e9";
        QTest::newRow("Spanish") << "rules.es.txt"
                                 << "es"
                                 << "No se guarda nada";
    }
    void theRulesTellWhatIsKeptAndHowToReadTheOdds() {
        QFETCH(QString, file);
        QFETCH(QString, language);
        QFETCH(QString, gone);
        QFile rules(QCoreApplication::applicationDirPath() + "/../share/tovlets/" + file);
        QVERIFY2(rules.open(QIODevice::ReadOnly), qPrintable(rules.fileName()));
        // Lines are wrapped anywhere: compare the words alone.
        auto words = [](QString text) {
            return text.replace(QChar(0x00a0), QLatin1Char(' ')).simplified();
        };
        const QString text = words(QString::fromUtf8(rules.readAll()));
        if (!language.isEmpty()) QVERIFY(ui::useLanguage(language, ui::translationsFolder()));
        const QString question =
            words(ui::ResumeBox::tr("Continue the game you left on %1 (%2)?").section("%1", 0, 0));
        const QString tally = ui::MainWindow::tr("&Beer Tally...")
                                  .remove(QLatin1Char('&'))
                                  .remove(QStringLiteral("..."))
                                  .remove(QChar(0x2026));
        const QStringList said{question, tally, ui::expectedPenaltyWords(), ui::cleanHandWords()};
        ui::useLanguage(QString(), QString());
        for (const QString& quoted : said) {
            QVERIFY2(text.contains(quoted, Qt::CaseInsensitive), qPrintable(quoted));
        }
        QVERIFY2(!text.contains(gone), qPrintable(gone));
    }

    void init() {
        QFile::remove(gameFile());
        for (const QString& aside : QDir(ui::SavedGame::defaultFolder())
                                        .entryList({QStringLiteral("game.json.*")}, QDir::Files)) {
            QFile::remove(ui::SavedGame::defaultFolder() + '/' + aside);
        }
    }

    void anInterruptedGameComesBackWithOneYes_data() {
        QTest::addColumn<QString>("point");
        QTest::addColumn<QString>("how");
        for (const char* point : {"dealt", "flip1", "flip2"}) {
            for (const char* how : {"quit", "close", "term", "kill"}) {
                QTest::addRow("%s, %s", point, how) << point << how;
            }
        }
        QTest::addRow("flip1, hup") << "flip1"
                                    << "hup";
        for (const char* how : {"quit", "close", "term", "kill"}) {
            QTest::addRow("computer, %s", how) << "computer" << how;
        }
    }

    void anInterruptedGameComesBackWithOneYes() {
        QFETCH(QString, point);
        QFETCH(QString, how);
        QProcess* copy = startCopy({QStringLiteral("--play"), point, how});
        QVERIFY(copy->waitForFinished(60000));
        const QByteArray out = copy->readAllStandardOutput();
        if (how == QLatin1String("kill")) {
            QCOMPARE(copy->exitStatus(), QProcess::CrashExit);
        } else {
            QCOMPARE(copy->exitStatus(), QProcess::NormalExit);
            QCOMPARE(copy->exitCode(), 0);
        }
        const qsizetype at = out.indexOf("TABLE ");
        QVERIFY2(at >= 0, out.constData());
        const QString before = QString::fromUtf8(out.mid(at + 6, out.indexOf('\n', at) - at - 6));
        QVERIFY(QFile::exists(gameFile()));

        Fixture fx;
        fx.answer.then(press(QStringLiteral("&Yes")));
        QVERIFY(fx.program().offerSavedGame());
        QCOMPARE(fx.answer.seen().size(), std::size_t{1});
        const SeenBox& question = fx.answer.seen().front();
        QVERIFY2(question.text.startsWith(QStringLiteral("Continue the game you left on ")),
                 qPrintable(question.text));
        QVERIFY(question.text.endsWith(QLatin1Char('?')));
        QCOMPARE(question.buttons, (QStringList{QStringLiteral("&Yes"), QStringLiteral("&No")}));
        const bool computer = point == QLatin1String("computer");
        QCOMPARE(describe(fx, !computer), before);
        QCOMPARE(fx.playToText()->text(), QStringLiteral("60"));
        // The names are as typed: Play deals to them without asking.
        QCOMPARE(fx.playersDialog().names().at(1), std::string("Bob"));
        if (computer) {
            // The computer's hand is dealt again, and played.
            const auto scores = fx.table().seat(0).scores.size();
            QTRY_VERIFY_WITH_TIMEOUT(fx.table().seat(0).scores.size() == scores + 1, kWait);
        } else {
            // Ann's hand goes on: her next flip is taken, and may end it.
            const auto p = fx.eligible();
            QVERIFY(p.has_value());
            const auto scores = fx.table().seat(1).scores.size();
            fx.flip(*p, Fixture::Route::Key);
            QVERIFY(fx.revealed(*p) || fx.table().seat(1).scores.size() == scores + 1);
        }
    }

    void aHandEndedWhileItsBoxIsOpenComesBackScoredOnce_data() {
        QTest::addColumn<QString>("how");
        for (const char* how : {"kill", "term"}) QTest::newRow(how) << how;
    }

    void aHandEndedWhileItsBoxIsOpenComesBackScoredOnce() {
        QFETCH(QString, how);
        QProcess* copy = startCopy({QStringLiteral("--play"), QStringLiteral("handover"), how});
        QVERIFY(copy->waitForFinished(60000));
        const QByteArray out = copy->readAllStandardOutput();
        const qsizetype at = out.indexOf("TABLE ");
        const qsizetype pointsAt = out.indexOf("POINTS ");
        QVERIFY2(at >= 0 && pointsAt >= 0, out.constData());
        const QString before = QString::fromUtf8(out.mid(at + 6, out.indexOf('\n', at) - at - 6));
        const int points =
            out.mid(pointsAt + 7, out.indexOf('\n', pointsAt) - pointsAt - 7).toInt();
        // While the box was open, Ann's column had no score yet.
        const QString annBefore = QStringLiteral("[Ann 11 = none]");
        QVERIFY2(before.contains(annBefore), qPrintable(before));

        Fixture fx;
        fx.answer.then(press(QStringLiteral("&Yes")));
        QVERIFY(fx.program().offerSavedGame());
        // The hand is scored once, and the next one is Bob's: Ann's last
        // disk is not hidden and playable again.
        QString expected = before;
        expected.replace(annBefore, QStringLiteral("[Ann 11 %1 = %1]").arg(points));
        QCOMPARE(describe(fx, false), expected);
        QVERIFY(QTest::qWaitFor(
            [&] { return fx.game().currentSeat == 2 && !fx.game().stepRunning(); }, kWait));
        QCOMPARE(fx.table().seat(1).scores, std::vector<int>{points});
        QCOMPARE(fx.revealedCount(), 0);
    }

    void aResumedGameCountsOnceAndOneGivenUpNever() {
        // Ann and the computer, each one hand short of the limit; Ann's
        // hand is under way.
        auto write = [] {
            GameSnapshot g;
            g.seats.at(0).scores = {9};
            g.seats.at(0).total = 9;
            g.seats.at(1) = {"Ann", true, true, {8}, 8};
            for (int s = 2; s < 6; ++s)
                g.seats.at(static_cast<std::size_t>(s)) = {"", true, false, {}, 0};
            g.playTo = 10;
            g.seatsInRotation = 2;
            g.turn = 1;
            g.hand = SavedHand{{2, 5, 1, 3, 4}, {}};
            ui::SavedGame saved;
            return saved.claim() && saved.write(g);
        };
        QVERIFY(write());
        const QList<ui::BeerTally::Row> before = ui::BeerTally().rows();
        {
            Fixture fx;
            fx.answer.then(press(QStringLiteral("&No")));
            QVERIFY(!fx.program().offerSavedGame());
        }
        QCOMPARE(ui::BeerTally().rows(), before);  // given up: nothing counted

        QVERIFY(write());
        Fixture fx;
        fx.answer.then(press(QStringLiteral("&Yes")));
        QVERIFY(fx.program().offerSavedGame());
        // Ann plays her hand out; whatever it costs her, one of the two
        // reaches 10 within two hands.
        while (!fx.answer.sawText(kGameOver)) {
            QVERIFY(fx.waitForTurnOrGameOver());
            if (fx.answer.sawText(kGameOver)) break;
            const auto p = fx.eligible();
            QVERIFY(p.has_value());
            fx.flip(*p, Fixture::Route::Key);
        }
        QTRY_VERIFY_WITH_TIMEOUT(fx.game().currentSeat == -1 && !fx.game().stepRunning(), kWait);
        QTRY_VERIFY(!QFile::exists(gameFile()));  // a game that ended leaves nothing
        qint64 games = 0;
        for (const auto& row : fx.mainWindow().beerTally().rows()) {
            if (row.name == QLatin1String("Ann")) games = row.gamesPlayed;
        }
        qint64 gamesBefore = 0;
        for (const auto& row : before) {
            if (row.name == QLatin1String("Ann")) gamesBefore = row.gamesPlayed;
        }
        QCOMPARE(games, gamesBefore + 1);
    }

    void noStartsFreshAndForgetsTheGame() {
        QProcess* copy = startCopy({QStringLiteral("--play"), "flip1", "quit"});
        QVERIFY(copy->waitForFinished(60000));
        QVERIFY(QFile::exists(gameFile()));
        {
            Fixture fx;
            fx.answer.then(press(QStringLiteral("&No")));
            QVERIFY(!fx.program().offerSavedGame());
            QCOMPARE(fx.answer.seen().size(), std::size_t{1});
            QCOMPARE(fx.game().currentSeat, -1);
            QCOMPARE(fx.table().disk(1).state, DiskState::Undealt);
            QVERIFY(!fx.table().seat(1).named);
            QVERIFY(!QFile::exists(gameFile()));
        }
        Fixture again;
        QVERIFY(!again.program().offerSavedGame());
        QVERIFY(again.answer.seen().empty());
    }

    void aLogoutWhileAskingKeepsTheGame() {
        QProcess* copy = startCopy({QStringLiteral("--play"), "flip1", "term"});
        QVERIFY(copy->waitForFinished(60000));
        expectACopyLeavesTheGameAlone({QStringLiteral("--asked")});
    }

    void aDamagedOrNewerFileIsToldOnceAndSetAside_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("told");
        QTest::newRow("damaged") << QByteArray("{\"format\": \"tovlets saved game\", \"vers")
                                 << "is damaged and cannot be read.";
        QTest::newRow("newer") << QByteArray("{\"version\": 7, \"anything\": [1]}")
                               << "was written by a newer version of Tovlets.";
    }

    void aDamagedOrNewerFileIsToldOnceAndSetAside() {
        QFETCH(QByteArray, content);
        QFETCH(QString, told);
        QDir().mkpath(ui::SavedGame::defaultFolder());
        QFile file(gameFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        Fixture fx;
        QVERIFY(!fx.program().offerSavedGame());
        QCOMPARE(fx.answer.seen().size(), std::size_t{1});
        QVERIFY2(fx.answer.seen().front().text.contains(told),
                 qPrintable(fx.answer.seen().front().text));
        QCOMPARE(fx.answer.seen().front().format, Qt::PlainText);
        QCOMPARE(fx.game().currentSeat, -1);
        QVERIFY(!QFile::exists(gameFile()));
        QCOMPARE(QDir(ui::SavedGame::defaultFolder())
                     .entryList({QStringLiteral("game.json.*-*")}, QDir::Files)
                     .size(),
                 1);
    }

    void aSecondCopyNeitherOffersNorTouchesTheGame() {
        Fixture first;
        QVERIFY(!first.program().offerSavedGame());
        QVERIFY(first.startHumanGame());
        first.flip(*first.eligible(), Fixture::Route::Key);
        QTRY_VERIFY(QFile::exists(gameFile()));
        expectACopyLeavesTheGameAlone({QStringLiteral("--second")});
    }
};

int main(int argc, char** argv) {
    QStringList args;
    for (int i = 0; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    if (args.size() > 3 && args.at(1) == QLatin1String("--home")) {
        // The folders of the test that started this copy, before anything
        // reads them.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(args.at(2)));
        qputenv("XDG_DATA_HOME", QFile::encodeName(args.at(3)));
        int one = 1;
        QApplication app(one, argv);
        if (args.size() == 7 && args.at(4) == QLatin1String("--play")) {
            return playAndEnd(args.at(5), args.at(6));
        }
        if (args.size() == 5 && args.at(4) == QLatin1String("--second")) return secondCopy();
        if (args.size() == 5 && args.at(4) == QLatin1String("--asked")) return endedWhileAsked();
        return 2;
    }
    QApplication app(argc, argv);
    ResumeTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "resume_test.moc"
