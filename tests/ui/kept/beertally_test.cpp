// SPDX-License-Identifier: GPL-3.0-or-later
// The beer tally as players rely on it: it counts what happened, it is there
// after a restart, a writer killed at any moment or a disk that refuses the
// write never costs the tally kept before, two instances writing at once
// lose nothing, a file it cannot read is set aside with one message, and a
// folder it cannot write gives one message while the counting goes on.
//
// Started with --games or --forever, this program is one of the other
// instances writing the tally (see writerMain below).
#include <sys/resource.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <cstdio>

#include "kept/beertally.h"
#include "tallyrows.h"

using tovlets::tallytest::describe;
using tovlets::ui::BeerTally;

namespace {

// The computer's name in the tally, whatever the language.
const QString kComputer = BeerTally::computerKey();

std::optional<BeerTally::Row> find(const QList<BeerTally::Row>& rows, const QString& name) {
    for (const BeerTally::Row& row : rows) {
        if (row.name == name) return row;
    }
    return std::nullopt;
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

void writeAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Every file in folder but the tally itself.
QStringList others(const QString& folder) {
    QStringList names =
        QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    names.removeAll(QStringLiteral("tally.json"));
    return names;
}

const QByteArray kGoodFile = R"({
    "format": "tovlets beer tally",
    "version": 1,
    "players": [
        {"name": "Ann", "gamesPlayed": 3, "gamesLost": 1, "handsPlayed": 12, "penaltyPoints": 40},
        {"name": "Computer", "gamesPlayed": 3, "gamesLost": 2, "handsPlayed": 12, "penaltyPoints": 61}
    ]
})";

}  // namespace

class BeerTallyTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dataHome_;
    QString folder() const { return dataHome_.filePath(QStringLiteral("tovlets")); }
    QString file() const { return folder() + QStringLiteral("/tally.json"); }

    // Runs a copy of this program as another instance writing the tally.
    QProcess* startWriter(const QStringList& arguments) {
        auto* process = new QProcess(this);
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(QCoreApplication::applicationFilePath(), arguments);
        return process;
    }

