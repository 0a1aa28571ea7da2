// SPDX-License-Identifier: GPL-3.0-or-later
// The saved game as a file: written whole for the user alone, read back
// exactly, anything it does not fully understand refused whole and set
// aside with one message, and one running copy at a time holding it.
#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "kept/savedgame.h"

using namespace tovlets;
using tovlets::ui::SavedGame;

namespace {

// Puts a saved-game file into a known state, lets the class under test claim, take, write or keep
// it, and checks the game returned, the message told and what is left on disk. The game built here
// is valid and the base for nearly every case: tests round-trip it, or break one thing in its JSON
// through the helpers below and expect a refusal. Totals match their scores (7 + 1 = 8, 3 + 0 + 12
// = 15), so a row fails for its own change alone. Cases that need a second process start this same
// program again, which main sends to another role by its arguments.
GameSnapshot aGame() {
    GameSnapshot g;
    g.seats.at(0).scores = {7, 1};
    g.seats.at(0).total = 8;
    g.seats.at(1) = {"Ann \xc3\xa9\xe2\x80\x94<b>&amp;", true, true, {3, 0, 12}, 15};
    g.seats.at(2) = {"Bob", true, true, {5, 5}, 10};
    g.seats.at(3) = {"", true, false, {}, 0};
    g.seats.at(4) = {"", true, false, {}, 0};
    g.seats.at(5) = {"", true, false, {}, 0};
    g.playTo = 30;
    g.seatsInRotation = 3;
    g.turn = 2;
    g.computerPlays = true;
    g.hand = SavedHand{{5, 4, 1, 2, 3}, {4}};
    return g;
}

// Goes through the program's own encoder and parses the result, so the base has the keys and types
// a real file has. The rows then alter an object instead of hand-written text.
QJsonObject aGameAsJson() {
    return QJsonDocument::fromJson(SavedGame::encode(aGame(), QDateTime::currentDateTimeUtc()))
        .object();
}

// Qt's JSON arrays and objects are values, so the seat read here is a copy. It has to be put back
// into the array and the array back into the top object, or the change would be lost. The top
// object comes by value too, which leaves the caller's good game untouched for the next row. The
// seat must be one the array has.
QJsonObject withSeat(QJsonObject top, int seat, const QString& key, const QJsonValue& value) {
    QJsonArray seats = top.value(QStringLiteral("seats")).toArray();
    QJsonObject s = seats.at(seat).toObject();
    s.insert(key, value);
    seats.replace(seat, s);
    top.insert(QStringLiteral("seats"), seats);
    return top;
}

// The same copy, change and put back as for a seat, one level deep.
QJsonObject withHand(QJsonObject top, const QString& key, const QJsonValue& value) {
    QJsonObject hand = top.value(QStringLiteral("hand")).toObject();
    hand.insert(key, value);
    top.insert(QStringLiteral("hand"), hand);
    return top;
}

// Insert replaces the value when the key is there and adds the key when it is not, so one helper
// serves both wrong values and unknown keys.
QJsonObject with(QJsonObject top, const QString& key, const QJsonValue& value) {
    top.insert(key, value);
    return top;
}

// The default format is indented, with a space after each colon. Text edits on these bytes have to
// reckon with that.
QByteArray bytes(const QJsonObject& top) {
    return QJsonDocument(top).toJson();
}

}  // namespace

class SavedGameTest : public QObject {
    Q_OBJECT

    QTemporaryDir home_;
    // A folder below the temporary one, so that it can be missing when a test starts and the class
    // has to make it.
    QString folder() const { return home_.filePath(QStringLiteral("tovlets")); }
    QString file() const { return folder() + QStringLiteral("/game.json"); }
    // The pattern wants a further dot and a hyphen after the file's name, so game.json itself is
    // not counted, while game.json.damaged-something is. A missing folder gives an empty list.
    QStringList asides() const {
        return QDir(folder()).entryList({QStringLiteral("game.json.*-*")}, QDir::Files);
    }
    // The checks return from this helper when they fail, not from the test that called it. The
    // failure is still recorded, but the caller's next lines run.
    void put(const QByteArray& content) {
        QDir().mkpath(folder());
        QFile f(file());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(f.write(content), content.size());
    }

private slots:
    // Qt Test runs this before each test function and each data row, so no row sees a file, a
    // set-aside copy or a claim's traces from the one before.
    void init() { QDir(folder()).removeRecursively(); }

