// SPDX-License-Identifier: GPL-3.0-or-later
// The tally's recorder: the ends of hands and games under the seats' names,
// and what the tally has to tell handed on in one text once the table is at
// rest, never while it is not, and without looking again and again.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "game/table.h"
#include "kept/beertally.h"
#include "kept/tallyrecorder.h"
#include "tallyrows.h"
#include "words/names.h"

using namespace tovlets;

namespace {

// The seats under the names their headers show, as the program names them.
std::function<QString(int)> headerNames(const Table& table) {
    return [&table](int seat) { return ui::seatName(table, seat); };
}

}  // namespace

class TallyRecorderTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir data_;

private slots:
    void initTestCase() {
        QVERIFY(data_.isValid());
        qputenv("XDG_DATA_HOME", QFile::encodeName(data_.path()));
    }

    void recordsUnderTheSeatsNames() {
        Table table;
        table.setSeatName(1, "Ann");
        table.addScore(1, 6);
        table.addScore(0, 2);
        ui::TallyRecorder recorder(table, headerNames(table), [] { return true; });
        recorder.handEnded(1, 6);
        recorder.handEnded(0, 2);
        recorder.gameEnded(1);
        QCOMPARE(tallytest::describe(recorder.tally().rows()),
                 QStringList({"Ann 1/1 1/6", "(computer) 1/0 1/2"}));
    }

    void writtenFromTheMainLoopOrAtOnceBeforeABox() {
        Table table;
        table.setSeatName(1, "Ann");
        ui::TallyRecorder recorder(table, headerNames(table), [] { return true; });
        const QString file = recorder.tally().filePath();
        QFile::remove(file);
        // The end of a hand is recorded inside the rules' step, and shown at
        // once; the file is written once the step has returned to the loop.
        table.addScore(1, 6);
        recorder.handEnded(1, 6);
        QVERIFY2(!QFile::exists(file), "nothing is written inside the step");
        QCOMPARE(tallytest::describe(recorder.tally().rows()), QStringList({"Ann 0/0 1/6"}));
        QVERIFY(recorder.tally().isKept());
        QTRY_VERIFY(QFile::exists(file));
        // A box the rules wait on writes what waits first.
        table.addScore(1, 2);
        recorder.handEnded(1, 2);
        recorder.gameEnded(1);
        recorder.flush();
        ui::BeerTally read(QFileInfo(file).path());
        read.reload();
        QCOMPARE(tallytest::describe(read.rows()), QStringList({"Ann 1/1 2/8"}));
        // A reset from the tally's window is written from the loop alike.
        recorder.tally().reset();
        QTRY_VERIFY([&] {
            read.reload();
            return read.rows().isEmpty();
        }());
    }

    void toldOnceAtRest() {
        // A file where the tally's folder should be: the first hand finds
        // it cannot be saved.
        QDir(data_.path()).removeRecursively();
        QVERIFY(QDir().mkpath(data_.path()));
        QFile blocker(data_.filePath(QStringLiteral("tovlets")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();

        Table table;
        bool atRest = false;
        int asked = 0;
        ui::TallyRecorder recorder(table, headerNames(table), [&] {
            ++asked;
            return atRest;
        });
        QSignalSpy told(&recorder, &ui::TallyRecorder::tell);
        recorder.handEnded(1, 4);
        QCOMPARE(told.count(), 0);  // never from inside the hand
        QCoreApplication::processEvents();
        QCOMPARE(told.count(), 0);  // not at rest
        const int before = asked;
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
        QCOMPARE(asked, before);  // nothing looks again on its own

        // The rules return, at rest now: told, in one text.
        atRest = true;
        recorder.rulesReturned();
        QCOMPARE(told.count(), 0);
        QCoreApplication::processEvents();
        QCOMPARE(told.count(), 1);
        QVERIFY(told.at(0).at(0).toString().contains(QStringLiteral("cannot be saved")));

        // The tally tells each problem once; nothing more comes.
        recorder.handEnded(1, 3);
        recorder.rulesReturned();
        QCoreApplication::processEvents();
        QCOMPARE(told.count(), 1);
    }
};

QTEST_MAIN(TallyRecorderTest)
#include "tallyrecorder_test.moc"
