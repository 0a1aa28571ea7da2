// SPDX-License-Identifier: GPL-3.0-or-later
// The program in the players' language: which of the desktop's languages it
// takes, the window in German with Qt's own buttons, unique letters in every
// menu of every language, and every caption inside its box in every
// language. Run at the scales 1 and 2.
#include <QDialogButtonBox>
#include <QFile>
#include <QFontMetrics>
#include <QProcess>
#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <set>

#include "desktop/language.h"
#include "game/odds.h"
#include "kept/options.h"
#include "table/layout.h"
#include "uitest.h"
#include "windows/aboutbox.h"
#include "windows/playersdialog.h"
#include "windows/resumebox.h"
#include "words/tabletexts.h"

using namespace tovlets;
using namespace tovlets::uitest;

namespace {

// English and the three translations.
const QStringList kLanguages{QString(), QStringLiteral("de"), QStringLiteral("fr"),
                             QStringLiteral("es")};

// English is the empty string in kLanguages, which would leave its rows starting with a bare slash
// or nothing, so it is called "en" there. The name serves for tags only; the language column still
// carries the empty string.
QString rowName(const QString& language) {
    return language.isEmpty() ? QStringLiteral("en") : language;
}

// Speaks language (empty: English) for as long as it lives.
class Speaking {
public:
    // A constructor cannot hand back whether the translation was loaded, so the answer stays in ok
    // and each test checks it right after. Declare a Speaking before the windows that depend on
    // it: locals go in reverse order, so the windows are gone before the language is.
    explicit Speaking(const QString& language) {
        ok = ui::useLanguage(language, ui::translationsFolder());
    }
    // Goes back to English, not to whatever was spoken before. Two of these with overlapping lives
    // therefore disturb each other: the end of the first silences the second.
    ~Speaking() { ui::useLanguage(QString(), QString()); }
    // A copy's destructor would switch to English while the original still counts on its language.
    Speaking(const Speaking&) = delete;
    Speaking& operator=(const Speaking&) = delete;
    bool ok = false;
};

// The letter '&' marks, upper case; empty when there is none.
QString mnemonic(const QString& text) {
    // For "&Datei" the sequence is Alt+D; key() drops the Alt, and what comes back is "D". Working
    // through QKeySequence makes the test read the letter as Qt itself does.
    const QKeySequence key = QKeySequence::mnemonic(text);
    return key.isEmpty() ? QString() : QKeySequence(key[0].key()).toString();
}

// The advance of the text exactly as given, on one line. An '&' would be measured like any other
// character, so callers take it out first when the widget does not draw it.
int width(const QFont& font, const QString& text) {
    return QFontMetrics(font).horizontalAdvance(text);
}

// The glyph, the style's gap and the caption inside the part of the button
// the style leaves for its contents.
bool fitsButton(QPushButton* button) {
    // The style needs an option that describes the button to work out its inner rectangle.
    // QPushButton's own way of filling one is protected, so the fields that matter here are set by
    // hand.
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    const QRect contents =
        button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    QString plain = button->text();
    plain.remove(QLatin1Char('&'));
    // With a 16 pixel icon size and a caption 40 pixels wide the need is 16 + 4 + 40 = 60, which
    // fits contents 60 wide but not 59. The icon's size is counted whether or not the button shows
    // an icon.
    const int need = button->iconSize().width() + 4 + width(button->font(), plain);
    if (need <= contents.width()) return true;
    // The caller learns only yes or no and prints the caption, so the pixels are told here.
    qWarning("%s needs %d pixels, has %d", qPrintable(plain), need, contents.width());
    return false;
}

// What a copy of this program started with "--numbers" writes: the language
// the desktop's settings chose ("en" for none), then the odds, the tally's
// average and a date as the window writes them, a line each.
QString writtenNumbers() {
    // The language has to be chosen first, because languageLocale() below is asked for the locale
    // that goes with it.
    const QString language = ui::useDesktopLanguage();
    // Values that show the decimal mark and the percent sign: 12/5 is written 2.4 or 2,4, and 2/5
    // is written 40% or 40 % with a no-break space. The 4.125 below, at one decimal, gives 4.1 or
    // 4,1.
    const DiskOdds odds{2, Fraction(12, 5), Fraction(2, 5)};
    const QLocale locale = ui::languageLocale();
    // numbersInTheWindowsLanguage() reads these lines by position: 0 the language, 1 to 3 the
    // numbers, 4 the date. A line added or moved here must be matched there.
    const QStringList lines{
        language.isEmpty() ? QStringLiteral("en") : language,
        ui::oddsPenaltyText(odds, locale),
        ui::oddsCleanText(odds, locale),
        locale.toString(4.125, 'f', 1),
        ui::ResumeBox::leftOn(QDateTime(QDate(2027, 1, 2), QTime(21, 5), Qt::UTC)),
    };
    // Nothing follows the last line, so splitting at the line breaks gives exactly five pieces,
    // without an empty sixth.
    return lines.join(QLatin1Char('\n'));
}

// The program's windows in one language, kept while the rows of that
// language run.
struct LanguageWindows {
    // Declared ahead of the fixture so that the fixture, destroyed in reverse order, goes first.
    std::unique_ptr<Speaking> speaking;
    std::unique_ptr<Fixture> fixture;
};
LanguageWindows& windows() {
    // A local static lives until after main() has returned, when the QApplication is already gone.
    // Widgets must not last that long, which is why cleanupTestCase() empties it.
    static LanguageWindows kept;
    return kept;
}
void closeWindows() {
    // The windows go while their language is still spoken; the other way round, the return to
    // English would happen under living windows.
    windows().fixture.reset();
    windows().speaking.reset();
}
// Gives the kept windows if they already speak language, otherwise builds them anew. Building them
// once a language instead of once a row is what keeps the many caption rows quick, so rows of one
// language should stand together.
LanguageWindows& windowsIn(const QString& language) {
    static QString current;
    // The null check is needed besides the comparison: current starts out empty, which equals
    // English, and it keeps its value when closeWindows() has been called from elsewhere.
    if (windows().fixture == nullptr || current != language) {
        // The old Speaking must be gone before the new one is made. Assigned straight over it, the
        // new one would set, say, French, and then the old one's destructor would put English
        // back.
        closeWindows();
        windows().speaking = std::make_unique<Speaking>(language);
        windows().fixture = std::make_unique<Fixture>();
        current = language;
    }
    return windows();
}

}  // namespace