    void writtenWholeForTheUserAloneAndReadBackExactly() {
        {
            // The block ends this object's life before the file is looked at, and lets go of its
            // claim so that the second object below can have it.
            SavedGame saved(folder());
            QVERIFY(saved.claim());
            QVERIFY(saved.write(aGame()));
        }
        struct stat status = {};
        QCOMPARE(::stat(QFile::encodeName(file()).constData(), &status), 0);
        // The mask drops the file type bits that st_mode also holds. What remains must be 0600:
        // read and write for the owner, nothing for group or others.
        QCOMPARE(status.st_mode & 0777, 0600u);
        SavedGame saved(folder());
        QVERIFY(saved.claim());
        QSignalSpy problems(&saved, &SavedGame::problem);
        const auto found = saved.take();
        QVERIFY(found.has_value());
        QVERIFY(found->game == aGame());
        // secsTo is negative when the saved time is the later one, hence the absolute value. A
        // minute leaves room for a slow machine.
        QVERIFY(qAbs(found->savedAt.secsTo(QDateTime::currentDateTimeUtc())) < 60);
        QCOMPARE(problems.count(), 0);
        // Without a hand under way (between hands, or the computer's turn).
        GameSnapshot between = aGame();
        // An absent hand is a state of its own and must come back absent, not as an empty one.
        between.hand.reset();
        between.turn = 0;
        QVERIFY(saved.write(between));
        QVERIFY(saved.take()->game == between);
    }

    void keptFromTheMainLoopOnceForTheLatestChange() {
        SavedGame saved(folder());
        QVERIFY(saved.claim());
        GameSnapshot g = aGame();
        // Two changes follow each other without a return to the event loop. The file may not exist
        // yet after them, and once the loop runs it must hold 40, the later limit, not 30.
        saved.keep(g);
        g.playTo = 40;
        saved.keep(g);
        QVERIFY2(!QFile::exists(file()), "nothing is written inside the step");
        // QTRY_VERIFY runs the event loop while it waits, which is what gives the deferred write
        // its chance.
        QTRY_VERIFY(QFile::exists(file()));
        QCOMPARE(saved.take()->game.playTo, 40);
        saved.keep(std::nullopt);  // the game ended
        // The file has to be gone here, or the check after flush would pass on the old one.
        QTRY_VERIFY(!QFile::exists(file()));
        saved.keep(g);
        saved.flush();  // Quit: written at once
        // A plain QVERIFY on purpose: no event loop runs between keep and this line, so the file
        // can only come from flush.
        QVERIFY(QFile::exists(file()));
    }

    void anEarlierLimitOutsideTheBoundsReadsAsTheNearerBound_data() {
        // What an earlier version kept when the play-to box's digits, typed
        // to flip disks, ran its value away.
        QTest::addColumn<double>("kept");
        QTest::addColumn<int>("read");
        // The bounds are 1 and 1000. A whole number within 32 bits is pulled to the nearer one, so
        // 815241352 reads as 1000 and -30 as 1. Beyond 32 bits the file is refused instead, as the
        // 1e12 row further down expects.
        QTest::newRow("typed on with the keys") << 815241352.0 << 1000;
        QTest::newRow("the largest 32-bit number") << 2147483647.0 << 1000;
        QTest::newRow("just above") << 1001.0 << 1000;
        QTest::newRow("the highest") << 1000.0 << 1000;
        QTest::newRow("the lowest") << 1.0 << 1;
        QTest::newRow("zero") << 0.0 << 1;
        QTest::newRow("negative") << -30.0 << 1;
        QTest::newRow("the smallest 32-bit number") << -2147483648.0 << 1;
    }
    void anEarlierLimitOutsideTheBoundsReadsAsTheNearerBound() {
        QFETCH(double, kept);
        QFETCH(int, read);
        put(bytes(with(aGameAsJson(), "playTo", kept)));
        SavedGame saved(folder());
        QVERIFY(saved.claim());
        QSignalSpy problems(&saved, &SavedGame::problem);
        const auto found = saved.take();
        QVERIFY(found.has_value());
        QCOMPARE(found->game.playTo, read);
        // A limit pulled into the bounds is no damage, so the player is told nothing.
        QCOMPARE(problems.count(), 0);
        // Written back within the bounds.
        QVERIFY(saved.write(found->game));
        QFile written(file());
        QVERIFY(written.open(QIODevice::ReadOnly));
        // The trailing comma matters: without it the text for 1 would also be found in a file that
        // holds 1000. There is no space after the colon because the class writes compact JSON,
        // unlike the bytes helper here.
        QVERIFY(written.readAll().contains(QStringLiteral("\"playTo\":%1,").arg(read).toUtf8()));
    }

