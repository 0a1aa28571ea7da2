// SPDX-License-Identifier: GPL-3.0-or-later
// The beep: six at every deal and one at the end of the game, in their
// places among the game's steps, made through the one seam the window has;
// and the desktop's event sound behind it, which plays on a device that
// takes sound and fails quietly, once, where there is none.
#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <QTemporaryFile>
#include <cstdio>
#include <string>

#include "desktop/sound.h"
#include "kept/options.h"
#include "uitest.h"

using namespace tovlets;
using namespace tovlets::uitest;

namespace {

// Counts the beeps and notes the table at each, in place of the sound.
class BeepLog {
public:
    struct Beep {
        int disksShown;
        QString status;
    };

    explicit BeepLog(Fixture& fx) : fx_(fx), previous_(ui::setBeepHook([this] { record(); })) {}
    ~BeepLog() { ui::setBeepHook(std::move(previous_)); }
    BeepLog(const BeepLog&) = delete;
    BeepLog& operator=(const BeepLog&) = delete;

    std::vector<Beep> beeps;

private:
    void record() {
        int shown = 0;
        for (int p = 1; p <= 5; ++p) shown += fx_.disk(p)->isVisible() ? 1 : 0;
        beeps.push_back({shown, fx_.status()->text()});
    }

    Fixture& fx_;
    ui::BeepHook previous_;
};

// The sound library's settings for one case: which driver, and for ALSA a
// configuration of the test's own, so that no real card is ever used.
class SoundSetting {
public:
    SoundSetting(const QByteArray& driver, const QByteArray& alsaConfig) {
        QVERIFY(dir_.isValid());
        const QString path = dir_.filePath(QStringLiteral("asound.conf"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(alsaConfig);
        file.close();
        qputenv("CANBERRA_DRIVER", driver);
        qputenv("ALSA_CONFIG_PATH", QFile::encodeName(path));
        ui::closeEventSound();  // the next sound opens the library with these
    }
    ~SoundSetting() {
        ui::closeEventSound();
        qunsetenv("CANBERRA_DRIVER");
        qunsetenv("ALSA_CONFIG_PATH");
    }
    SoundSetting(const SoundSetting&) = delete;
    SoundSetting& operator=(const SoundSetting&) = delete;

private:
    QTemporaryDir dir_;
};

// What the process writes to its standard error while it lives, the sound
// library's own writes included (they bypass Qt's message handler).
class StandardErrorCapture {
public:
    StandardErrorCapture() {
        QVERIFY(file_.open());
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        QVERIFY(saved_ >= 0);
        QVERIFY(::dup2(file_.handle(), STDERR_FILENO) >= 0);
    }
    ~StandardErrorCapture() { restore(); }
    StandardErrorCapture(const StandardErrorCapture&) = delete;
    StandardErrorCapture& operator=(const StandardErrorCapture&) = delete;

    QByteArray written() {
        restore();
        file_.seek(0);
        return file_.readAll();
    }

private:
    void restore() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
        saved_ = -1;
    }

    QTemporaryFile file_;
    int saved_ = -1;
};

// The sound drivers loaded now: the libraries in the sound library's own
// folder, "libcanberra-<version>/".
QStringList loadedSoundDrivers() {
    QStringList drivers;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* found) {
            const QString path = QFile::decodeName(info->dlpi_name);
            if (path.section(QLatin1Char('/'), -2, -2).startsWith(QLatin1String("libcanberra-")))
                static_cast<QStringList*>(found)->append(path);
            return 0;
        },
        &drivers);
    return drivers;
}

}  // namespace

class SoundTest : public QObject {
    Q_OBJECT
private slots:
    void sixBeepsAtEveryDeal();
    void oneBeepAtTheEndOfTheGame();
    void aRefusedCharacterBeeps();
    void soundSwitchSilencesTheBeep();
    void eventSound_data();
    void eventSound();
    void noFurtherTryAfterAFailure();
    void closedWhilePlayingAndOpenedAgain();
    void nothingOnTheConsole_data();
    void nothingOnTheConsole();
};

void SoundTest::sixBeepsAtEveryDeal() {
    // One before each disk appears and one when all five lie there, all
    // while the status line says the hand is being dealt; the same at the
    // next deal.
    Fixture fx;
    BeepLog log(fx);
    QVERIFY(fx.startHumanGame());
    for (int deal = 0; deal < 2; ++deal) {
        QCOMPARE(log.beeps.size(), std::size_t{6});
        for (std::size_t k = 0; k < 6; ++k) {
            QCOMPARE(log.beeps.at(k).disksShown, static_cast<int>(k));
            QCOMPARE(log.beeps.at(k).status, QStringLiteral("Dealing..."));
        }
        log.beeps.clear();
        fx.key(Qt::Key_P, Qt::AltModifier);  // Play again: a new game, a new deal
        QTRY_VERIFY(fx.game().currentSeat == 1 && !fx.game().stepRunning());
    }
}