// Qt Test runs the slots in the order they are declared here, and calls a slot ending in _data
// first to get the rows of its namesake. The letters and the captions tests share the windows kept
// by windowsIn(); rowsShareOneFontAndLineUp(), between them, closes those and builds its own.
class LanguageTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void desktopLanguageChosen_data();
    void desktopLanguageChosen();
    void numbersInTheWindowsLanguage_data();
    void numbersInTheWindowsLanguage();
    void rulesInTheLanguage();
    void germanWindow();
    void germanEndOfHand();
    void lettersUniqueInEveryMenu_data();
    void lettersUniqueInEveryMenu();
    void rowsShareOneFontAndLineUp_data();
    void rowsShareOneFontAndLineUp();
    void captionsFitTheirBoxes_data();
    void captionsFitTheirBoxes();
    void cleanupTestCase();
};

void LanguageTest::initTestCase() {
    // The scale this run was started with; the screen must have taken it.
    const QByteArray factor = qgetenv("QT_SCALE_FACTOR");
    Fixture fx;
    // No factor in the environment counts as 1. A failure in initTestCase() makes Qt Test skip the
    // tests, so no pixels are measured at a scale other than the one asked for.
    QCOMPARE(fx.mainWindow().devicePixelRatioF(), factor.isEmpty() ? 1.0 : factor.toDouble());
}

// The desktop column is a list of locale names, most wanted first, with dashes as Qt's
// uiLanguages() gives them. The chosen column is the code in the translation's file name, or empty
// for English.
void LanguageTest::desktopLanguageChosen_data() {
    QTest::addColumn<QStringList>("desktop");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("German") << QStringList{"de-DE", "de-Latn-DE", "de"} << "de";
    QTest::newRow("LANGUAGE's list, the first that has one")
        << QStringList{"it", "it-Latn-IT", "fr-CA", "fr-Latn-CA", "fr"} << "fr";
    // The dash of the locale name becomes the underscore of the file name: "pt-BR" has to find
    // tovlets_pt_BR.qm.
    QTest::newRow("a region's own before its language")
        << QStringList{"pt-BR", "pt-Latn-BR", "pt"} << "pt_BR";
    QTest::newRow("a region without its own") << QStringList{"es-MX", "es"} << "es";
    // English has no translation file, yet it must end the search: the "de" after it has a file
    // and would win if English were merely passed over as missing.
    QTest::newRow("English comes first") << QStringList{"en-US", "en", "de"} << "";
    // "it" has no file and is passed over; "en-GB" then counts as English and stops the search
    // before "de".
    QTest::newRow("English after a language without one") << QStringList{"it", "en-GB", "de"} << "";
    QTest::newRow("C") << QStringList{"C"} << "";
    QTest::newRow("none of ours") << QStringList{"it", "ja"} << "";
    QTest::newRow("nothing at all") << QStringList{} << "";
}

