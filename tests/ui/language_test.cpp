// SPDX-License-Identifier: GPL-3.0-or-later
// The program in the players' language: which of the desktop's languages it
// takes, the window in German with Qt's own buttons, unique letters in every
// menu of every language, and every caption inside its box in every
// language. Run at the scales 1 and 2.
#include <QDialogButtonBox>
#include <QFile>
#include <QFontMetrics>
#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <map>
#include <set>

#include "desktop/language.h"
#include "table/layout.h"
#include "uitest.h"
#include "windows/aboutbox.h"
#include "windows/playersdialog.h"
#include "words/tabletexts.h"

using namespace tovlets;
using namespace tovlets::uitest;

namespace {

// English and the three translations.
const QStringList kLanguages{QString(), QStringLiteral("de"), QStringLiteral("fr"),
                             QStringLiteral("es")};

// Row names show en for the entry without a language code, so each row can be told apart in the
// log.
QString rowName(const QString& language) {
    return language.isEmpty() ? QStringLiteral("en") : language;
}

// Speaks language (empty: English) for as long as it lives.
class Speaking {
public:
    // A constructor has no result to return, so success is kept in ok and each test checks it
    // before it compares any text.
    explicit Speaking(const QString& language) {
        ok = ui::useLanguage(language, ui::translationsFolder());
    }
    // Goes back to English whatever was spoken before, so two of these must not overlap: the end
    // of one would take the language from the other.
    ~Speaking() { ui::useLanguage(QString(), QString()); }
    // A copy would switch the language back when it ended, while the first was still meant to
    // speak.
    Speaking(const Speaking&) = delete;
    Speaking& operator=(const Speaking&) = delete;
    bool ok = false;
};

// The letter '&' marks, upper case; empty when there is none.
QString mnemonic(const QString& text) {
    // Qt gives Alt plus the marked letter, so &Datei becomes Alt+D. Taking the key alone drops the
    // Alt and leaves D, which can be compared between menus and buttons.
    const QKeySequence key = QKeySequence::mnemonic(text);
    return key.isEmpty() ? QString() : QKeySequence(key[0].key()).toString();
}

// The width of one line in logical pixels. The text is measured as it stands, so callers take the
// '&' out first where it marks a letter.
int width(const QFont& font, const QString& text) {
    return QFontMetrics(font).horizontalAdvance(text);
}

// The glyph, the style's gap and the caption inside the part of the button
// the style leaves for its contents.
bool fitsButton(QPushButton* button) {
    // Filled as the button itself would be drawn, since the room a style leaves depends on the
    // widget's state and size as well as on its text and icon.
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    const QRect contents =
        button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    QString plain = button->text();
    // The mark is not drawn as a character, so counting it would ask for too much room.
    plain.remove(QLatin1Char('&'));
    const int need = button->iconSize().width() + 4 + width(button->font(), plain);
    if (need <= contents.width()) return true;
    // The caller's message names just the button, so the numbers are logged here.
    qWarning("%s needs %d pixels, has %d", qPrintable(plain), need, contents.width());
    return false;
}

// The program's windows in one language, kept while the rows of that
// language run.
struct LanguageWindows {
    // Members are destroyed in reverse order, so the windows go before the language they were
    // built in. Keep the two in this order.
    std::unique_ptr<Speaking> speaking;
    std::unique_ptr<Fixture> fixture;
};
// A static inside a function is made at the first call, when the application is already running.
LanguageWindows& windows() {
    static LanguageWindows kept;
    return kept;
}
// Windows first, then the language, so that no window lives through the switch back to English.
void closeWindows() {
    windows().fixture.reset();
    windows().speaking.reset();
}
// Building the windows is slow, so they are made again when the language changes and not for each
// row. Rows should therefore stay grouped by language. What one row changes in the windows is
// still there for the next.
LanguageWindows& windowsIn(const QString& language) {
    static QString current;
    // The language remembered starts out equal to English, so the missing fixture is what makes
    // the first English row build its windows.
    if (windows().fixture == nullptr || current != language) {
        // The old language has to end before the new one starts. Assigning over it would create
        // the new one first, and the old one's destructor would then put English back.
        closeWindows();
        // Spoken before the fixture is made, so that the windows are built with the translated
        // texts.
        windows().speaking = std::make_unique<Speaking>(language);
        windows().fixture = std::make_unique<Fixture>();
        current = language;
    }
    return windows();
}

}  // namespace

