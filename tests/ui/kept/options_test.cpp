// SPDX-License-Identifier: GPL-3.0-or-later
// The options as a player relies on them: they start at their defaults, a
// change is there at the next start, and a settings file that is missing or
// damaged, by a fault or by a hand, means the defaults and does not stop the
// options from being changed again.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "kept/options.h"

using tovlets::ui::Options;

// Checks Options through its settings file: a test writes the file with one Options object or byte
// by byte, then builds a new Options on it and compares what that reads. The slots share a
// temporary folder, which initTestCase makes the configuration folder before an Options exists,
// and init deletes the settings file there so that no test sees the values of the one before. The
// refusing tests and the damaged-file test are driven by their _data slots, a row giving the raw
// contents and, where they differ, the values expected. Setters and reading are held to different
// rules: a setter ignores a limit out of bounds, while reading pulls it to the nearer bound.
class OptionsTest : public QObject {
    Q_OBJECT

private:
    // Lives as long as the test object and is deleted with it, so the player's own settings are
    // not touched.
    QTemporaryDir configHome_;
    // Matches what Options opens only because XDG_CONFIG_HOME points at this folder;
    // startsAtTheDefaults compares the two paths.
    QString file() const { return configHome_.filePath(QStringLiteral("tovlets/tovlets.conf")); }
    // The options file, written with exactly these bytes.
    bool put(const QByteArray& contents) const {
        // Opening a file for writing does not create its folder. mkpath also succeeds when the
        // folder is already there, so each row may call this again.
        if (!QDir().mkpath(configHome_.filePath(QStringLiteral("tovlets")))) return false;
        QFile f(file());
        // WriteOnly empties an older file first. The file is closed as f goes out of scope, so the
        // bytes are on disk before the caller builds its Options.
        return f.open(QIODevice::WriteOnly) && f.write(contents) == contents.size();
    }

private slots:
    // Qt Test runs this once, ahead of the other slots.
    void initTestCase() {
        // Before the first QSettings, which settles the folders once.
        qputenv("XDG_CONFIG_HOME", configHome_.path().toUtf8());
        // Names unlike the program's own: a settings path derived from them would fail the
        // fileName check in startsAtTheDefaults.
        QCoreApplication::setOrganizationName(QStringLiteral("Someone Else"));
        QCoreApplication::setApplicationName(QStringLiteral("Tovlets for Windows"));
    }
    // Runs before each test and before each data row. A file that is not there makes remove return
    // false, which is no matter here.
    void init() { QFile::remove(file()); }

    void startsAtTheDefaults() {
        const Options options;
        QCOMPARE(options.fitTableToWindow(), false);
        QCOMPARE(options.sound(), true);
        QCOMPARE(options.showOdds(), false);
        QCOMPARE(options.shrewdComputer(), false);
        // Whatever the application calls itself, the file is tovlets.conf.
        QCOMPARE(options.fileName(), file());
    }

    // Each row departs from the defaults in at least one switch, so there is something to write.
    // Odds and shrewd also appear one without the other, which would show two settings sharing a
    // key.
    void keepsAChangeForTheNextStart_data() {
        QTest::addColumn<bool>("fit");
        QTest::addColumn<bool>("sound");
        QTest::addColumn<bool>("odds");
        QTest::addColumn<bool>("shrewd");
        QTest::newRow("fitted, silent") << true << false << false << false;
        QTest::newRow("fitted, sound") << true << true << false << false;
        QTest::newRow("design, silent") << false << false << false << false;
        QTest::newRow("odds, shrewd") << false << true << true << true;
        QTest::newRow("odds alone") << false << true << true << false;
        QTest::newRow("shrewd alone") << true << true << false << true;
    }
    void keepsAChangeForTheNextStart() {
        QFETCH(bool, fit);
        QFETCH(bool, sound);
        QFETCH(bool, odds);
        QFETCH(bool, shrewd);
        {
            // The inner scope stands for one run of the program: the object is gone, and its
            // writes done, before the next one reads.
            Options options;
            options.setFitTableToWindow(fit);
            options.setSound(sound);
            options.setShowOdds(odds);
            options.setShrewdComputer(shrewd);
        }
        QVERIFY(QFile::exists(file()));
        const Options next;
        QCOMPARE(next.fitTableToWindow(), fit);
        QCOMPARE(next.sound(), sound);
        QCOMPARE(next.showOdds(), odds);
        QCOMPARE(next.shrewdComputer(), shrewd);
    }

