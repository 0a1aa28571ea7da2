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

class OptionsTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir configHome_;
    QString file() const { return configHome_.filePath(QStringLiteral("tovlets/tovlets.conf")); }

private slots:
    void initTestCase() {
        // Before the first QSettings, which settles the folders once.
        qputenv("XDG_CONFIG_HOME", configHome_.path().toUtf8());
        QCoreApplication::setOrganizationName(QStringLiteral("Someone Else"));
        QCoreApplication::setApplicationName(QStringLiteral("Tovlets for Windows"));
    }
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

    void aDamagedFileMeansTheDefaults_data() {
        QTest::addColumn<QByteArray>("contents");
        // Each would turn the table fitted or the sound off if read loosely.
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("binary") << QByteArray("\0\xff\xfe\x01[View]\nFitTableToWindow=true", 32);
        QTest::newRow("not a word the program writes")
            << QByteArray("[View]\nFitTableToWindow=banana\n[Sound]\nEnabled=0\n");
        QTest::newRow("numbers") << QByteArray(
            "[View]\nFitTableToWindow=1\nShowOdds=1\n[Sound]\nEnabled=0\n[Computer]\nShrewd=1\n");
        QTest::newRow("lists") << QByteArray(
            "[View]\nFitTableToWindow=true, true\n[Sound]\nEnabled=false, false\n");
        QTest::newRow("cut short") << QByteArray("[View]\nFitTableToWin");
        QTest::newRow("a broken section") << QByteArray("[View\nFitTableToWindow=banana\n");
        QTest::newRow("other words") << QByteArray("<?xml version=\"1.0\"?><sound>off</sound>");
    }
    void aDamagedFileMeansTheDefaults() {
        QFETCH(QByteArray, contents);
        QVERIFY(QDir().mkpath(configHome_.filePath(QStringLiteral("tovlets"))));
        {
            QFile damaged(file());
            QVERIFY(damaged.open(QIODevice::WriteOnly));
            QCOMPARE(damaged.write(contents), contents.size());
        }
        {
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
        const Options next;
        QCOMPARE(next.fitTableToWindow(), true);
        QCOMPARE(next.sound(), false);
    }
};

QTEST_GUILESS_MAIN(OptionsTest)
#include "options_test.moc"