void SoundTest::oneBeepAtTheEndOfTheGame() {
    // Playing to 1, the first hand that scores ends the game: after its
    // message, one beep, then the game-over message.
    Fixture fx;
    BeepLog log(fx);
    std::vector<std::pair<QString, std::size_t>> boxes;  // text, beeps before it
    fx.answer.onOpen = [&](QWidget* w) {
        boxes.emplace_back(Answerer::describe(w).text, log.beeps.size());
    };
    fx.typePlayTo(QStringLiteral("1"));
    QVERIFY(fx.startHumanGame());
    for (int flips = 0; !fx.answer.sawText(kGameOver); ++flips) {
        QVERIFY2(flips < 200, "the game should have ended long ago");
        QTRY_VERIFY(fx.answer.sawText(kGameOver) ||
                    (fx.game().currentSeat == 1 && !fx.game().stepRunning()));
        if (fx.answer.sawText(kGameOver)) break;
        const auto p = fx.eligible();
        QVERIFY(p.has_value());
        fx.list(0)->setFocus();  // the digit flips and goes nowhere else
        fx.flip(*p, Fixture::Route::Key);
    }
    QVERIFY(boxes.size() >= 3);  // players dialog, the last hand, game over
    const auto& last = boxes.back();
    const auto& hand = boxes.at(boxes.size() - 2);
    QCOMPARE(last.first, kGameOver);
    QVERIFY(withoutIsolates(hand.first).startsWith(QStringLiteral("Ann your hand is over.")));
    QCOMPARE(last.second, hand.second + 1);
    // Every deal beeped six times and nothing else beeped.
    QCOMPARE((log.beeps.size() - 1) % 6, std::size_t{0});
    QCOMPARE(log.beeps.size(), last.second);
}

void SoundTest::aRefusedCharacterBeeps() {
    Fixture fx;
    BeepLog log(fx);
    fx.typePlayTo(QStringLiteral("3x"));
    QCOMPARE(fx.playToBox()->text(), QStringLiteral("3"));
    QCOMPARE(log.beeps.size(), std::size_t{1});
}

void SoundTest::soundSwitchSilencesTheBeep() {
    // Off, nothing reaches the sound: not the deal's six beeps, not the
    // refused character's. The deal runs its steps all the same, and on
    // again the beeps are back in their places.
    Fixture fx;
    BeepLog log(fx);
    QAction* sound = fx.action(QStringLiteral("soundAction"));
    QVERIFY(sound->isChecked());
    sound->trigger();
    QVERIFY(!sound->isChecked());
    QVERIFY(!fx.session().options().sound());

    std::vector<QString> statuses;
    EveryLoopTurn watch([&] {
        if (statuses.empty() || statuses.back() != fx.status()->text())
            statuses.push_back(fx.status()->text());
    });
    watch.start();
    QVERIFY(fx.startHumanGame());
    watch.stop();
    QVERIFY(std::find(statuses.begin(), statuses.end(), QStringLiteral("Dealing...")) !=
            statuses.end());
    QCOMPARE(withoutIsolates(fx.status()->text()), QStringLiteral("It's Ann's turn..."));
    for (int p = 1; p <= 5; ++p) QVERIFY(fx.disk(p)->isVisible());
    fx.typePlayTo(QStringLiteral("x"));
    QCOMPARE(fx.playToBox()->text(), QString());
    QCOMPARE(log.beeps.size(), std::size_t{0});

    sound->trigger();
    QVERIFY(sound->isChecked());
    // An empty box is no limit to play to: a whole number first.
    fx.typePlayTo(QStringLiteral("25"));
    fx.key(Qt::Key_P, Qt::AltModifier);
    QTRY_VERIFY(fx.game().currentSeat == 1 && !fx.game().stepRunning());
    QCOMPARE(log.beeps.size(), std::size_t{6});
    QVERIFY(QFile::remove(ui::Options().fileName()));
}

void SoundTest::eventSound_data() {
    QTest::addColumn<QByteArray>("driver");
    QTest::addColumn<QByteArray>("alsaConfig");
    QTest::addColumn<bool>("plays");
    // A device that takes every sound and plays nothing out loud.
    QTest::newRow("a device") << QByteArray("alsa") << QByteArray("pcm.!default { type null }\n")
                              << true;
    QTest::newRow("no device") << QByteArray("alsa") << QByteArray() << false;
    QTest::newRow("no driver") << QByteArray("tovlets-no-such-driver") << QByteArray() << false;
}