void LanguageTest::desktopLanguageChosen() {
    QFETCH(QStringList, desktop);
    QFETCH(QString, chosen);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // The files are created empty, since the choice is expected to rest on which names exist in
    // the folder. pt_BR is among them for the row about a region's own translation, though
    // kLanguages has no such language.
    for (const char* code : {"de", "fr", "es", "pt_BR"}) {
        QFile file(folder.filePath(QStringLiteral("tovlets_%1.qm").arg(QLatin1String(code))));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QCOMPARE(ui::chooseLanguage(desktop, folder.path()), chosen);
}

void LanguageTest::numbersInTheWindowsLanguage_data() {
    // The desktop's settings, and what the window writes under them: numbers
    // and dates follow the language of the words, not the locale's numbers.
    QTest::addColumn<QStringList>("settings");
    // What the copy must report on its first line: a code, or "en" where no translation is chosen.
    QTest::addColumn<QString>("language");
    // The copy's second to fourth lines joined by '|': the penalty, the chance and the average.
    QTest::addColumn<QString>("numbers");
    // The locale whose long date and short time the copy's last line must match.
    QTest::addColumn<QString>("locale");
    QTest::newRow("LANGUAGE=de under C") << QStringList{"LANGUAGE=de", "LC_ALL=C"} << "de"
                                         << QStringLiteral("2,4|40\u00a0%|4,1") << "de_DE";
    QTest::newRow("LANGUAGE=de alone")
        << QStringList{"LANGUAGE=de"} << "de" << QStringLiteral("2,4|40\u00a0%|4,1") << "de_DE";
    QTest::newRow("LANGUAGE=de under C.UTF-8") << QStringList{"LANGUAGE=de", "LANG=C.UTF-8"} << "de"
                                               << QStringLiteral("2,4|40\u00a0%|4,1") << "de_DE";
    // Even a LC_NUMERIC set outright does not bring back the decimal point while the words are
    // German.
    QTest::newRow("LANGUAGE=de, English numbers asked for")
        << QStringList{"LANGUAGE=de", "LANG=en_US.UTF-8", "LC_NUMERIC=en_US.UTF-8"} << "de"
        << QStringLiteral("2,4|40\u00a0%|4,1") << "de_DE";
    QTest::newRow("German desktop") << QStringList{"LANG=de_DE.UTF-8"} << "de"
                                    << QStringLiteral("2,4|40\u00a0%|4,1") << "de_DE";
    // The reverse case: English words on a German desktop take the numbers of en_US, not the
    // desktop's commas.
    QTest::newRow("German desktop, English words")
        << QStringList{"LANG=de_DE.UTF-8", "LANGUAGE=en"} << "en"
        << "2.4|40%|4.1"
        << "en_US";
    // The words come from the same translation as in Germany, but the numbers keep the Swiss
    // decimal point: 2.4, not 2,4.
    QTest::newRow("Swiss German: the country's way")
        << QStringList{"LANG=de_CH.UTF-8"} << "de" << QStringLiteral("2.4|40\u00a0%|4.1")
        << "de_CH";
    QTest::newRow("French first of LANGUAGE's list under C")
        << QStringList{"LANGUAGE=fr:de", "LC_ALL=C"} << "fr" << QStringLiteral("2,4|40\u00a0%|4,1")
        << "fr_FR";
    QTest::newRow("C") << QStringList{"LC_ALL=C"} << "en"
                       << "2.4|40%|4.1"
                       << "en_US";
}

void LanguageTest::numbersInTheWindowsLanguage() {
    QFETCH(QStringList, settings);
    QFETCH(QString, language);
    QFETCH(QString, numbers);
    QFETCH(QString, locale);
    // The system locale is read once a run: a copy of this program of its
    // own for each desktop.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Whatever the tests were started under must not leak into a row: an inherited LC_ALL or
    // LANGUAGE would outrank the LANG that a row sets. The rest of the environment stays, so the
    // copy still finds its libraries and its time zone.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LC_NUMERIC", "LC_TIME", "LANG"})
        environment.remove(QLatin1String(name));
    // Split at the first '=': "LANGUAGE=fr:de" sets LANGUAGE to "fr:de".
    for (const QString& setting : settings)
        environment.insert(setting.section(QLatin1Char('='), 0, 0),
                           setting.section(QLatin1Char('='), 1));
    QProcess copy;
    copy.setProcessEnvironment(environment);
    // Warnings go to this program's own error output, where they can be read, and stay out of the
    // five lines taken from standard output.
    copy.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    copy.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--numbers")});
    // False as well when the copy could not be started, so this covers both a failed start and a
    // copy that hangs for 30 seconds.
    QVERIFY(copy.waitForFinished(30000));
    // The copy ends with 3 when it could not write its whole text.
    QCOMPARE(copy.exitCode(), 0);
    const QStringList lines = QString::fromUtf8(copy.readAllStandardOutput()).split(u'\n');
    // Checked before any line is read, because at() must not be given an index past the end.
    QCOMPARE(lines.size(), 5);
    QCOMPARE(lines.at(0), language);
    QCOMPARE(lines.mid(1, 3).join(u'|'), numbers);
    // The date in the same language and the same country's way.
    const QDateTime left(QDate(2027, 1, 2), QTime(21, 5), Qt::UTC);
    const QLocale named(locale);
    // Both sides turn the same UTC moment into local time, and the copy inherits the time zone, so
    // the comparison holds wherever the tests run.
    QCOMPARE(lines.at(4), named.toString(left.toLocalTime().date(), QLocale::LongFormat) + ' ' +
                              named.toString(left.toLocalTime().time(), QLocale::ShortFormat));
}

void LanguageTest::rulesInTheLanguage() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // There are rules in English and German only, so German has a file to find and French has to
    // fall back.
    for (const char* name : {"rules.txt", "rules.de.txt"}) {
        QFile file(folder.filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const QString rules = folder.filePath(QStringLiteral("rules.txt"));
    // With no language set the path comes back unchanged.
    QCOMPARE(ui::localisedFile(rules), rules);
    {
        // Each language gets a block of its own, so that its Speaking has ended, and English is
        // back, before the next begins.
        Speaking german(QStringLiteral("de"));
        QVERIFY(german.ok);
        QCOMPARE(ui::currentLanguage(), QStringLiteral("de"));
        QCOMPARE(ui::localisedFile(rules), folder.filePath(QStringLiteral("rules.de.txt")));
    }
    {
        Speaking french(QStringLiteral("fr"));  // no French rules here: the English ones
        QVERIFY(french.ok);
        QCOMPARE(ui::localisedFile(rules), rules);
    }
    // Both blocks are over: the destructors must have left no language behind.
    QCOMPARE(ui::currentLanguage(), QString());
    // The translations the build made are where the program looks.
    for (const QString language : {"de", "fr", "es"}) {
        // From here on it is the real build that is looked at, not the temporary folder: the
        // translations and, below, the rules installed beside the program for the same three
        // languages.
        QVERIFY(QFile::exists(ui::translationsFolder() + "/tovlets_" + language + ".qm"));
        QVERIFY(QFile::exists(QCoreApplication::applicationDirPath() + "/../share/tovlets/rules." +
                              language + ".txt"));
    }
}

void LanguageTest::germanWindow() {
    // Before the fixture, so that the windows are built in German and destroyed before English
    // returns.
    Speaking german(QStringLiteral("de"));
    QVERIFY(german.ok);
    Fixture fx;
    QCOMPARE(fx.mainWindow().windowTitle(), QStringLiteral("Tovlets für Windows"));
    QStringList menus;
    for (QAction* a : fx.mainWindow().menuBar()->actions()) menus << a->text();
    // The extra brackets keep the commas between the braces from being read as further arguments
    // of the macro.
    QCOMPARE(menus, (QStringList{"&Datei", "&Optionen", "&Hilfe"}));
    QCOMPARE(fx.action("newGameAction")->text(), QStringLiteral("&Neues Spiel"));
    QCOMPARE(fx.action("exitAction")->text(), QStringLiteral("&Beenden"));
    QCOMPARE(fx.action("changeHumansAction")->text(), QStringLiteral("&Spieler ändern"));
    QCOMPARE(fx.action("computerPlaysAction")->text(), QStringLiteral("&Computer spielt mit"));
    QCOMPARE(fx.action("aboutAction")->text(), QStringLiteral("&Info"));
    QCOMPARE(fx.action("rulesAction")->text(), QStringLiteral("&Spielregeln"));
    QCOMPARE(fx.playButton()->text(), QStringLiteral("&Los"));
    QCOMPARE(fx.quitButton()->text(), QStringLiteral("&Ende"));
    QCOMPARE(fx.humansButton()->text(), QStringLiteral("&Spieler"));
    QCOMPARE(fx.status()->text(), QStringLiteral("Spiel vorbei"));
    QCOMPARE(fx.seatName(0)->text(), QStringLiteral("Computer"));
    QCOMPARE(fx.seatName(2)->text(), QStringLiteral("Spieler 2"));
    QCOMPARE(fx.total(3)->text(), QStringLiteral("Stand: "));
    QCOMPARE(fx.find<QLabel>("playToCaption")->text(), QStringLiteral("Limit:"));
    QCOMPARE(fx.aboutBox().windowTitle(), QStringLiteral("Info"));
    QCOMPARE(fx.aboutBox().commentLabel()->text(), QStringLiteral("Freie Software – viel Spaß!"));

    // A message box: Play with no limit to play to.
    fx.typePlayTo(QStringLiteral("0"));
    // The typed 0 must have reached the game before the key below, or the box would be about
    // something else.
    QCOMPARE(fx.game().playTo, 0);
    // Alt+L is the letter of "&Los", the Play button.
    fx.key(Qt::Key_L, Qt::AltModifier);
    QVERIFY(QTest::qWaitFor([&] { return !fx.answer.seen().empty(); }, kWait));
    const SeenBox& box = fx.answer.seen().at(0);
    QCOMPARE(box.title, QStringLiteral("Fehler"));
    QCOMPARE(box.text, QStringLiteral("Gib zuerst ein Limit ein."));
    QCOMPARE(box.buttons, QStringList{QStringLiteral("&OK")});
    QCOMPARE(box.icon, QMessageBox::Critical);

    // The players dialog, opened by the German letter of Humans.
    fx.answer.clear();
    // The answers were cleared just above, so the players dialog will be the first box seen again
    // and not the second after the error.
    ui::PlayersDialog& players = fx.playersDialog();
    QStringList labels;
    for (int n = 1; n <= 5; ++n) labels << players.nameLabel(n)->text();
    QStringList lineEditMenu;
    // The script runs while the dialog is open and collects texts without checking them: a failed
    // QCOMPARE in here would return from the lambda alone and leave the dialog standing. It holds
    // references to locals of this test, so the test must wait for it below.
    fx.answer.then([&](QWidget* w) {
        QLineEdit* edit = players.nameEdit(1);
        // The menu belongs to whoever asked for it, hence the unique_ptr.
        std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
        // An item's text, without the shortcut after its tab.
        for (QAction* a : menu->actions()) lineEditMenu << a->text().section(u'\t', 0, 0);
        QTest::mouseClick(players.cancelButton(), Qt::LeftButton);
        (void)w;
    });
    fx.key(Qt::Key_S, Qt::AltModifier);
    // Both are waited for: the script has run, and the dialog it cancelled has really closed.
    QVERIFY(QTest::qWaitFor([&] { return fx.answer.scriptDone() && !players.isVisible(); }, kWait));
    QCOMPARE(fx.answer.unexpected(), 0);
    QCOMPARE(fx.answer.seen().size(), 1u);
    QCOMPARE(fx.answer.seen().at(0).title, QStringLiteral("Mitspieler"));
    QCOMPARE(labels,
             (QStringList{"Spieler 1:", "Spieler 2:", "Spieler 3:", "Spieler 4:", "Spieler 5:"}));
    QCOMPARE(players.okButton()->text(), QStringLiteral("OK"));
    QCOMPARE(players.cancelButton()->text(), QStringLiteral("Abbrechen"));
    // Qt's own texts come in German too: the name boxes' menu, the standard buttons.
    QVERIFY2(lineEditMenu.contains(QStringLiteral("&Rückgängig")),
             qPrintable(lineEditMenu.join(u'|')));
    QVERIFY2(lineEditMenu.contains(QStringLiteral("Alles auswählen")),
             qPrintable(lineEditMenu.join(u'|')));
    // The box is never shown; making it is enough for Qt to give the buttons their texts.
    QDialogButtonBox standard(QDialogButtonBox::Yes | QDialogButtonBox::No |
                              QDialogButtonBox::Cancel);
    QCOMPARE(standard.button(QDialogButtonBox::Yes)->text(), QStringLiteral("&Ja"));
    QCOMPARE(standard.button(QDialogButtonBox::No)->text(), QStringLiteral("&Nein"));
    QCOMPARE(standard.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
}

void LanguageTest::germanEndOfHand() {
    // One human, a 300-character name: the German box tells the points with
    // their plural, the name shortened so the whole stays within 255.
    Speaking german(QStringLiteral("de"));
    QVERIFY(german.ok);
    Fixture fx;
    const QString name(300, QLatin1Char('n'));
    QVERIFY(fx.startHumanGame(name));
    // The status line keeps its whole sentence, the name shortened to fit
    // the table, as in English.
    const QString status = fx.status()->text();
    // The marks U+2068 and U+2069 isolate the name from the direction of the text around it.
    // Between them must stand some of the n's and the ellipsis of the shortening, and after them
    // the sentence uncut.
    QVERIFY2(QRegularExpression(QStringLiteral("^\u2068n+…\u2069 ist am Zug…$"))
                 .match(status)
                 .hasMatch(),
             qPrintable(status));
    QVERIFY(fx.status()->geometry().right() < fx.mainWindow().tableView()->width());
    // The count before the hand is played; when it grows, the hand has ended with a box, and this
    // same number is the index of that box.
    const auto boxes = fx.answer.seen().size();
    while (fx.answer.seen().size() == boxes) {
        // With no disk to flip and no box either, the loop would never end, so the test fails here
        // instead.
        const std::optional<int> p = fx.eligible();
        QVERIFY(p.has_value());
        fx.flip(*p, Fixture::Route::Key);
        // The next disk may be asked for only once the game has finished the step this flip
        // started.
        QVERIFY(QTest::qWaitFor([&] { return !fx.game().stepRunning(); }, kWait));
    }
    const QString text = fx.answer.seen().at(boxes).text;
    // Captures the shortened name's letters, the points and the noun, in that order; the checks
    // below use the second and the third.
    const QRegularExpression form(QStringLiteral(
        "^\u2068(n+)…\u2069, deine Runde ist vorbei\\.\\nDu bekommst (\\d+) (Punkt|Punkte)\\.$"));
    const QRegularExpressionMatch match = form.match(text);
    QVERIFY2(match.hasMatch(), qPrintable(text));
    // 255 characters, and the isolate's two marks.
    QCOMPARE(static_cast<int>(text.toStdU32String().size()), 255 + 2);
    const int points = match.captured(2).toInt();
    // Seat 1 is the one human, and the last of the seat's scores is the hand that has just ended.
    QCOMPARE(points, fx.table().seat(1).scores.back());
    // Only 1 takes the singular; 0 and everything from 2 up take "Punkte".
    QCOMPARE(match.captured(3), points == 1 ? QStringLiteral("Punkt") : QStringLiteral("Punkte"));
}

void LanguageTest::lettersUniqueInEveryMenu_data() {
    QTest::addColumn<QString>("language");
    for (const QString& language : kLanguages) {
        QTest::newRow(qPrintable(rowName(language))) << language;
    }
}

void LanguageTest::lettersUniqueInEveryMenu() {
    QFETCH(QString, language);
    LanguageWindows& kept = windowsIn(language);
    QVERIFY(kept.speaking->ok);
    Fixture& fx = *kept.fixture;

    // Returns the letters of a list of actions, leaving out separators and items without one, and
    // fails the test when a letter comes twice: D, O, D is a list of three but a set of two.
    auto lettersOf = [](const QList<QAction*>& actions, const QString& where) {
        QStringList letters;
        for (QAction* a : actions) {
            if (a->isSeparator()) continue;
            const QString letter = mnemonic(a->text());
            if (!letter.isEmpty()) letters << letter;
        }
        const QSet<QString> unique(letters.begin(), letters.end());
        if (unique.size() != letters.size()) {
            // QFAIL contains a bare return, which a lambda that gives back a list cannot have.
            // qFail() records the failure and the loop goes on, so further clashes are reported
            // too.
            QTest::qFail(qPrintable(where + QStringLiteral(": ") + letters.join(u' ')), __FILE__,
                         __LINE__);
        }
        return letters;
    };
    const QStringList bar = lettersOf(fx.mainWindow().menuBar()->actions(), "menu bar");
    // lettersOf() leaves out items without a letter, so equal sizes mean that every menu of the
    // bar has one.
    QCOMPARE(bar.size(), fx.mainWindow().menuBar()->actions().size());
    for (QAction* menuAction : fx.mainWindow().menuBar()->actions()) {
        const QList<QAction*> items = menuAction->menu()->actions();
        const QStringList letters = lettersOf(items, menuAction->text());
        // Translations must give each item a letter; English is held only to having no letter
        // twice.
        if (!language.isEmpty()) {
            int named = 0;
            for (QAction* a : items) named += a->isSeparator() ? 0 : 1;
            QVERIFY2(letters.size() == named,
                     qPrintable(menuAction->text() + QStringLiteral(": an item has no letter")));
        }
    }
    QStringList toolbar;
    for (ui::ToolbarButton* b : {fx.playButton(), fx.quitButton(), fx.humansButton()}) {
        toolbar << mnemonic(b->text());
    }
    // Three buttons, three different letters: any two alike would leave a set of two.
    QCOMPARE(QSet<QString>(toolbar.begin(), toolbar.end()).size(), 3);
    // The toolbar's letters work with Alt anywhere; in a translation none is
    // a menu's letter as well (English has always given Alt+H to Humans).
    if (!language.isEmpty()) {
        for (const QString& letter : toolbar) {
            QVERIFY2(!bar.contains(letter),
                     qPrintable(letter + QStringLiteral(" is a menu's too")));
        }
    }
    // Alt and the Humans letter open the players dialog.
    fx.answer.clear();
    // The script has to be in place before the key is pressed, since the dialog it answers opens
    // because of that key.
    fx.answer.then(fillPlayers({}, false));
    // The letter is read from the button instead of being written here, so one line serves all
    // languages: in German "&Spieler" gives Alt+S.
    QTest::keyClick(fx.window(), QKeySequence::mnemonic(fx.humansButton()->text())[0].key(),
                    Qt::AltModifier);
    QVERIFY(QTest::qWaitFor([&] { return fx.answer.scriptDone(); }, kWait));
    QCOMPARE(fx.answer.seen().size(), 1u);
    QCOMPARE(fx.answer.seen().at(0).kind, QStringLiteral("tovlets::ui::PlayersDialog"));
}

void LanguageTest::captionsFitTheirBoxes_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("caption");
    // These are the object names of the widgets. A name added here needs a branch in
    // captionsFitTheirBoxes() or an entry in its map of labels, or the lookup at the end throws.
    const QStringList captions{"playButton",   "quitButton", "humansButton", "seatName0",
                               "seatName1",    "seatName2",  "seatName3",    "seatName4",
                               "seatName5",    "total0",     "total1",       "total2",
                               "total3",       "total4",     "total5",       "playToCaption",
                               "status",       "nameLabel1", "nameLabel5",   "okButton",
                               "cancelButton", "aboutName",  "aboutVersion", "aboutCopyright",
                               "aboutComment", "aboutOk"};
    // Languages outside, captions inside: the 26 rows of a language follow each other and share
    // one set of windows, so the 104 rows build them four times.
    for (const QString& language : kLanguages) {
        for (const QString& caption : captions) {
            QTest::newRow(qPrintable(rowName(language) + QLatin1Char('/') + caption))
                << language << caption;
        }
    }
}

void LanguageTest::captionsFitTheirBoxes() {
    QFETCH(QString, language);
    QFETCH(QString, caption);
    LanguageWindows& kept = windowsIn(language);
    QVERIFY(kept.speaking->ok);
    Fixture& fx = *kept.fixture;
    const QRect table = ui::layout::kTableFrame;
    auto report = [&](int need, int room) {
        return qPrintable(
            QStringLiteral("%1 needs %2 pixels, has %3").arg(caption).arg(need).arg(room));
    };

    // The lookup asks for a toolbar button of that name, so any other caption yields null and
    // falls through to the branches below, each of which returns when it is done.
    if (auto* button = fx.find<ui::ToolbarButton>(caption)) {
        QString plain = button->text();
        plain.remove(QLatin1Char('&'));
        const int need = width(button->captionFont(), plain);
        QVERIFY2(need <= button->captionRoom(), report(need, button->captionRoom()));
        return;
    }
    if (caption.startsWith(QLatin1String("seatName"))) {
        QLabel* header = fx.find<QLabel>(caption);
        const int need = width(header->font(), header->text());
        QVERIFY2(need <= header->width(), report(need, header->width()));
        return;
    }
    if (caption.startsWith(QLatin1String("total"))) {
        // A three-digit total still ends before the next column's.
        const int seat = caption.back().digitValue();
        // The window's own table, written as the rules would.
        const_cast<Table&>(fx.table()).setTotal(seat, 999);
        QLabel* total = fx.total(seat);
        const int need = width(total->font(), total->text());
        // One pixel is kept free. If the next total starts at 200, next is 199 and this one's last
        // pixel may be 198 at most. The last seat has no neighbour and is held to the table's
        // frame.
        const int next = seat < 5 ? fx.total(seat + 1)->x() - 1 : table.right() - 1;
        QVERIFY2(need <= total->width(), report(need, total->width()));
        QVERIFY2(total->geometry().right() < next, report(need, next - total->x()));
        return;
    }
    if (caption == QLatin1String("playToCaption")) {
        QLabel* label = fx.find<QLabel>(caption);
        const int need = width(label->font(), label->text());
        QVERIFY2(need <= label->width(), report(need, label->width()));
        // Fitting its own width is not enough, as the label itself could still reach beneath the
        // box to its right.
        QVERIFY2(label->geometry().right() < fx.playToBox()->x(), "under the play-to box");
        return;
    }
    if (caption == QLatin1String("status")) {
        // Every status, the turns of the computer and of an unnamed seat
        // included, stays inside the table's frame.
        QLabel* status = fx.status();
        const Table& t = fx.table();
        for (const Status s :
             {Status{StatusKind::GameOver}, Status{StatusKind::Randomizing},
              Status{StatusKind::Dealing}, Status{StatusKind::Turn, 0}, Status{StatusKind::Turn, 5},
              Status{StatusKind::Computing}, Status{StatusKind::Guessing},
              Status{StatusKind::Sleeping}, Status{StatusKind::Flipping}}) {
            // The text is asked for directly, so the game need not be brought into each state;
            // only the label's font and place are taken from the window.
            const QString text = ui::statusText(t, s);
            const int need = width(status->font(), text);
            QVERIFY2(status->x() + need < table.right(), qPrintable(text));
        }
        return;
    }
    ui::PlayersDialog& players = fx.playersDialog();
    if (caption.startsWith(QLatin1String("nameLabel"))) {
        // The digit at the end of the caption picks the label and the name box beside it.
        const int n = caption.back().digitValue();
        QLabel* label = players.nameLabel(n);
        const int need = width(label->font(), label->text());
        QVERIFY2(need <= label->width(), report(need, label->width()));
        QVERIFY2(label->geometry().right() < players.nameEdit(n)->x(), "under its name box");
        return;
    }
    if (caption == QLatin1String("okButton") || caption == QLatin1String("cancelButton")) {
        QPushButton* button =
            caption == QLatin1String("okButton") ? players.okButton() : players.cancelButton();
        QVERIFY2(fitsButton(button), qPrintable(button->text()));
        return;
    }
    ui::AboutBox& about = fx.aboutBox();
    // Two pixels inside the panel on every side, so a label that touches the edge counts as
    // leaving it.
    const QRect panel = about.panel()->rect().adjusted(2, 2, -2, -2);
    if (caption == QLatin1String("aboutOk")) {
        QVERIFY2(fitsButton(about.okButton()), qPrintable(about.okButton()->text()));
        return;
    }
    const std::map<QString, QLabel*> labels{{"aboutName", about.nameLabel()},
                                            {"aboutVersion", about.versionLabel()},
                                            {"aboutCopyright", about.copyrightLabel()},
                                            {"aboutComment", about.commentLabel()}};
    QLabel* label = labels.at(caption);
    QVERIFY2(panel.contains(label->geometry()),
             qPrintable(QStringLiteral("%1 at %2,%3 %4x%5 leaves the panel")
                            .arg(caption)
                            .arg(label->x())
                            .arg(label->y())
                            .arg(label->width())
                            .arg(label->height())));
    // A wrapped label may be narrower than its text, so its height decides: the lines it needs at
    // its present width must fit. A label on one line is measured by width as before.
    if (label->wordWrap()) {
        QVERIFY2(label->heightForWidth(label->width()) <= label->height(), "wrapped text cut");
    } else {
        const int need = width(label->font(), label->text());
        QVERIFY2(need <= label->width(), report(need, label->width()));
    }
}

void LanguageTest::rowsShareOneFontAndLineUp_data() {
    // Every language, at the design's size and fitted to three windows
    // (empty: maximized); and a long name, which narrows every name alike.
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("fitted");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QString>("name");
    for (const QString& language : kLanguages) {
        const QString row = rowName(language);
        // An invalid QSize leaves the window as it opens. With four rows for each of four
        // languages and the long name, there are 17 in all.
        QTest::newRow(qPrintable(row + "/design")) << language << false << QSize() << QString();
        QTest::newRow(qPrintable(row + "/fitted wide"))
            << language << true << QSize(940, 500) << QString();
        QTest::newRow(qPrintable(row + "/fitted tall"))
            << language << true << QSize(700, 530) << QString();
        QTest::newRow(qPrintable(row + "/fitted maximized"))
            << language << true << QSize() << QString();
    }
    QTest::newRow("de/fitted, a long name")
        << QStringLiteral("de") << true << QSize(940, 500) << QStringLiteral("Maximiliane W.");
}

void LanguageTest::rowsShareOneFontAndLineUp() {
    QFETCH(QString, language);
    QFETCH(bool, fitted);
    QFETCH(QSize, window);
    QFETCH(QString, name);
    // The windows kept for other tests speak a language of their own, and closing them later would
    // put English back under this row's windows. The next windowsIn() builds them again.
    closeWindows();
    // Settings kept from before could already have the table fitted, and triggering the action
    // below would then not start from the plain design.
    QFile::remove(ui::Options().fileName());
    Speaking speaking(language);
    QVERIFY(speaking.ok);
    Fixture fx;
    // The second human sits at seat 2, after the computer at 0 and Ann at 1, which is where the
    // long name is looked for below.
    if (!name.isEmpty()) fx.nameHumans({QStringLiteral("Ann"), name, {}, {}, {}});
    if (fitted) fx.action(QStringLiteral("fitTableAction"))->trigger();
    if (window.isValid()) {
        fx.mainWindow().showNormal();
        // The window must have left the maximized state before it is given a size, and the size
        // must have arrived before anything is measured; both may take the window system a moment.
        QTRY_VERIFY(!fx.mainWindow().isMaximized());
        fx.mainWindow().resize(window);
        QTRY_COMPARE(fx.mainWindow().size(), window);
    }
    // Lets events still waiting, such as a new layout after the resize, run before positions are
    // read.
    QTest::qWait(10);

    std::vector<int> shown;
    for (int seat = 0; seat < 6; ++seat) {
        if (fx.seatName(seat)->isVisible()) shown.push_back(seat);
    }
    // Each seat is compared with the first one shown, so with a single seat the comparisons would
    // prove nothing.
    QVERIFY(shown.size() >= 2);
    const int first = shown.front();
    auto where = [](QWidget* w) {
        return QStringLiteral("%1 at %2,%3 %4x%5")
            .arg(w->objectName())
            .arg(w->x())
            .arg(w->y())
            .arg(w->width())
            .arg(w->height());
    };
    for (const int seat : shown) {
        QLabel* header = fx.seatName(seat);
        QWidget* list = fx.list(seat);
        QLabel* total = fx.total(seat);
        // One font for the names of the row, one for the totals.
        QCOMPARE(header->font(), fx.seatName(first)->font());
        QCOMPARE(total->font(), fx.total(first)->font());
        // Names, lists and totals each at one height; each name centred over
        // its list, each total at its list's left edge.
        QCOMPARE(header->y(), fx.seatName(first)->y());
        QCOMPARE(list->y(), fx.list(first)->y());
        QCOMPARE(list->height(), fx.list(first)->height());
        QCOMPARE(total->y(), fx.total(first)->y());
        // One pixel is allowed because centres are whole numbers: a list 100 wide at 0 has its
        // centre at 49, a name 101 wide at 0 has it at 50.
        QVERIFY2(std::abs(header->geometry().center().x() - list->geometry().center().x()) <= 1,
                 qPrintable(where(header) + QLatin1String(" over ") + where(list)));
        QVERIFY2(total->x() == list->x(),
                 qPrintable(where(total) + QLatin1String(" under ") + where(list)));
        // The text drawn whole, inside the name's box, unless even the
        // narrowest font cannot hold it.
        const int need = width(header->font(), header->text());
        // The long name alone is exempt. In rows without one, name is empty and every header that
        // has a text is measured.
        if (header->text() != name) {
            QVERIFY2(need <= header->contentsRect().width(), qPrintable(where(header)));
        }
    }
    if (!name.isEmpty()) {
        // The long name needed a narrower font, and every name took it.
        QVERIFY(fx.seatName(2)->font().stretch() < QFont::Unstretched);
        QCOMPARE(fx.seatName(1)->font(), fx.seatName(2)->font());
    }
    // Triggered a second time to undo the first, and before the file is removed, so nothing the
    // action may have stored outlasts the row. A failed check returns earlier than this, which is
    // why the file is removed at the start as well.
    if (fitted) fx.action(QStringLiteral("fitTableAction"))->trigger();
    QFile::remove(ui::Options().fileName());
}

void LanguageTest::cleanupTestCase() {
    // Runs after the last test while the QApplication still exists, which the kept widgets need in
    // order to be destroyed.
    closeWindows();
}

// Written out in place of QTEST_MAIN because the program has two uses: the tests, and the copy
// that numbersInTheWindowsLanguage() starts with "--numbers".
int main(int argc, char** argv) {
    if (argc == 2 && qstrcmp(argv[1], "--numbers") == 0) {
        // The copy only writes text, so it does without a QApplication and opens no window.
        QCoreApplication app(argc, argv);
        // UTF-8 whatever the locale of the row, since the reader decodes it as UTF-8; the no-break
        // space before the percent sign would not survive the C locale's characters.
        const QByteArray written = writtenNumbers().toUtf8();
        return std::fwrite(written.constData(), 1, static_cast<std::size_t>(written.size()),
                           stdout) == static_cast<std::size_t>(written.size())
                   ? 0
                   : 3;
    }
    QApplication app(argc, argv);
    // Font sizes are worked out for 96 dots an inch instead of the screen's own figure, so the
    // widths measured do not change with the monitor.
    app.setAttribute(Qt::AA_Use96Dpi, true);
    LanguageTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "language_test.moc"