    void keepsTheEveningsSetUp() {
        {
            const Options options;
            QCOMPARE(options.names(), (std::array<QString, 5>{}));
            QCOMPARE(options.playTo(), 25);
            QCOMPARE(options.computerPlays(), true);
        }
        // The empty names in second and fifth place must keep their places, and the markup, the
        // ampersand and the accents must come back character for character.
        const std::array<QString, 5> names{
            QStringLiteral("Ann"), {}, QStringLiteral("Cy <b>&amp;"), QStringLiteral("Dédé"), {}};
        {
            Options options;
            options.setNames(names);
            options.setPlayTo(40);
            options.setPlayTo(0);     // outside the box's bounds: not kept
            options.setPlayTo(1001);  // likewise
            options.setComputerPlays(false);
        }
        const Options next;
        QCOMPARE(next.names(), names);
        // 40 shows that the two later calls were ignored: had the setter pulled them to the
        // bounds, this would read 1 or 1000.
        QCOMPARE(next.playTo(), 40);
        QCOMPARE(next.computerPlays(), false);
    }

    // A row leaves out the settings it does not concern, so those columns hold the defaults: 25,
    // no name, the computer playing. A whole number out of range goes to the nearer bound; other
    // text for the limit gives 25.
    void refusesAnEveningItDoesNotUnderstand_data() {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<int>("playTo");
        // A plain literal streamed into a row is stored as a QString, so this column must be one
        // for QFETCH to find the type it asks for.
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("computer");
        const QByteArray name = "[Players]\nName1=Ann\n";
        // The control row: all three values differ from the defaults, so it passes only if the
        // file is really read.
        QTest::newRow("as written") << QByteArray("[Game]\nPlayTo=40\nComputerPlays=false\n") + name
                                    << 40 << "Ann" << false;
        // A limit beyond the bounds, as an earlier version could keep it,
        // is read as the nearer bound.
        QTest::newRow("a limit of 0") << QByteArray("[Game]\nPlayTo=0\n") << 1 << "" << true;
        QTest::newRow("a negative limit") << QByteArray("[Game]\nPlayTo=-40\n") << 1 << "" << true;
        QTest::newRow("a limit above 1000")
            << QByteArray("[Game]\nPlayTo=1001\n") << 1000 << "" << true;
        // Still fits in 32 bits, so it tests the bound and not an overflow.
        QTest::newRow("a limit typed on with the keys")
            << QByteArray("[Game]\nPlayTo=815241352\n") << 1000 << "" << true;
        // Too long for a 64-bit integer, where a plain conversion fails and gives 0. It must still
        // count as a large number and give 1000, not 1 or the default 25.
        QTest::newRow("a limit beyond 64 bits")
            << QByteArray("[Game]\nPlayTo=81524135213251245151254\n") << 1000 << "" << true;
        QTest::newRow("a negative limit beyond 64 bits")
            << QByteArray("[Game]\nPlayTo=-81524135213251245151254\n") << 1 << "" << true;
        QTest::newRow("a limit with a point")
            << QByteArray("[Game]\nPlayTo=25.5\n") << 25 << "" << true;
        QTest::newRow("a limit in words")
            << QByteArray("[Game]\nPlayTo=forty\n") << 25 << "" << true;
        // Qt's own number conversion would take the plus and give 40; here only a minus may stand
        // before the digits.
        QTest::newRow("a limit with a sign")
            << QByteArray("[Game]\nPlayTo=+40\n") << 25 << "" << true;
        // The word is not taken for false: the switch stays at its default, true.
        QTest::newRow("a switch in words")
            << QByteArray("[Game]\nComputerPlays=no\n") << 25 << "" << true;
        // QSettings splits an unquoted value at its commas into a list. The name is then refused
        // whole, rather than cut to "Ann".
        QTest::newRow("a list for a name")
            << QByteArray("[Players]\nName1=Ann, Bob\n") << 25 << "" << true;
        // Too long a name is shortened, not refused: the first 255 of the 300 characters remain.
        QTest::newRow("a name of 300 characters")
            << QByteArray("[Players]\nName1=") + QByteArray(300, 'x') + '\n'
            << 25 << QString(255, QLatin1Char('x')) << true;
    }
    void refusesAnEveningItDoesNotUnderstand() {
        QFETCH(QByteArray, contents);
        QFETCH(int, playTo);
        QFETCH(QString, name);
        QFETCH(bool, computer);
        QVERIFY(put(contents));
        const Options options;
        QCOMPARE(options.playTo(), playTo);
        QCOMPARE(options.names().at(0), name);
        QCOMPARE(options.computerPlays(), computer);
    }