void SoundTest::eventSound() {
    // Six beeps of a deal in a row, as the game makes them: each starts and
    // returns, or the first fails and the rest are not tried. Either way the
    // beep itself returns and the game goes on.
    QFETCH(QByteArray, driver);
    QFETCH(QByteArray, alsaConfig);
    QFETCH(bool, plays);
    SoundSetting setting(driver, alsaConfig);
    QCOMPARE(ui::eventSoundState(), ui::EventSound::Untried);
    for (int k = 0; k < 6; ++k) QCOMPARE(ui::playEventSound(), plays);
    QCOMPARE(ui::eventSoundState(), plays ? ui::EventSound::Ready : ui::EventSound::Unavailable);
    // The window's beep: with no one listening on this platform it is the
    // toolkit's, which returns whatever the sound library could do.
    for (int k = 0; k < 6; ++k) ui::defaultBeep();
    QCOMPARE(ui::eventSoundState(), plays ? ui::EventSound::Ready : ui::EventSound::Unavailable);
    // Closed, it opens again on the next sound.
    ui::closeEventSound();
    QCOMPARE(ui::eventSoundState(), ui::EventSound::Untried);
    QCOMPARE(ui::playEventSound(), plays);
}

void SoundTest::noFurtherTryAfterAFailure() {
    // Once the first sound has failed, a device that turns up later is not
    // tried during this run: the library is not asked again at every beep.
    SoundSetting setting("alsa", QByteArray());
    QVERIFY(!ui::playEventSound());
    QFile config(QFile::decodeName(qgetenv("ALSA_CONFIG_PATH")));
    QVERIFY(config.open(QIODevice::WriteOnly | QIODevice::Truncate));
    config.write("pcm.!default { type null }\n");
    config.close();
    QVERIFY(!ui::playEventSound());
    QCOMPARE(ui::eventSoundState(), ui::EventSound::Unavailable);
    // A new start finds it.
    ui::closeEventSound();
    QVERIFY(ui::playEventSound());
}

void SoundTest::closedWhilePlayingAndOpenedAgain() {
    // The driver plays each sound on a thread of its own, which closing the
    // library does not wait out to its very end: the driver that played
    // stays loaded, so that thread never runs in code taken away under it,
    // however quickly the sound is closed and opened again (as at quit, or
    // a test's next case).
    SoundSetting setting("alsa", QByteArray("pcm.!default { type null }\n"));
    QVERIFY(ui::playEventSound());
    const QStringList drivers = loadedSoundDrivers();
    QVERIFY(!drivers.isEmpty());
    for (int round = 0; round < 200; ++round) {
        ui::closeEventSound();
        QCOMPARE(loadedSoundDrivers(), drivers);
        QVERIFY(ui::playEventSound());
        QVERIFY(ui::playEventSound());
    }
}

void SoundTest::nothingOnTheConsole_data() {
    QTest::addColumn<QByteArray>("driver");
    QTest::addColumn<QByteArray>("alsaConfig");
    QTest::newRow("a device") << QByteArray("alsa") << QByteArray("pcm.!default { type null }\n");
    QTest::newRow("no device") << QByteArray("alsa") << QByteArray();
    // The default device looked up by its card's driver, as ALSA's own
    // configuration does, on a card that is not there: a machine without a
    // sound card.
    QTest::newRow("no card") << QByteArray("alsa")
                             << QByteArray(
                                    "pcm.!default {\n"
                                    "  @func refer\n"
                                    "  name { @func concat strings [\n"
                                    "    \"cards.\" { @func card_driver card 7 } "
                                    "\".pcm.default\" ] }\n"
                                    "}\n");
    QTest::newRow("no driver") << QByteArray("tovlets-no-such-driver") << QByteArray();
}

void SoundTest::nothingOnTheConsole() {
    // The beeps of a deal and the end of the run: whatever the machine has
    // for sound, nothing is written to the console.
    QFETCH(QByteArray, driver);
    QFETCH(QByteArray, alsaConfig);
    SoundSetting setting(driver, alsaConfig);
    StandardErrorCapture console;
    for (int k = 0; k < 6; ++k) (void)ui::playEventSound();
    ui::closeEventSound();
    (void)ui::playEventSound();
    ui::closeEventSound();
    const QByteArray written = console.written();
    QVERIFY2(written.isEmpty(), written.constData());
}

QTEST_MAIN(SoundTest)
#include "sound_test.moc"