private slots:
    void init() {
        QDir(folder()).removeRecursively();
        QFile::remove(folder());
    }

    void countsAScriptedSession() {
        {
            BeerTally tally(folder());
            QSignalSpy problems(&tally, &BeerTally::problem);
            // Game one: Bob, the computer and Ann; Bob reaches the limit.
            const std::pair<QString, int> hands[] = {
                {"Ann", 5}, {"Bob", 9}, {kComputer, 0}, {"Ann", 15}, {"Bob", 12}};
            for (const auto& [name, penalty] : hands) tally.recordHand(name, penalty);
            tally.recordGame({kComputer, "Ann", "Bob"}, "Bob");
            // Game two, without the computer: Bob again, over one hand each.
            tally.recordHand("Ann", 3);
            tally.recordHand("Bob", 14);
            tally.recordGame({"Ann", "Bob"}, "Bob");
            // Game three: Ann buys; Cat and Dee join and lose nothing.
            tally.recordHand("Dee", 2);
            tally.recordGame({"Ann", "Dee", "Cat", kComputer}, "Ann");
            QCOMPARE(problems.count(), 0);
            QVERIFY(tally.isKept());

            // Most beers first; equal beers: more games first, then by name.
            const QStringList expected{
                "Bob 2/2 3/35", "Ann 3/1 3/23", "(computer) 2/0 1/0", "Cat 1/0 0/0", "Dee 1/0 1/2",
            };
            QCOMPARE(describe(tally.rows()), expected);
            QCOMPARE(find(tally.rows(), "Ann")->averagePenalty(), 23.0 / 3.0);
            QCOMPARE(find(tally.rows(), "Cat")->averagePenalty(), 0.0);
        }
        // The next run reads the same numbers.
        BeerTally restarted(folder());
        QSignalSpy problems(&restarted, &BeerTally::problem);
        restarted.reload();
        QCOMPARE(describe(restarted.rows()),
                 QStringList({"Bob 2/2 3/35", "Ann 3/1 3/23", "(computer) 2/0 1/0", "Cat 1/0 0/0",
                              "Dee 1/0 1/2"}));
        QCOMPARE(problems.count(), 0);
        QCOMPARE(others(folder()), QStringList());

        // A reset is kept across a restart too.
        restarted.reset();
        QVERIFY(restarted.rows().isEmpty());
        BeerTally afterReset(folder());
        afterReset.reload();
        QVERIFY(afterReset.rows().isEmpty());
        QVERIFY(QFile::exists(file()));
    }

    void keepsNamesAsTyped_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        const QString emoji = QString::fromUtf8("\xF0\x9F\x8D\xBA");  // two UTF-16 units
        QTest::newRow("markup stays text")
            << QStringLiteral("<b>Ann</b> & co") << QStringLiteral("<b>Ann</b> & co");
        QTest::newRow("blanks around dropped") << QStringLiteral("  Bob ") << QStringLiteral("Bob");
        QTest::newRow("255 kept") << QString(255, 'x') << QString(255, 'x');
        QTest::newRow("300 cut") << QString(300, 'y') << QString(255, 'y');
        QTest::newRow("pair at the cut stays whole")
            << QString(254, 'z') + emoji + QStringLiteral("tail") << QString(254, 'z') + emoji;
        QString beers;
        for (int i = 0; i < 300; ++i) beers += emoji;
        QTest::newRow("255 pairs") << beers << beers.left(510);
    }
    void keepsNamesAsTyped() {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        {
            BeerTally tally(folder());
            tally.recordHand(typed, 4);
            tally.recordGame({typed, typed}, typed);
        }
        BeerTally restarted(folder());
        QSignalSpy problems(&restarted, &BeerTally::problem);
        restarted.reload();
        QCOMPARE(problems.count(), 0);
        QCOMPARE(restarted.rows().size(), 1);
        const BeerTally::Row row = restarted.rows().constFirst();
        QCOMPARE(row.name, kept);
        // Listed twice in one game, the name still played it once.
        QCOMPARE(row.gamesPlayed, Q_INT64_C(1));
        QCOMPARE(row.gamesLost, Q_INT64_C(1));
        QCOMPARE(row.handsPlayed, Q_INT64_C(1));
    }

    void countsTheRightPeople() {
        // The computer has a row of its own, apart from a player called
        // "Computer"; blanks around a name are dropped; two seats of one
        // name make one row and one game.
        {
            BeerTally tally(folder());
            tally.recordHand(kComputer, 3);
            tally.recordHand("Computer", 5);
            tally.recordHand("  Ann ", 2);
            tally.recordHand("Ann", 4);
            tally.recordGame({kComputer, "Computer", " Ann", "Ann  "}, "Computer");
            QCOMPARE(describe(tally.rows()),
                     QStringList({"Computer 1/1 1/5", "(computer) 1/0 1/3", "Ann 1/0 2/6"}));
        }
        BeerTally restarted(folder());
        restarted.reload();
        QCOMPARE(describe(restarted.rows()),
                 QStringList({"Computer 1/1 1/5", "(computer) 1/0 1/3", "Ann 1/0 2/6"}));
    }

    void readsTalliesKeptBefore_data() {
        QTest::addColumn<QByteArray>("players");
        QTest::addColumn<QStringList>("rows");
        auto row = [](const char* name, int played, int lost) {
            return QStringLiteral(
                       "{\"name\": \"%1\", \"gamesPlayed\": %2, \"gamesLost\": %3, "
                       "\"handsPlayed\": 0, \"penaltyPoints\": 0}")
                .arg(QString::fromUtf8(name))
                .arg(played)
                .arg(lost)
                .toUtf8();
        };
        // Written before the computer had a key: its rows under its header in
        // any language are the computer's, added up.
        QTest::newRow("the computer in English")
            << row("Computer", 3, 2) + "," + row("Ann", 3, 1)
            << QStringList({"(computer) 3/2 0/0", "Ann 3/1 0/0"});
        QTest::newRow("in every language")
            << row("Ordi", 2, 1) + "," + row("M\u00e1quina", 1, 0) + "," + row("Computer", 1, 1)
            << QStringList({"(computer) 4/2 0/0"});
        QTest::newRow("a name with blanks")
            << row(" Ann", 1, 0) + "," + row("Ann", 2, 1) << QStringList({"Ann 3/1 0/0"});
        QTest::newRow("a name of blanks") << row("  ", 1, 1) << QStringList({"   1/1 0/0"});
        // Written since: the key's row, empty, says so; "Computer" is a player.
        QTest::newRow("a player called Computer")
            << row(" computer", 0, 0) + "," + row("Computer", 1, 1)
            << QStringList({"Computer 1/1 0/0"});
    }
    void readsTalliesKeptBefore() {
        QFETCH(QByteArray, players);
        QFETCH(QStringList, rows);
        QVERIFY(QDir().mkpath(folder()));
        writeAll(file(),
                 R"({"format": "tovlets beer tally", "version": 1, "players": [)" + players + "]}");
        {
            BeerTally tally(folder());
            QSignalSpy problems(&tally, &BeerTally::problem);
            tally.reload();
            QCOMPARE(problems.count(), 0);
            QCOMPARE(describe(tally.rows()), rows);
            tally.recordHand("Zoe", 0);  // written back
        }
        // Read as it was written, once: nothing moves again.
        rows << "Zoe 0/0 1/0";
        BeerTally restarted(folder());
        restarted.reload();
        QCOMPARE(describe(restarted.rows()), rows);
        QVERIFY(readAll(file()).contains("\" computer\""));
    }

    void livesInTheDesktopsDataFolder() {
        const QByteArray saved = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", dataHome_.path().toUtf8());
        // Whatever the application calls itself, the folder is tovlets.
        QCoreApplication::setOrganizationName(QStringLiteral("Someone Else"));
        QCoreApplication::setApplicationName(QStringLiteral("Tovlets for Windows"));
        QCOMPARE(BeerTally::defaultFolder(), dataHome_.path() + QStringLiteral("/tovlets"));
        {
            BeerTally tally;
            tally.recordGame({"Ann"}, "Ann");
        }
        QVERIFY(QFile::exists(file()));
        if (saved.isEmpty()) {
            qunsetenv("XDG_DATA_HOME");
        } else {
            qputenv("XDG_DATA_HOME", saved);
        }
    }

    void readsAWellFormedFile() {
        QVERIFY(QDir().mkpath(folder()));
        writeAll(file(), kGoodFile);
        BeerTally tally(folder());
        QSignalSpy problems(&tally, &BeerTally::problem);
        tally.reload();
        QCOMPARE(problems.count(), 0);
        QCOMPARE(describe(tally.rows()), QStringList({"(computer) 3/2 12/61", "Ann 3/1 12/40"}));
        tally.recordGame({"Ann", kComputer}, "Ann");
        BeerTally restarted(folder());
        restarted.reload();
        QCOMPARE(describe(restarted.rows()),
                 QStringList({"(computer) 4/2 12/61", "Ann 4/2 12/40"}));

        // Names that look like keys, or hold quotes, braces, commas and
        // escapes, are names: no key is named twice.
        writeAll(file(),
                 "{\"format\": \"tovlets beer tally\", \"version\": 1, \"players\": ["
                 "{\"name\": \"name\", \"gamesPlayed\": 1, \"gamesLost\": 0, "
                 "\"handsPlayed\": 0, \"penaltyPoints\": 0},"
                 "{\"name\": \"players\", \"gamesPlayed\": 1, \"gamesLost\": 0, "
                 "\"handsPlayed\": 0, \"penaltyPoints\": 0},"
                 "{\"name\": \"a\\\",\\\"name\\\": {[\\u0062\", \"gamesPlayed\": 1, "
                 "\"gamesLost\": 1, \"handsPlayed\": 0, \"penaltyPoints\": 0}]}");
        BeerTally odd(folder());
        QSignalSpy oddProblems(&odd, &BeerTally::problem);
        odd.reload();
        QCOMPARE(oddProblems.count(), 0);
        QCOMPARE(describe(odd.rows()),
                 QStringList({"a\",\"name\": {[b 1/1 0/0", "name 1/0 0/0", "players 1/0 0/0"}));
    }

    void setsADamagedFileAside_data() {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("asideAs");
        const QString damaged = QStringLiteral("damaged");
        auto player = [](const QByteArray& fields) {
            return QByteArray(R"({"format": "tovlets beer tally", "version": 1, "players": [)") +
                   fields + "]}";
        };
        QTest::newRow("not JSON") << QByteArray("Ann bought the beer") << damaged;
        QTest::newRow("empty") << QByteArray() << damaged;
        QTest::newRow("truncated") << kGoodFile.left(kGoodFile.size() / 2) << damaged;
        QTest::newRow("trailing garbage") << kGoodFile + "\n}x" << damaged;
        QTest::newRow("binary") << QByteArray("\0\1\2\xff\xfe", 5) << damaged;
        QTest::newRow("a list") << QByteArray("[1, 2, 3]") << damaged;
        QTest::newRow("no version")
            << QByteArray(R"({"format": "tovlets beer tally", "players": []})") << damaged;
        QTest::newRow("version 0")
            << QByteArray(R"({"format": "tovlets beer tally", "version": 0, "players": []})")
            << damaged;
        QTest::newRow("version as text")
            << QByteArray(R"({"format": "tovlets beer tally", "version": "1", "players": []})")
            << damaged;
        QTest::newRow("version 1.5")
            << QByteArray(R"({"format": "tovlets beer tally", "version": 1.5, "players": []})")
            << damaged;
        QTest::newRow("future version")
            << QByteArray(R"({"format": "tovlets beer tally", "version": 2, "teams": {}})")
            << QStringLiteral("newer");
        QTest::newRow("another format")
            << QByteArray(R"({"format": "high scores", "version": 1, "players": []})") << damaged;
        QTest::newRow("unknown key")
            << QByteArray(
                   R"({"format": "tovlets beer tally", "version": 1, "players": [], "x": 1})")
            << damaged;
        QTest::newRow("players not a list")
            << QByteArray(R"({"format": "tovlets beer tally", "version": 1, "players": {}})")
            << damaged;
        QTest::newRow("negative count")
            << player(
                   R"({"name": "Ann", "gamesPlayed": -1, "gamesLost": 0, "handsPlayed": 0, "penaltyPoints": 0})")
            << damaged;
        QTest::newRow("negative penalty")
            << player(
                   R"({"name": "Ann", "gamesPlayed": 1, "gamesLost": 0, "handsPlayed": 2, "penaltyPoints": -5})")
            << damaged;
        QTest::newRow("count as text")
            << player(
                   R"({"name": "Ann", "gamesPlayed": "3", "gamesLost": 0, "handsPlayed": 0, "penaltyPoints": 0})")
            << damaged;
        QTest::newRow("fractional count")
            << player(
                   R"({"name": "Ann", "gamesPlayed": 2.5, "gamesLost": 0, "handsPlayed": 0, "penaltyPoints": 0})")
            << damaged;
        QTest::newRow("count too large")
            << player(
                   R"({"name": "Ann", "gamesPlayed": 1e300, "gamesLost": 0, "handsPlayed": 0, "penaltyPoints": 0})")
            << damaged;
        QTest::newRow("name not text")
            << player(
                   R"({"name": 7, "gamesPlayed": 1, "gamesLost": 0, "handsPlayed": 0, "penaltyPoints": 0})")
            << damaged;
        QTest::newRow("empty name")
            << player(
                   R"({"name": "", "gamesPlayed": 1, "gamesLost": 0, "handsPlayed": 0, "penaltyPoints": 0})")
            << damaged;
        QTest::newRow("name too long")
            << player(
                   R"({"name": ")" + QByteArray(256, 'n') +
                   R"(", "gamesPlayed": 1, "gamesLost": 0, "handsPlayed": 0, "penaltyPoints": 0})")
            << damaged;
        QTest::newRow("missing count")
            << player(R"({"name": "Ann", "gamesPlayed": 1, "gamesLost": 0, "handsPlayed": 0})")
            << damaged;
        QTest::newRow("more lost than played")
            << player(
                   R"({"name": "Ann", "gamesPlayed": 1, "gamesLost": 2, "handsPlayed": 0, "penaltyPoints": 0})")
            << damaged;
        QTest::newRow("a name twice")
            << player(
                   R"({"name": "Ann", "gamesPlayed": 1, "gamesLost": 0, "handsPlayed": 0, "penaltyPoints": 0},)"
                   R"({"name": "Ann", "gamesPlayed": 2, "gamesLost": 0, "handsPlayed": 0, "penaltyPoints": 0})")
            << damaged;
        QTest::newRow("player not an object") << player(R"("Ann")") << damaged;
        // A key named twice: read as Qt reads it, the first would be lost.
        QTest::newRow("the players twice")
            << QByteArray(
                   R"({"format": "tovlets beer tally", "version": 1, "players": [)"
                   R"({"name": "Ann", "gamesPlayed": 1, "gamesLost": 0, "handsPlayed": 0, "penaltyPoints": 0}],)"
                   R"( "players": []})")
            << damaged;
        QTest::newRow("the players twice, once in escapes")
            << QByteArray(
                   R"({"format": "tovlets beer tally", "version": 1, "players": [)"
                   R"({"name": "Ann", "gamesPlayed": 1, "gamesLost": 0, "handsPlayed": 0, "penaltyPoints": 0}],)"
                   R"( "pl\u0061yers": []})")
            << damaged;
        QTest::newRow("a name twice in a player")
            << player(R"({"name": "Ann", "gamesPlayed": 1, "gamesLost": 0, "handsPlayed": 0, )"
                      R"("penaltyPoints": 0, "name": "Bob"})")
            << damaged;
        QTest::newRow("the version twice")
            << QByteArray(
                   R"({"format": "tovlets beer tally", "version": 1, "version": 1, "players": []})")
            << damaged;
    }
    void setsADamagedFileAside() {
        QFETCH(QByteArray, contents);
        QFETCH(QString, asideAs);
        QVERIFY(QDir().mkpath(folder()));
        writeAll(file(), contents);

        BeerTally tally(folder());
        QSignalSpy problems(&tally, &BeerTally::problem);
        tally.reload();
        // Told once, with where the old file went; the old file is whole.
        QCOMPARE(problems.count(), 1);
        const QStringList aside = others(folder()).filter(
            QRegularExpression(QStringLiteral("^tally\\.json\\.%1-\\d{8}-\\d{6}$").arg(asideAs)));
        QCOMPARE(aside.size(), 1);
        const QString text = problems.at(0).at(0).toString();
        QVERIFY2(text.contains(folder() + "/" + aside.constFirst()), qPrintable(text));
        QCOMPARE(readAll(folder() + "/" + aside.constFirst()), contents);
        QVERIFY(tally.rows().isEmpty());

        // A new tally starts, and the player is not told again.
        tally.recordHand("Ann", 6);
        tally.recordGame({"Ann", "Bob"}, "Ann");
        tally.reload();
        QCOMPARE(problems.count(), 1);
        QVERIFY(tally.isKept());
        BeerTally restarted(folder());
        QSignalSpy restartProblems(&restarted, &BeerTally::problem);
        restarted.reload();
        QCOMPARE(restartProblems.count(), 0);
        QCOMPARE(describe(restarted.rows()), QStringList({"Ann 1/1 1/6", "Bob 1/0 0/0"}));
        QCOMPARE(readAll(folder() + "/" + aside.constFirst()), contents);
    }

    void keepsEveryFileSetAside() {
        // Damaged twice within the same second: two names, both files kept.
        QVERIFY(QDir().mkpath(folder()));
        QStringList texts;
        for (const QByteArray& contents : {QByteArray("first"), QByteArray("second")}) {
            writeAll(file(), contents);
            BeerTally tally(folder());
            connect(&tally, &BeerTally::problem, this, [&](const QString& t) { texts << t; });
            tally.reload();
        }
        QCOMPARE(texts.size(), 2);
        const QStringList aside = others(folder()).filter(QStringLiteral("damaged"));
        QCOMPARE(aside.size(), 2);
        QSet<QByteArray> kept;
        for (const QString& name : aside) kept.insert(readAll(folder() + "/" + name));
        QCOMPARE(kept, QSet<QByteArray>({"first", "second"}));
    }

    void setsAsideWhatIsNoFile() {
        // A folder where the tally should be cannot be read either.
        QVERIFY(QDir().mkpath(file() + QStringLiteral("/inside")));
        BeerTally tally(folder());
        QSignalSpy problems(&tally, &BeerTally::problem);
        tally.recordGame({"Ann"}, "Ann");
        QCOMPARE(problems.count(), 1);
        QVERIFY(tally.isKept());
        QCOMPARE(others(folder()).filter(QStringLiteral("damaged")).size(), 1);
        BeerTally restarted(folder());
        restarted.reload();
        QCOMPARE(describe(restarted.rows()), QStringList({"Ann 1/1 0/0"}));
    }

    void anUnreadableTallyIsLeftAsItIs() {
        // Another user's tally, which this one may not read: not damaged, so
        // not set aside; the session's games wait beside it, with one
        // message, and are added once it can be read. Run as root, the
        // writer becomes another user first.
        QVERIFY(QDir().mkpath(folder()));
        writeAll(file(), kGoodFile);
        QVERIFY(QFile::setPermissions(file(), QFile::WriteOwner));
        for (const QString& path : {dataHome_.path(), folder()}) {
            QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner |
                                                    QFile::ExeOwner | QFile::ReadOther |
                                                    QFile::WriteOther | QFile::ExeOther));
        }
        QProcess* writer = startWriter({"--unreadable", folder()});
        QVERIFY(writer->waitForFinished(30000));
        if (writer->exitCode() == 77) QSKIP("this user cannot become another one");
        QCOMPARE(writer->exitCode(), 0);
        const QStringList said = QString::fromUtf8(writer->readAllStandardOutput()).split('\n');
        QCOMPARE(said.value(0), QStringLiteral("problems 1 kept 1"));
        QCOMPARE(said.value(1), QStringLiteral("Ann 2/2 2/14|Bob 2/0 0/0"));
        const QString text = said.value(2);
        QVERIFY2(text.contains(file()) && text.contains(QStringLiteral("cannot be read")) &&
                     !text.contains(QStringLiteral("damaged")),
                 qPrintable(text));
        QVERIFY(QFile::setPermissions(file(), QFile::ReadOwner | QFile::WriteOwner));
        QCOMPARE(readAll(file()), kGoodFile);
        QCOMPARE(others(folder()).filter(QStringLiteral("damaged")), QStringList());
        QVERIFY(!others(folder()).filter(QStringLiteral("tally.waiting-")).isEmpty());
        // Readable again, the games are added, once.
        BeerTally readable(folder());
        readable.reload();
        QCOMPARE(describe(readable.rows()),
                 QStringList({"Ann 5/3 14/54", "(computer) 3/2 12/61", "Bob 2/0 0/0"}));
        QCOMPARE(others(folder()), QStringList());
    }

    void readOnlyFolder_data() {
        QTest::addColumn<QString>("how");
        // A file where the folder should be stops even root.
        QTest::newRow("a file in the folder's place") << QStringLiteral("file");
        // The immutable flag stops root as well, where the file system has it.
        QTest::newRow("an immutable folder") << QStringLiteral("immutable");
        // Permissions alone stop everyone but root.
        QTest::newRow("a folder without write permission") << QStringLiteral("mode");
    }
    void readOnlyFolder() {
        QFETCH(QString, how);
        if (how == QLatin1String("file")) {
            writeAll(folder(), "not a folder");
        } else {
            QVERIFY(QDir().mkpath(folder()));
            writeAll(file(), kGoodFile);
            if (how == QLatin1String("immutable")) {
                if (QProcess::execute(QStringLiteral("chattr"), {"+i", folder()}) != 0) {
                    QSKIP("chattr +i is not available here");
                }
            } else {
                QVERIFY(QFile::setPermissions(folder(), QFile::ReadOwner | QFile::ExeOwner));
                if (::access(folder().toLocal8Bit().constData(), W_OK) == 0) {
                    QFile::setPermissions(folder(),
                                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
                    QSKIP("this user can write into a folder without write permission");
                }
            }
        }
        const bool hadFile = how != QLatin1String("file");
        const QStringList before =
            hadFile ? QStringList({"(computer) 3/2 12/61", "Ann 3/1 12/40"}) : QStringList();

        {
            BeerTally tally(folder());
            QSignalSpy problems(&tally, &BeerTally::problem);
            tally.reload();
            QCOMPARE(describe(tally.rows()), before);
            // The session goes on, counted in memory, with one message.
            for (int game = 0; game < 3; ++game) {
                tally.recordHand("Ann", 10);
                tally.recordGame({"Ann", kComputer}, "Ann");
            }
            QCOMPARE(problems.count(), 1);
            QVERIFY(!tally.isKept());
            QVERIFY(!problems.at(0).at(0).toString().isEmpty());
            QCOMPARE(find(tally.rows(), "Ann")->gamesLost, qint64(hadFile ? 4 : 3));
            QCOMPARE(find(tally.rows(), "Ann")->handsPlayed, qint64(hadFile ? 15 : 3));
            if (hadFile) QCOMPARE(readAll(file()), kGoodFile);

            // Once the folder can be written again, the next game writes the
            // session's games too.
            if (how == QLatin1String("file")) {
                QVERIFY(QFile::remove(folder()));
            } else if (how == QLatin1String("immutable")) {
                QCOMPARE(QProcess::execute(QStringLiteral("chattr"), {"-i", folder()}), 0);
            } else {
                QVERIFY(QFile::setPermissions(
                    folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
            }
            tally.recordGame({"Ann", kComputer}, kComputer);
            QVERIFY(tally.isKept());
            QCOMPARE(problems.count(), 1);
        }
        BeerTally restarted(folder());
        restarted.reload();
        QCOMPARE(find(restarted.rows(), "Ann")->gamesPlayed, qint64(hadFile ? 7 : 4));
        QCOMPARE(find(restarted.rows(), "Ann")->gamesLost, qint64(hadFile ? 4 : 3));
        QCOMPARE(find(restarted.rows(), kComputer)->gamesLost, qint64(hadFile ? 3 : 1));
    }

    void aFailedWriteKeepsTheTallyBefore() {
        {
            BeerTally tally(folder());
            tally.recordGame({"Ann", "Bob"}, "Bob");
        }
        const QByteArray before = readAll(file());
        // A writer whose files may not grow past the tally's size now, as on
        // a full disk, records games of long names: every write fails part
        // way.
        QProcess* writer = startWriter({"--full-disk", folder(), QString::number(before.size())});
        QVERIFY(writer->waitForFinished(30000));
        QCOMPARE(writer->exitCode(), 0);
        const QByteArray said = writer->readAllStandardOutput();
        // One message, the games held in memory, the file as it was.
        QCOMPARE(said, QByteArray("problems 1 kept 0\n"));
        QCOMPARE(readAll(file()), before);
        QCOMPARE(others(folder()), QStringList());
        BeerTally restarted(folder());
        QSignalSpy problems(&restarted, &BeerTally::problem);
        restarted.reload();
        QCOMPARE(problems.count(), 0);
        QCOMPARE(describe(restarted.rows()), QStringList({"Bob 1/1 0/0", "Ann 1/0 0/0"}));
    }

    void aKilledWriterLeavesAWholeTally() {
        // A writer records hand and game after hand and game until it is
        // killed; the kill lands anywhere in a write, a few milliseconds
        // apart from one round to the next.
        qint64 games = 0;
        int round = 0;
        for (int delay : {0, 1, 2, 3, 5, 7, 10, 15, 20, 30, 45, 70}) {
            ++round;
            QProcess* writer = startWriter({"--forever", folder()});
            QVERIFY(writer->waitForReadyRead(30000));  // its first game is written
            QTest::qSleep(delay);
            ::kill(static_cast<pid_t>(writer->processId()), SIGKILL);
            QVERIFY(writer->waitForFinished(30000));
            QCOMPARE(writer->exitStatus(), QProcess::CrashExit);

            BeerTally tally(folder());
            QSignalSpy problems(&tally, &BeerTally::problem);
            tally.reload();
            QCOMPARE(problems.count(), 0);
            const auto ann = find(tally.rows(), "Ann");
            const auto bob = find(tally.rows(), "Bob");
            QVERIFY(ann && bob);
            // Each game is one write: both names have played every game Ann
            // lost, and a hand is written just before its game.
            QCOMPARE(ann->gamesPlayed, ann->gamesLost);
            QCOMPARE(bob->gamesPlayed, ann->gamesPlayed);
            QCOMPARE(bob->gamesLost, Q_INT64_C(0));
            // A round killed between the two leaves one hand more.
            QVERIFY(ann->handsPlayed >= ann->gamesPlayed);
            QVERIFY(ann->handsPlayed <= ann->gamesPlayed + round);
            QCOMPARE(ann->penaltyPoints, 7 * ann->handsPlayed);
            // Nothing written before the kill was lost.
            QVERIFY(ann->gamesPlayed > games);
            games = ann->gamesPlayed;
            // The dead writer's lock does not stop the next instance, even
            // when it died taking it.
            tally.recordHand("Bob", 0);
            QVERIFY(tally.isKept());
            QCOMPARE(problems.count(), 0);
        }
    }

    void aHeldLockNeitherWaitsNorLoses_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("freedInThisRun");
        for (const char* how : {"a stalled copy of the game", "flock", "a folder"}) {
            QTest::addRow("%s, freed in this run", how) << QString::fromLatin1(how) << true;
            QTest::addRow("%s, freed in the next", how) << QString::fromLatin1(how) << false;
        }
    }
    void aHeldLockNeitherWaitsNorLoses() {
        // The tally's lock taken by another process for a whole game: no
        // record waits for it, the games wait in a file of their own, and
        // once the lock is free they reach the tally once.
        QFETCH(QString, how);
        QFETCH(bool, freedInThisRun);
        {
            BeerTally before(folder());
            before.recordGame({"Ann", "Bob"}, "Bob");
        }
        const QByteArray kept = readAll(file());
        const QString lock = file() + QStringLiteral(".lock");
        QProcess* holder = nullptr;
        if (how == QLatin1String("a folder")) {
            QVERIFY(QDir().mkpath(lock));
        } else {
            holder = how == QLatin1String("flock") ? new QProcess(this)
                                                   : startWriter({"--hold", folder()});
            if (how == QLatin1String("flock")) {
                holder->start(
                    QStringLiteral("flock"),
                    {lock, QStringLiteral("-c"), QStringLiteral("echo held; exec sleep 600")});
            }
            QVERIFY(holder->waitForReadyRead(30000));
            QCOMPARE(holder->readAll(), QByteArray("held\n"));
        }
        // Held longer than any lock left by an instance that died.
        QFile aged(lock);
        QVERIFY(aged.open(QIODevice::ReadOnly) || QFileInfo(lock).isDir());
        const QDateTime old = QDateTime::currentDateTime().addSecs(-3600);
        if (aged.isOpen()) QVERIFY(aged.setFileTime(old, QFileDevice::FileModificationTime));
        auto release = [&] {
            if (holder != nullptr) {
                holder->kill();
                QVERIFY(holder->waitForFinished(30000));
                QFile::remove(lock);  // as a killed copy leaves it
            } else {
                QVERIFY(QDir().rmdir(lock));
            }
        };
        const QStringList expected{"Ann 3/1 2/13", "Bob 2/1 1/7", "Cat 1/1 0/0"};
        {
            BeerTally tally(folder());
            QSignalSpy problems(&tally, &BeerTally::problem);
            QElapsedTimer clock;
            clock.start();
            tally.recordHand("Ann", 4);
            tally.recordHand("Bob", 7);
            tally.recordHand("Ann", 9);
            tally.recordGame({"Ann", "Bob"}, "Ann");
            tally.reload();
            // A sanity bound: each of these once waited 6 s for the lock.
            QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
            QCOMPARE(problems.count(), 0);
            QVERIFY(tally.isKept());
            QCOMPARE(readAll(file()), kept);
            QVERIFY(!others(folder()).filter(QStringLiteral("tally.waiting-")).isEmpty());
            QCOMPARE(describe(tally.rows()), QStringList({"Ann 2/1 2/13", "Bob 2/1 1/7"}));

            // Another instance sees those games, and adds its own to them.
            BeerTally other(folder());
            other.recordGame({"Cat", "Ann"}, "Cat");
            QCOMPARE(describe(other.rows()), expected);
            QVERIFY(other.isKept());
            tally.reload();
            QCOMPARE(describe(tally.rows()), expected);

            if (freedInThisRun) {
                release();
                tally.reload();
                QCOMPARE(describe(tally.rows()), expected);
                QVERIFY(readAll(file()) != kept);
                QCOMPARE(others(folder()).filter(QStringLiteral("tally.waiting-")), QStringList());
            }
            QCOMPARE(problems.count(), 0);
        }
        if (!freedInThisRun) release();
        for (int run = 0; run < 2; ++run) {
            BeerTally next(folder());
            QSignalSpy problems(&next, &BeerTally::problem);
            next.reload();
            QCOMPARE(problems.count(), 0);
            QCOMPARE(describe(next.rows()), expected);
        }
        QCOMPARE(others(folder()), QStringList());
    }

    void whatWaitedIsAddedInOrder() {
        // A reset made while the lock was held waits in its place among the
        // games; a waiting file that cannot be read is set aside with one
        // message and the rest still counts.
        {
            BeerTally before(folder());
            before.recordGame({"Ann", "Bob"}, "Bob");
        }
        const QString lock = file() + QStringLiteral(".lock");
        QVERIFY(QDir().mkpath(lock));
        {
            BeerTally tally(folder());
            tally.recordGame({"Ann", "Bob"}, "Ann");
            tally.reset();
            tally.recordGame({"Cat", "Bob"}, "Cat");
            QCOMPARE(describe(tally.rows()), QStringList({"Cat 1/1 0/0", "Bob 1/0 0/0"}));
        }
        writeAll(folder() + QStringLiteral("/tally.waiting-99999999999999-1-0.json"), "{\"x\"");
        QVERIFY(QDir().rmdir(lock));
        BeerTally next(folder());
        QSignalSpy problems(&next, &BeerTally::problem);
        next.reload();
        QCOMPARE(problems.count(), 1);
        QVERIFY(problems.at(0).at(0).toString().contains(QStringLiteral("tally.waiting-")));
        QCOMPARE(describe(next.rows()), QStringList({"Cat 1/1 0/0", "Bob 1/0 0/0"}));
        const QStringList aside = others(folder());
        QCOMPARE(aside.size(), 1);
        QVERIFY2(aside.constFirst().contains(QStringLiteral(".damaged-")),
                 qPrintable(aside.join(' ')));
        QCOMPARE(readAll(folder() + "/" + aside.constFirst()), QByteArray("{\"x\""));
    }

    void twoWritersLoseNothing() {
        QProcess* first = startWriter({"--games", folder(), "Ann", "50"});
        QProcess* second = startWriter({"--games", folder(), "Bob", "50"});
        QVERIFY(first->waitForFinished(120000));
        QVERIFY(second->waitForFinished(120000));
        QCOMPARE(first->exitCode(), 0);
        QCOMPARE(second->exitCode(), 0);
        BeerTally tally(folder());
        tally.reload();
        QCOMPARE(describe(tally.rows()),
                 QStringList({"Ann 50/50 50/150", "Bob 50/50 50/150", "(computer) 100/0 100/500"}));
    }
};

namespace {

// Another instance writing the tally:
//   --games FOLDER NAME N   N games of NAME against the computer, NAME loses
//   --forever FOLDER        Ann against Bob, Ann loses, until killed; says
//                           "written" once the first game is in the file
//   --hold FOLDER           takes the tally's lock, says "held" and keeps it
//                           until killed, as a stalled copy of the game
//   --unreadable FOLDER     two games of Ann against Bob in a tally it may
//                           not read (as another user when run as root);
//                           says what it was told and the rows it counts
//   --full-disk FOLDER SIZE games of long names with files capped at SIZE
//                           bytes; says how many problems it was told and
//                           whether the tally is kept
int writerMain(const QStringList& args) {
    const QString mode = args.value(1);
    const QString folder = args.value(2);
    BeerTally tally(folder);
    int problems = 0;
    // What it is told goes to the error output, for the test's log.
    QObject::connect(&tally, &BeerTally::problem, [&](const QString& text) {
        ++problems;
        std::fprintf(stderr, "told: %s\n", qPrintable(text));
    });
    if (mode == QLatin1String("--games")) {
        const QString name = args.value(3);
        const int games = args.value(4).toInt();
        for (int game = 0; game < games; ++game) {
            tally.recordHand(name, 3);
            tally.recordHand(kComputer, 5);
            tally.recordGame({name, kComputer}, name);
        }
        return problems == 0 && tally.isKept() ? 0 : 1;
    }
    if (mode == QLatin1String("--forever")) {
        for (bool first = true;; first = false) {
            tally.recordHand(QStringLiteral("Ann"), 7);
            tally.recordGame({QStringLiteral("Ann"), QStringLiteral("Bob")}, QStringLiteral("Ann"));
            if (first && ::write(STDOUT_FILENO, "written\n", 8) != 8) return 3;
        }
    }
    if (mode == QLatin1String("--hold")) {
        QLockFile lock(folder + QStringLiteral("/tally.json.lock"));
        if (!lock.lock() || ::write(STDOUT_FILENO, "held\n", 5) != 5) return 3;
        for (;;) ::pause();
    }
    if (mode == QLatin1String("--unreadable")) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return 77;
        QString told;
        QObject::connect(&tally, &BeerTally::problem, [&](const QString& text) { told = text; });
        for (int game = 0; game < 2; ++game) {
            tally.recordHand(QStringLiteral("Ann"), 7);
            tally.recordGame({QStringLiteral("Ann"), QStringLiteral("Bob")}, QStringLiteral("Ann"));
        }
        const QByteArray said = "problems " + QByteArray::number(problems) + " kept " +
                                QByteArray::number(tally.isKept()) + "\n" +
                                describe(tally.rows()).join('|').toUtf8() + "\n" + told.toUtf8();
        return ::write(STDOUT_FILENO, said.constData(), static_cast<size_t>(said.size())) ==
                       said.size()
                   ? 0
                   : 3;
    }
    if (mode == QLatin1String("--full-disk")) {
        std::signal(SIGXFSZ, SIG_IGN);
        const auto size = static_cast<rlim_t>(args.value(3).toLongLong());
        const rlimit limit{size, size};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 2;
        for (int game = 0; game < 5; ++game) {
            tally.recordGame({QString(200, QChar('a' + game)), QStringLiteral("Ann")},
                             QStringLiteral("Ann"));
        }
        const bool kept = tally.isKept();
        const QByteArray said =
            "problems " + QByteArray::number(problems) + " kept " + QByteArray::number(kept) + "\n";
        return ::write(STDOUT_FILENO, said.constData(), static_cast<size_t>(said.size())) ==
                       said.size()
                   ? 0
                   : 3;
    }
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() > 1 && args.at(1).startsWith(QLatin1String("--")) &&
        args.at(1) != QLatin1String("--help")) {
        return writerMain(args);
    }
    BeerTallyTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "beertally_test.moc"