    void keepsWhereThePhonesAreInvited() {
        {
            const Options options;
            QCOMPARE(options.phonesAddress(), QString());
            QCOMPARE(options.fixedPorts(), false);
            QCOMPARE(options.phonesPort(), Options::kPhonesPortDefault);
        }
        {
            Options options;
            options.setPhonesAddress(QStringLiteral("192.168.1.20"));
            options.setFixedPorts(true);
            options.setPhonesPort(8080);
            options.setPhonesPort(1023);   // below the ports a player may take: not kept
            options.setPhonesPort(65535);  // no port after it for the socket: not kept
        }
        const Options next;
        QCOMPARE(next.phonesAddress(), QStringLiteral("192.168.1.20"));
        QCOMPARE(next.fixedPorts(), true);
        // The last accepted port stands, so the two refused calls neither changed it nor put the
        // default back.
        QCOMPARE(next.phonesPort(), 8080);
    }

    // Unlike the game's limit, a port out of range is not moved to the nearest one allowed: 80,
    // 65535 and 99999 all give the default port.
    void refusesAnInvitationItDoesNotUnderstand_data() {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("port");
        QTest::addColumn<bool>("fixed");
        const int fallback = Options::kPhonesPortDefault;
        QTest::newRow("as written")
            << QByteArray("[Phones]\nAddress=10.0.0.7\nFixedPorts=true\nPort=40000\n") << "10.0.0.7"
            << 40000 << true;
        QTest::newRow("an IPv6 address")
            << QByteArray("[Phones]\nAddress=fd00::7\n") << "fd00::7" << fallback << false;
        // Only a numeric address is accepted; a host name leaves the address empty.
        QTest::newRow("a name for an address")
            << QByteArray("[Phones]\nAddress=example.org\n") << "" << fallback << false;
        QTest::newRow("a list of addresses")
            << QByteArray("[Phones]\nAddress=10.0.0.7, 10.0.0.8\n") << "" << fallback << false;
        QTest::newRow("a port of the system's")
            << QByteArray("[Phones]\nPort=80\n") << "" << fallback << false;
        QTest::newRow("the last port")
            << QByteArray("[Phones]\nPort=65535\n") << "" << fallback << false;
        QTest::newRow("a port past the last")
            << QByteArray("[Phones]\nPort=99999\n") << "" << fallback << false;
        QTest::newRow("a port with a sign")
            << QByteArray("[Phones]\nPort=+8080\n") << "" << fallback << false;
        QTest::newRow("a switch in words")
            << QByteArray("[Phones]\nFixedPorts=yes\n") << "" << fallback << false;
    }
    void refusesAnInvitationItDoesNotUnderstand() {
        QFETCH(QByteArray, contents);
        QFETCH(QString, address);
        QFETCH(int, port);
        QFETCH(bool, fixed);
        QVERIFY(put(contents));
        const Options options;
        QCOMPARE(options.phonesAddress(), address);
        QCOMPARE(options.phonesPort(), port);
        QCOMPARE(options.fixedPorts(), fixed);
    }