// Qt Test calls the slots in the order declared. The tests up to germanEndOfHand speak a language
// of their own and drop it at their end. The two after them share the windows kept by windowsIn,
// which stay open from the first such row to cleanupTestCase. A test with its own Speaking placed
// among those would switch the kept windows' program back to English.
class LanguageTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void desktopLanguageChosen_data();
    void desktopLanguageChosen();
    void rulesInTheLanguage();
    void germanWindow();
    void germanEndOfHand();
    void lettersUniqueInEveryMenu_data();
    void lettersUniqueInEveryMenu();
    void captionsFitTheirBoxes_data();
    void captionsFitTheirBoxes();
    void cleanupTestCase();
};

void LanguageTest::initTestCase() {
    // The scale this run was started with; the screen must have taken it.
    const QByteArray factor = qgetenv("QT_SCALE_FACTOR");
    Fixture fx;
    // Without the variable the ratio must be 1. When this fails Qt Test runs none of the other
    // tests, so no width is measured at a scale other than the one asked for.
    QCOMPARE(fx.mainWindow().devicePixelRatioF(), factor.isEmpty() ? 1.0 : factor.toDouble());
}

void LanguageTest::desktopLanguageChosen_data() {
    // The first column is the desktop's list in order of preference, the second the code chosen,
    // empty for English.
    QTest::addColumn<QStringList>("desktop");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("German") << QStringList{"de-DE", "de-Latn-DE", "de"} << "de";
    QTest::newRow("LANGUAGE's list, the first that has one")
        << QStringList{"it", "it-Latn-IT", "fr-CA", "fr-Latn-CA", "fr"} << "fr";
    // The hyphen of the desktop's pt-BR becomes the underscore of the file's name, pt_BR.
    QTest::newRow("a region's own before its language")
        << QStringList{"pt-BR", "pt-Latn-BR", "pt"} << "pt_BR";
    // No file exists for es_MX, so the search goes on to the plain language.
    QTest::newRow("a region without its own") << QStringList{"es-MX", "es"} << "es";
    QTest::newRow("English comes first") << QStringList{"en-US", "en", "de"} << "";
    // Italian has no file and is passed over. English then ends the search, although German,
    // further down, has one.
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
    // The files are empty: the choice is made by which names exist, so real translations are not
    // needed. pt_BR is there for the one row about a region with a file of its own.
    for (const char* code : {"de", "fr", "es", "pt_BR"}) {
        QFile file(folder.filePath(QStringLiteral("tovlets_%1.qm").arg(QLatin1String(code))));
        // Opening for writing is enough to create the file, and it is closed at the end of each
        // round.
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QCOMPARE(ui::chooseLanguage(desktop, folder.path()), chosen);
}

void LanguageTest::rulesInTheLanguage() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // Rules in English and German but none in French, to show both the translated name and the
    // fall back to the plain one.
    for (const char* name : {"rules.txt", "rules.de.txt"}) {
        QFile file(folder.filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const QString rules = folder.filePath(QStringLiteral("rules.txt"));
    // Checked before any language is spoken: in English the path comes back as given.
    QCOMPARE(ui::localisedFile(rules), rules);
    {
        // The blocks keep the two languages apart, so German has ended before French begins.
        Speaking german(QStringLiteral("de"));
        QVERIFY(german.ok);
        QCOMPARE(ui::currentLanguage(), QStringLiteral("de"));
        // The code goes before the extension: rules.txt becomes rules.de.txt when that file exists
        // in the same folder.
        QCOMPARE(ui::localisedFile(rules), folder.filePath(QStringLiteral("rules.de.txt")));
    }
    {
        Speaking french(QStringLiteral("fr"));  // no French rules here: the English ones
        QVERIFY(french.ok);
        QCOMPARE(ui::localisedFile(rules), rules);
    }
    // Both blocks have ended, so this also checks that the destructor really returns to English.
    QCOMPARE(ui::currentLanguage(), QString());
    // The translations the build made are where the program looks.
    for (const QString language : {"de", "fr", "es"}) {
        QVERIFY(QFile::exists(ui::translationsFolder() + "/tovlets_" + language + ".qm"));
        // Found relative to the test program, so it has to be run from the place in the build tree
        // that has share beside its own folder.
        QVERIFY(QFile::exists(QCoreApplication::applicationDirPath() + "/../share/tovlets/rules." +
                              language + ".txt"));
    }
}

void LanguageTest::germanWindow() {
    // Declared before the fixture, so it outlives the windows built in its language.
    Speaking german(QStringLiteral("de"));
    QVERIFY(german.ok);
    Fixture fx;
    QCOMPARE(fx.mainWindow().windowTitle(), QStringLiteral("Tovlets für Windows"));
    QStringList menus;
    for (QAction* a : fx.mainWindow().menuBar()->actions()) menus << a->text();
    // The extra parentheses keep the commas of the list from being read as further arguments of
    // the macro.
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
    QCOMPARE(fx.game().playTo, 0);
    // Alt+L because the German Play button is &Los. The key checks the translated letter along
    // with the box it brings up.
    fx.key(Qt::Key_L, Qt::AltModifier);
    QVERIFY(QTest::qWaitFor([&] { return !fx.answer.seen().empty(); }, kWait));
    // A reference into the list of boxes seen. It must not be used after the list is cleared
    // below.
    const SeenBox& box = fx.answer.seen().at(0);
    QCOMPARE(box.title, QStringLiteral("Fehler"));
    QCOMPARE(box.text, QStringLiteral("Gib zuerst ein Limit ein."));
    QCOMPARE(box.buttons, QStringList{QStringLiteral("&OK")});
    QCOMPARE(box.icon, QMessageBox::Critical);

    // The players dialog, opened by the German letter of Humans.
    fx.answer.clear();
    ui::PlayersDialog& players = fx.playersDialog();
    QStringList labels;
    for (int n = 1; n <= 5; ++n) labels << players.nameLabel(n)->text();
    QStringList lineEditMenu;
    // Queued before the key is pressed, since it has to run while the dialog is open. It reads the
    // menu of the first name box and then cancels, without which the wait below would run out.
    fx.answer.then([&](QWidget* w) {
        QLineEdit* edit = players.nameEdit(1);
        // Qt leaves the menu to the caller to delete, hence the unique_ptr.
        std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
        // An item's text, without the shortcut after its tab.
        for (QAction* a : menu->actions()) lineEditMenu << a->text().section(u'\t', 0, 0);
        QTest::mouseClick(players.cancelButton(), Qt::LeftButton);
        (void)w;
    });
    fx.key(Qt::Key_S, Qt::AltModifier);
    // Waits for both: the script may be done a moment before the dialog has closed.
    QVERIFY(QTest::qWaitFor([&] { return fx.answer.scriptDone() && !players.isVisible(); }, kWait));
    QCOMPARE(fx.answer.unexpected(), 0);
    // The list was cleared before the key, so the dialog must be the one entry in it.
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
    // Far longer than either text has room for, so shortening is certain in the status line and in
    // the box.
    const QString name(300, QLatin1Char('n'));
    QVERIFY(fx.startHumanGame(name));
    // The status line keeps its whole sentence, the name shortened to fit
    // the table, as in English.
    const QString status = fx.status()->text();
    // The name stands between the isolate marks U+2068 and U+2069, which keep its writing
    // direction from affecting the sentence around it. The anchors at both ends make sure that the
    // name is what was cut and the sentence after it is whole.
    QVERIFY2(QRegularExpression(QStringLiteral("^\u2068n+…\u2069 ist am Zug…$"))
                 .match(status)
                 .hasMatch(),
             qPrintable(status));
    QVERIFY(fx.status()->geometry().right() < fx.mainWindow().tableView()->width());
    // The count before the flips is also the index of the next box: with none seen so far, the end
    // of the hand is entry 0.
    const auto boxes = fx.answer.seen().size();
    // The deal is random, so the number of flips is not known. Eligible disks are flipped until a
    // box appears, and a hand without one left and without a box fails instead of looping on.
    while (fx.answer.seen().size() == boxes) {
        const std::optional<int> p = fx.eligible();
        QVERIFY(p.has_value());
        fx.flip(*p, Fixture::Route::Key);
        // Each flip is a step that goes on after the key, and the next disk can be chosen once it
        // has ended.
        QVERIFY(QTest::qWaitFor([&] { return !fx.game().stepRunning(); }, kWait));
    }
    const QString text = fx.answer.seen().at(boxes).text;
    // Captures the shortened name, the points and the word for them, so the number and its plural
    // can be checked against the table.
    const QRegularExpression form(QStringLiteral(
        "^\u2068(n+)…\u2069, deine Runde ist vorbei\\.\\nDu bekommst (\\d+) (Punkt|Punkte)\\.$"));
    const QRegularExpressionMatch match = form.match(text);
    QVERIFY2(match.hasMatch(), qPrintable(text));
    // 255 characters, and the isolate's two marks.
    QCOMPARE(static_cast<int>(text.toStdU32String().size()), 255 + 2);
    const int points = match.captured(2).toInt();
    QCOMPARE(points, fx.table().seat(1).scores.back());
    // German takes the singular for 1 alone, so a hand of 0 points also says Punkte.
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
    // Shared with the other rows of this language, so the test leaves the windows usable and
    // closes the dialog it opens.
    LanguageWindows& kept = windowsIn(language);
    QVERIFY(kept.speaking->ok);
    Fixture& fx = *kept.fixture;

    // Collects the letters of one menu and compares their number with that of the set made from
    // them: D, O and H give 3 and 3, while a letter used twice makes the set smaller.
    auto lettersOf = [](const QList<QAction*>& actions, const QString& where) {
        QStringList letters;
        for (QAction* a : actions) {
            if (a->isSeparator()) continue;
            const QString letter = mnemonic(a->text());
            if (!letter.isEmpty()) letters << letter;
        }
        const QSet<QString> unique(letters.begin(), letters.end());
        if (unique.size() != letters.size()) {
            // The QVERIFY macros return without a value, which a function that returns a list
            // cannot do. The failure is recorded directly and the rest of the row still runs.
            QTest::qFail(qPrintable(where + QStringLiteral(": ") + letters.join(u' ')), __FILE__,
                         __LINE__);
        }
        return letters;
    };
    const QStringList bar = lettersOf(fx.mainWindow().menuBar()->actions(), "menu bar");
    // Items without a letter are left out of the list, so equal sizes mean that each menu in the
    // bar has one.
    QCOMPARE(bar.size(), fx.mainWindow().menuBar()->actions().size());
    for (QAction* menuAction : fx.mainWindow().menuBar()->actions()) {
        const QList<QAction*> items = menuAction->menu()->actions();
        const QStringList letters = lettersOf(items, menuAction->text());
        // In a translation every item must have a letter. English is let off this and is held just
        // to having no letter twice.
        if (!language.isEmpty()) {
            int named = 0;
            // Separators have no text and are not counted, as in the collection of the letters.
            for (QAction* a : items) named += a->isSeparator() ? 0 : 1;
            QVERIFY2(letters.size() == named,
                     qPrintable(menuAction->text() + QStringLiteral(": an item has no letter")));
        }
    }
    QStringList toolbar;
    for (ui::ToolbarButton* b : {fx.playButton(), fx.quitButton(), fx.humansButton()}) {
        toolbar << mnemonic(b->text());
    }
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
    // The answer is set up before the key, because it is given while the dialog is open.
    fx.answer.then(fillPlayers({}, false));
    // The letter is read from the button itself, so the same line works for each language.
    QTest::keyClick(fx.window(), QKeySequence::mnemonic(fx.humansButton()->text())[0].key(),
                    Qt::AltModifier);
    QVERIFY(QTest::qWaitFor([&] { return fx.answer.scriptDone(); }, kWait));
    QCOMPARE(fx.answer.seen().size(), 1u);
    QCOMPARE(fx.answer.seen().at(0).kind, QStringLiteral("tovlets::ui::PlayersDialog"));
}

void LanguageTest::captionsFitTheirBoxes_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("caption");
    const QStringList captions{"playButton",   "quitButton", "humansButton", "seatName0",
                               "seatName1",    "seatName2",  "seatName3",    "seatName4",
                               "seatName5",    "total0",     "total1",       "total2",
                               "total3",       "total4",     "total5",       "playToCaption",
                               "status",       "nameLabel1", "nameLabel5",   "okButton",
                               "cancelButton", "aboutName",  "aboutVersion", "aboutCopyright",
                               "aboutComment", "aboutOk"};
    // Language outside and caption inside, so that all 26 captions of a language use one set of
    // windows. The other way round would rebuild them for each of the 104 rows.
    for (const QString& language : kLanguages) {
        for (const QString& caption : captions) {
            QTest::newRow(qPrintable(rowName(language) + QLatin1Char('/') + caption))
                << language << caption;
        }
    }
}

void LanguageTest::captionsFitTheirBoxes() {
    // The caption is an object name, and its form decides the branch: toolbar button, seat header,
    // total, play-to caption, status, then the players dialog and last the about box. Each branch
    // returns, so a row measures one thing.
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

    // The lookup by type and name gives null for the captions that are no toolbar button, and
    // these go on to the branches below.
    if (auto* button = fx.find<ui::ToolbarButton>(caption)) {
        QString plain = button->text();
        plain.remove(QLatin1Char('&'));
        // These buttons draw their captions themselves, so they are asked for their font and room
        // instead of the style.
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
        // Measured after the total was set to 999, so it is the translated word with three digits
        // that must fit.
        const int need = width(total->font(), total->text());
        // right() is the last pixel inside a rectangle. If the next total starts at 200, this one
        // may end at 198 at most, which leaves 199 free. The last seat has no neighbour and is
        // held to the table's frame.
        const int next = seat < 5 ? fx.total(seat + 1)->x() - 1 : table.right() - 1;
        QVERIFY2(need <= total->width(), report(need, total->width()));
        // Checked apart from the width, since a label may be wide enough for its text and still
        // reach into its neighbour.
        QVERIFY2(total->geometry().right() < next, report(need, next - total->x()));
        return;
    }
    if (caption == QLatin1String("playToCaption")) {
        QLabel* label = fx.find<QLabel>(caption);
        const int need = width(label->font(), label->text());
        QVERIFY2(need <= label->width(), report(need, label->width()));
        // The label's place is checked too, not just its text: it has to end left of the box it
        // belongs to.
        QVERIFY2(label->geometry().right() < fx.playToBox()->x(), "under the play-to box");
        return;
    }
    if (caption == QLatin1String("status")) {
        // Every status, the turns of the computer and of an unnamed seat
        // included, stays inside the table's frame.
        QLabel* status = fx.status();
        const Table& t = fx.table();
        // The texts are made directly from each status, so no game has to be played into that
        // state. A new status has to be added to this list to be measured.
        for (const Status s :
             {Status{StatusKind::GameOver}, Status{StatusKind::Randomizing},
              Status{StatusKind::Dealing}, Status{StatusKind::Turn, 0}, Status{StatusKind::Turn, 5},
              Status{StatusKind::Computing}, Status{StatusKind::Guessing},
              Status{StatusKind::Sleeping}, Status{StatusKind::Flipping}}) {
            const QString text = ui::statusText(t, s);
            const int need = width(status->font(), text);
            // Measured from the label's left edge to the frame, for this is the space the sentence
            // may use.
            QVERIFY2(status->x() + need < table.right(), qPrintable(text));
        }
        return;
    }
    // Reached by the captions of the two dialogs alone, since the branches for the main window
    // have all returned.
    ui::PlayersDialog& players = fx.playersDialog();
    if (caption.startsWith(QLatin1String("nameLabel"))) {
        // The label's number is the last character of the caption, so nameLabel5 gives 5.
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
        // These are ordinary push buttons drawn by the style, so the room comes from fitsButton
        // and not from captionRoom.
        QVERIFY2(fitsButton(button), qPrintable(button->text()));
        return;
    }
    ui::AboutBox& about = fx.aboutBox();
    // Two pixels in from each side, so that a label may not touch the panel's edge.
    const QRect panel = about.panel()->rect().adjusted(2, 2, -2, -2);
    if (caption == QLatin1String("aboutOk")) {
        QVERIFY2(fitsButton(about.okButton()), qPrintable(about.okButton()->text()));
        return;
    }
    // The last branch takes what is left. A caption added to the rows without a branch or an entry
    // here makes at() throw, so it cannot pass unmeasured.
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
    // A wrapped label may be wider as one line than its box, so its height at the given width is
    // what counts. The others are a single line and are held to their width.
    if (label->wordWrap()) {
        QVERIFY2(label->heightForWidth(label->width()) <= label->height(), "wrapped text cut");
    } else {
        const int need = width(label->font(), label->text());
        QVERIFY2(need <= label->width(), report(need, label->width()));
    }
}

void LanguageTest::cleanupTestCase() {
    // The kept windows sit in a static, which would otherwise be destroyed after the application
    // object. Widgets have to go while it still exists.
    closeWindows();
}

QTEST_MAIN(LanguageTest)
#include "language_test.moc"