    void refusedWholeAndSetAsideWithOneMessage_data() {
        // Each row is the content put on disk and the reason expected. The reason is used twice by
        // the test: to choose the words looked for in the message and as part of the set-aside
        // file's name.
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("why");
        const QJsonObject good = aGameAsJson();
        const QByteArray whole = bytes(good);
        // A file of no bytes is damage, unlike a missing file, which is simply no saved game and
        // brings no message.
        QTest::newRow("empty") << QByteArray() << "damaged";
        QTest::newRow("truncated") << whole.left(whole.size() / 2) << "damaged";
        QTest::newRow("not JSON") << QByteArray("game on") << "damaged";
        QTest::newRow("an array") << QByteArray("[1, 2]") << "damaged";
        // Spaces after the end are valid JSON, so the content itself is still a good game. Its
        // size, over the limit by the length of the game, is what gets it refused.
        QTest::newRow("huge") << QByteArray(whole).append(QByteArray(SavedGame::kLargestFile, ' '))
                              << "damaged";
        // A default QJsonValue is null, so the key stays in the object with null as its value.
        QTest::newRow("no version") << bytes(with(good, "version", QJsonValue())) << "damaged";
        // A QJsonObject cannot hold a key twice, so this is done on the text, which becomes
        // "playTo": 5, "playTo": 30. Both values are within the bounds, so the repeated key is the
        // one thing wrong.
        QTest::newRow("a key named twice")
            << QByteArray(whole).replace("\"playTo\":", "\"playTo\": 5, \"playTo\":") << "damaged";
        QTest::newRow("version as text") << bytes(with(good, "version", "1")) << "damaged";
        QTest::newRow("version 0") << bytes(with(good, "version", 0)) << "damaged";
        QTest::newRow("version 1.5") << bytes(with(good, "version", 1.5)) << "damaged";
        // The one row with the other reason: a whole version above the current one is told as
        // newer, not as damaged.
        QTest::newRow("a newer version") << bytes(with(good, "version", 2)) << "newer";
        QTest::newRow("another format")
            << bytes(with(good, "format", "tovlets beer tally")) << "damaged";
        QTest::newRow("a key unknown") << bytes(with(good, "cheat", true)) << "damaged";
        QTest::newRow("a date that is none")
            << bytes(with(good, "savedAt", "yesterday")) << "damaged";
        QTest::newRow("the limit as text") << bytes(with(good, "playTo", "30")) << "damaged";
        QTest::newRow("a limit beyond 32 bits") << bytes(with(good, "playTo", 1e12)) << "damaged";
        QTest::newRow("the switch as a number")
            << bytes(with(good, "computerPlays", 1)) << "damaged";
        QTest::newRow("a negative turn") << bytes(with(good, "turn", -1)) << "damaged";
        // Seats run from 0 to 5.
        QTest::newRow("the turn of seat 9") << bytes(with(good, "turn", 9)) << "damaged";
        // Works on a copy of the six seats, so the good game keeps them all for the rows after it.
        QTest::newRow("five seats") << bytes(with(good, "seats", [&] {
            QJsonArray seats = good.value("seats").toArray();
            seats.removeLast();
            return seats;
        }())) << "damaged";
        QTest::newRow("a name as a number") << bytes(withSeat(good, 1, "name", 5)) << "damaged";
        QTest::newRow("a name of 300 characters")
            << bytes(withSeat(good, 1, "name", QString(300, QLatin1Char('x')))) << "damaged";
        QTest::newRow("a score as text")
            << bytes(withSeat(good, 1, "scores", QJsonArray{"3", 0, 12})) << "damaged";
        // -3 + 6 + 12 is still 15, the seat's total, so the sum cannot give it away and the sign
        // itself must be checked.
        QTest::newRow("a negative score")
            << bytes(withSeat(good, 1, "scores", QJsonArray{-3, 6, 12})) << "damaged";
        QTest::newRow("a score of 99")
            << bytes(withSeat(good, 1, "scores", QJsonArray{99})) << "damaged";
        // The seat's scores are 5 and 5, so its total has to be 10.
        QTest::newRow("a total that does not add up")
            << bytes(withSeat(good, 2, "total", 11)) << "damaged";
        QTest::newRow("a negative total") << bytes(withSeat(good, 2, "total", -10)) << "damaged";
        QTest::newRow("the computer named") << bytes(withSeat(good, 0, "named", true)) << "damaged";
        QTest::newRow("a value revealed twice")
            << bytes(withHand(good, "revealed", QJsonArray{4, 2, 4})) << "damaged";
        QTest::newRow("a value dealt twice")
            << bytes(withHand(good, "values", QJsonArray{5, 4, 1, 2, 2})) << "damaged";
        QTest::newRow("four values")
            << bytes(withHand(good, "values", QJsonArray{5, 4, 1, 2})) << "damaged";
        QTest::newRow("a value of 7")
            << bytes(withHand(good, "values", QJsonArray{5, 4, 7, 2, 3})) << "damaged";
        // Both values are in the deal and differ from each other, so range and duplicate checks
        // let them through. The order of the flips has to be followed to refuse this row, and the
        // same holds for the finished hand below.
        QTest::newRow("a disk flipped out of turn")
            << bytes(withHand(good, "revealed", QJsonArray{5, 1})) << "damaged";
        QTest::newRow("a hand that is over")
            << bytes(withHand(good, "revealed", QJsonArray{4, 2})) << "damaged";
        QTest::newRow("a hand as a list")
            << bytes(with(good, "hand", QJsonArray{5, 4, 1, 2, 3})) << "damaged";
    }