    void aDamagedFileMeansTheDefaults_data() {
        QTest::addColumn<QByteArray>("contents");
        // Each would turn the table fitted or the sound off if read loosely.
        QTest::newRow("empty") << QByteArray();
        // The length is given because the data begins with a zero byte, at which a QByteArray made
        // from the literal alone would end. It counts 4 odd bytes, 6 for the section, 1 line break
        // and 21 for the setting: 32.
        QTest::newRow("binary") << QByteArray("\0\xff\xfe\x01[View]\nFitTableToWindow=true", 32);
        // QVariant turns any text but an empty one, "0" and "false" into true, so a loose reading
        // would fit the table and silence the sound.
        QTest::newRow("not a word the program writes")
            << QByteArray("[View]\nFitTableToWindow=banana\n[Sound]\nEnabled=0\n");
        QTest::newRow("numbers") << QByteArray(
            "[View]\nFitTableToWindow=1\nShowOdds=1\n[Sound]\nEnabled=0\n[Computer]\nShrewd=1\n");
        QTest::newRow("lists") << QByteArray(
            "[View]\nFitTableToWindow=true, true\n[Sound]\nEnabled=false, false\n");
        // The cut leaves a different, shorter key with no value, so the real setting counts as
        // missing.
        QTest::newRow("cut short") << QByteArray("[View]\nFitTableToWin");
        QTest::newRow("a broken section") << QByteArray("[View\nFitTableToWindow=banana\n");
        QTest::newRow("other words") << QByteArray("<?xml version=\"1.0\"?><sound>off</sound>");
    }
    void aDamagedFileMeansTheDefaults() {
        QFETCH(QByteArray, contents);
        QVERIFY(put(contents));
        {
            // The same object reads the damage and then takes the changes, as in a run that starts
            // on a bad file.
            Options options;
            QCOMPARE(options.fitTableToWindow(), false);
            QCOMPARE(options.sound(), true);
            QCOMPARE(options.showOdds(), false);
            QCOMPARE(options.shrewdComputer(), false);
            // The player can still change them, and the change is kept.
            options.setFitTableToWindow(true);
            options.setSound(false);
            QCOMPARE(options.fitTableToWindow(), true);
            QCOMPARE(options.sound(), false);
        }
        // A fresh object shows that the changes reached the disk and were not merely remembered by
        // the first.
        const Options next;
        QCOMPARE(next.fitTableToWindow(), true);
        QCOMPARE(next.sound(), false);
    }

    // A value set to what is kept already leaves the file as it is (every
    // write locks it and flushes it to the disk, and the window hands its
    // settings back at every start); a new value rewrites it.
    void writesOnlyWhatChanged() {
        QVERIFY(QDir().mkpath(configHome_.filePath(QStringLiteral("tovlets"))));
        // The comment line is the telltale: QSettings drops comments when it rewrites a file, so
        // its survival means nothing was written.
        const QByteArray byHand(
            "; kept by hand\n[Game]\nComputerPlays=false\nPlayTo=40\n[Sound]\nEnabled=true\n");
        // Gives nothing if the file cannot be opened, which fails the comparison with byHand
        // below.
        auto contents = [this] {
            QFile kept(file());
            return kept.open(QIODevice::ReadOnly) ? kept.readAll() : QByteArray();
        };
        {
            QFile written(file());
            QVERIFY(written.open(QIODevice::WriteOnly));
            QCOMPARE(written.write(byHand), byHand.size());
        }
        {
            // The three values equal those in the file, so none of these calls may cause a write.
            Options options;
            options.setComputerPlays(false);
            options.setPlayTo(40);
            options.setSound(true);
        }
        // Compared after the scope has closed, since QSettings may hold a write back until its
        // object is destroyed.
        QCOMPARE(contents(), byHand);
        {
            Options options;
            options.setPlayTo(41);
        }
        // Rewritten whole, without the hand's comment.
        QVERIFY(!contents().contains("kept by hand"));
        // Also shows that the comment went because of a proper rewrite, not because the file was
        // lost.
        QCOMPARE(Options().playTo(), 41);
    }
};

// Options needs no window, so a QCoreApplication is enough and the test runs without a display.
QTEST_GUILESS_MAIN(OptionsTest)
#include "options_test.moc"