    void refusedWholeAndSetAsideWithOneMessage() {
        QFETCH(QByteArray, content);
        QFETCH(QString, why);
        put(content);
        SavedGame saved(folder());
        QVERIFY(saved.claim());
        QSignalSpy problems(&saved, &SavedGame::problem);
        // No part of the content may be used: take gives nothing at all, even where a single seat
        // is wrong.
        QVERIFY(!saved.take().has_value());
        QCOMPARE(problems.count(), 1);
        const QString text = problems.at(0).at(0).toString();
        QVERIFY2(text.contains(why == QLatin1String("newer") ? "newer version" : "damaged"),
                 qPrintable(text));
        QVERIFY(text.contains(QDir::toNativeSeparators(file())));
        // Kept whole beside, under a dated name; nothing left in its place.
        QVERIFY(!QFile::exists(file()));
        const QStringList aside = asides();
        QCOMPARE(aside.size(), 1);
        // The name starts with the reason, such as game.json.newer- or game.json.damaged-, and the
        // rest is left open because it changes from run to run.
        QVERIFY(aside.first().startsWith(QStringLiteral("game.json.") + why + '-'));
        QFile kept(folder() + '/' + aside.first());
        QVERIFY(kept.open(QIODevice::ReadOnly));
        // Compared byte for byte, so setting aside must move the content as it was and not write
        // it anew.
        QCOMPARE(kept.readAll(), content);
        // Told once: the next look finds nothing and says nothing.
        QVERIFY(!saved.take().has_value());
        // The spy counts from its creation, so still 1 means that the second look added nothing.
        QCOMPARE(problems.count(), 1);
        // And a new game is kept as usual.
        QVERIFY(saved.write(aGame()));
        QVERIFY(saved.take().has_value());
    }

    void aSecondCopyNeitherOffersNorTouchesIt() {
        // Has to live to the end of the test, since its claim is what the second process must run
        // into.
        SavedGame first(folder());
        QVERIFY(first.claim());
        QVERIFY(first.write(aGame()));
        const QByteArray before = [&] {
            QFile f(file());
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        {
            // Another process, as a second copy of the program would be.
            QProcess second;
            // Lets the child's error output appear with this test's own, so a failure there can be
            // read.
            second.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            // Starts this very program. main sees --second and runs secondCopy, whose exit code
            // tells which step went wrong.
            second.start(QCoreApplication::applicationFilePath(), {"--second", folder()});
            QVERIFY(second.waitForFinished(20000));
            QCOMPARE(second.exitCode(), 0);
        }
        QFile f(file());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
        QVERIFY(asides().isEmpty());
    }

    void aFolderThatCannotBeMadeIsToldAndNothingIsKept() {
        QDir().mkpath(home_.path());
        // A plain file stands where the path needs a folder, so nothing can be made below it,
        // whatever rights the user has.
        QFile blocker(home_.filePath(QStringLiteral("blocker")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        SavedGame saved(blocker.fileName() + QStringLiteral("/tovlets"));
        QSignalSpy problems(&saved, &SavedGame::problem);
        QVERIFY(!saved.claim());
        QCOMPARE(problems.count(), 1);
        QVERIFY(problems.at(0).at(0).toString().contains(QStringLiteral("cannot be made")));
        // After a failed claim write reports failure and take finds nothing, so the program can go
        // on without a saved game.
        QVERIFY(!saved.write(aGame()));
        QVERIFY(!saved.take().has_value());
    }

    void aCopyThatWasKilledLeavesItToTheNext() {
        QDir().mkpath(folder());
        QProcess killed;
        killed.start(QCoreApplication::applicationFilePath(), {"--claim-and-wait", folder()});
        // The child prints its line after both claiming and writing, so once it can be read the
        // game is on disk and held.
        QVERIFY(killed.waitForReadyRead(20000));
        QCOMPARE(killed.readLine().trimmed(), QByteArray("claimed"));
        {
            SavedGame meanwhile(folder());
            QVERIFY2(!meanwhile.claim(), "held while that copy runs");
        }
        // On Unix this is SIGKILL: no destructor runs in the child, so its claim must lapse
        // without the child's help.
        killed.kill();
        // The claim below may be tried once the process is really gone, not merely told to go.
        QVERIFY(killed.waitForFinished(20000));
        SavedGame next(folder());
        QVERIFY(next.claim());
        QVERIFY(next.take()->game == aGame());
    }
};

namespace {

// A second running copy: it cannot claim the game, finds nothing to offer,
// and what it keeps goes nowhere.
int secondCopy(const QString& folder) {
    // Each step that succeeds when it should not has its own exit code, from 1 to 3. The calls
    // without a result are judged by the parent, which compares the file's bytes before and after.
    SavedGame saved(folder);
    if (saved.claim()) return 1;
    if (saved.take().has_value()) return 2;
    GameSnapshot other;
    // Differs from the first copy's limit of 30, so a write that got through would show in the
    // bytes.
    other.playTo = 99;
    if (saved.write(other)) return 3;
    saved.keep(other);
    saved.keep(std::nullopt);
    saved.remove();
    // keep puts its work off to the event loop. Leaving at once would end the process before a
    // wrong write or removal could happen, and hide it.
    QTest::qWait(50);
    return 0;
}

// A copy that claims the game, keeps one, and waits to be killed.
int claimAndWait(const QString& folder) {
    // The object stays alive through the endless loop, and the claim with it. If either step fails
    // the child ends without its line, and the parent's wait for output fails.
    SavedGame saved(folder);
    if (!saved.claim() || !saved.write(aGame())) return 1;
    QTextStream(stdout) << "claimed" << Qt::endl;
    for (;;) QTest::qWait(1000);
}

}  // namespace

// Written out instead of QTEST_MAIN because the program has three roles. The two helper roles are
// picked before qExec, which would otherwise try to read their arguments as its own.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 3 && args.at(1) == QLatin1String("--second")) return secondCopy(args.at(2));
    if (args.size() == 3 && args.at(1) == QLatin1String("--claim-and-wait")) {
        return claimAndWait(args.at(2));
    }
    SavedGameTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "savedgame_test.moc"
