// SPDX-License-Identifier: GPL-3.0-or-later
// The windows as they stand right after start-up: every control of the main
// window with its place, caption, colour and font, the menu tree, the
// painting order, the About box, the rules window and the keys that open
// nothing.
#include <QDir>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QTextBrowser>
#include <QTextCursor>

#include "windows/ruleswindow.h"

#include "uitest.h"

using namespace tovlets;
using namespace tovlets::uitest;

namespace {
// Reads the WindowText role of the widget's palette, which is what a QLabel draws its text with by
// default. The checks built on it compare the colour asked for, not painted pixels.
QColor textColor(const QWidget* w) {
    return w->palette().color(QPalette::WindowText);
}
// With this flag set, Qt fills the widget's rectangle with its background brush before painting
// it. Without it, whatever lies below shows through, which the number labels and the faces rely
// on.
bool opaque(const QWidget* w) {
    return w->autoFillBackground();
}
}  // namespace

// Qt Test runs the private slots in the order they are declared. Every test body builds its own
// Fixture, so the slots can be reordered or run singly without one start-up state leaking into
// another.
class LayoutTest : public QObject {
    Q_OBJECT
private slots:
    void windowAtStart();
    void creationOrder();
    // Qt Test pairs this with geometry() by the _data ending alone. Renaming one without the other
    // leaves the QFETCH calls with no data.
    void geometry_data();
    void geometry();
    void autoSizedLabels();
    void disks();
    void numberLabels();
    void faces();
    void windowTexts();
    void everyLabelIsPlainText();
    void toolbarButtons();
    void menuTree();
    void onlyTheToolbarStripStretches();
    void focusStartsInTheFirstList();
    void f1ShowsTheRulesAndNothingElse();
    void menuMnemonics();
    void aboutBox();
    void aboutBoxCloses_data();
    void aboutBoxCloses();
    void rulesFromTheirBeginning();
    void missingRulesLeaveTheGameAlone();
};

void LayoutTest::windowAtStart() {
    Fixture fx;
    QCOMPARE(fx.mainWindow().windowTitle(), QStringLiteral("Tovlets for Windows"));
    // The window state is a set of flags and may hold others besides, so the bit is masked out
    // rather than compared as a whole.
    QVERIFY(fx.mainWindow().windowState() & Qt::WindowMaximized);
    QCOMPARE(fx.game().playTo, 25);
    // -1 lies outside the seats 0 to 5. Seat 0 is the computer, so zero could not stand for
    // "nobody's turn".
    QCOMPARE(fx.game().currentSeat, -1);
    QCOMPARE(fx.game().seatsInRotation, 0);
    QVERIFY(!fx.table().firstFlip());
    QVERIFY(!fx.playersDialog().isVisible());
    QVERIFY(!fx.aboutBox().isVisible());
    QCOMPARE(fx.playToBox()->text(), QStringLiteral("25"));
    QCOMPARE(fx.playToBox()->value(), 25);
}

void LayoutTest::creationOrder() {
    // Siblings paint and take the mouse in creation order: the disks at the
    // bottom, their numbers over them, the faces on top, the child windows
    // above everything drawn.
    Fixture fx;
    QStringList names;
    // children() holds siblings from bottom to top. raise() and lower() move a widget within this
    // list, so a stray call to either fails the test just as a changed creation order does.
    for (QObject* child : fx.tableView()->children()) {
        // Actions, layouts and timers can be children too. They have no place in the painting
        // order, so they are passed over.
        if (child->isWidgetType()) names << child->objectName();
    }
    // A new control must be entered here at its exact level. As it stands disk1 is third, number1
    // eighth and face1 twenty-eighth, so a face lies over the number and the disk at its position.
    const QStringList expected{
        "toolbarFrame", "tableFrame",    "disk1",      "disk2",      "disk3",        "disk4",
        "disk5",        "number1",       "number2",    "number3",    "number4",      "number5",
        "status",       "seatName0",     "seatName1",  "seatName2",  "seatName3",    "seatName4",
        "seatName5",    "total0",        "total1",     "total2",     "total3",       "total4",
        "total5",       "playToCaption", "oddsLegend", "face1",      "face2",        "face3",
        "face4",        "face5",         "scores0",    "scores1",    "scores2",      "scores3",
        "scores4",      "scores5",       "playButton", "quitButton", "humansButton", "playTo"};
    QCOMPARE(names, expected);
}

void LayoutTest::geometry_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("rect");
    // Rectangles are x, y, width, height within the parent. Disk 1 covers x 50 to 178 (50 + 129 -
    // 1) and disk 2 starts at 155, so neighbours overlap by 24 pixels and their stacking order
    // decides who is seen and clicked there.
    const std::vector<std::pair<const char*, QRect>> rows{
        {"tableFrame", {26, 78, 595, 309}}, {"disk1", {50, 254, 129, 114}},
        {"disk2", {155, 254, 129, 114}},    {"disk3", {260, 254, 129, 114}},
        {"disk4", {364, 254, 129, 114}},    {"disk5", {469, 254, 129, 114}},
        {"number1", {57, 252, 112, 111}},   {"number2", {163, 252, 112, 115}},
        {"number3", {267, 252, 113, 117}},  {"number4", {373, 253, 114, 115}},
        {"number5", {477, 252, 115, 119}},  {"seatName0", {115, 82, 60, 13}},
        {"seatName1", {185, 82, 60, 13}},   {"seatName2", {255, 82, 60, 13}},
        {"seatName3", {326, 82, 60, 13}},   {"seatName4", {396, 82, 60, 13}},
        {"seatName5", {466, 82, 60, 13}},   {"face1", {77, 260, 81, 106}},
        {"face2", {179, 262, 81, 106}},     {"face3", {284, 262, 81, 106}},
        {"face4", {388, 259, 81, 106}},     {"face5", {493, 260, 81, 106}},
        {"scores0", {115, 99, 60, 97}},     {"scores1", {185, 99, 60, 97}},
        {"scores2", {255, 99, 60, 97}},     {"scores3", {326, 99, 60, 97}},
        {"scores4", {396, 99, 60, 97}},     {"scores5", {466, 99, 60, 97}},
        {"playButton", {49, 2, 48, 45}},    {"quitButton", {2, 2, 48, 45}},
        {"humansButton", {96, 2, 48, 45}},  {"playTo", {577, 53, 43, 22}},
    };
    for (const auto& [name, rect] : rows) {
        // The object name doubles as the row name, so a failure report says which control moved.
        QTest::newRow(name) << QString::fromLatin1(name) << rect;
    }
}

void LayoutTest::geometry() {
    QFETCH(QString, name);
    QFETCH(QRect, rect);
    Fixture fx;
    QWidget* w = fx.find(name);
    // QVERIFY2 leaves the slot on failure, so a control that has been renamed is reported by name
    // and not dereferenced as null.
    QVERIFY2(w != nullptr, qPrintable(name));
    QCOMPARE(w->geometry(), rect);
}

void LayoutTest::autoSizedLabels() {
    // The status line, the totals and the play-to caption keep their left
    // and top edges and take the size of their text.
    Fixture fx;
    // Only the positions are fixed here. The sizes depend on the font in use, so they are measured
    // in the loop and not written down.
    const std::vector<std::pair<QString, QPoint>> rows{
        {"status", {68, 221}},  {"total0", {115, 201}},       {"total1", {185, 201}},
        {"total2", {255, 201}}, {"total3", {326, 201}},       {"total4", {396, 201}},
        {"total5", {466, 201}}, {"playToCaption", {524, 59}},
    };
    for (const auto& [name, at] : rows) {
        auto* label = fx.find<QLabel>(name);
        QVERIFY2(label != nullptr, qPrintable(name));
        QCOMPARE(label->pos(), at);
        // Comparing with the hint alone would still pass if the hint were too small for the text.
        // The width of the text in the label's own font is therefore measured as well.
        QCOMPARE(label->size(), label->sizeHint());
        QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(label->text()));
    }
}

void LayoutTest::disks() {
    Fixture fx;
    for (int p = 1; p <= 5; ++p) {
        ui::DiskWidget* d = fx.disk(p);
        QVERIFY(d->isVisible());
        QCOMPARE(d->fillColour(), QColor(128, 128, 0));
        QCOMPARE(d->outlineColour(), QColor(128, 0, 0));
        QCOMPARE(d->outlineWidth(), 3);
        QCOMPARE(d->shape(), DiskShape::Circle);
        QCOMPARE(d->position(), p);
        // The look is held by the widget and the state by the table. Both are checked, because a
        // disk can look right while the table holds another state for it.
        QCOMPARE(fx.table().disk(p).state, DiskState::Undealt);
    }
}

void LayoutTest::numberLabels() {
    Fixture fx;
    for (int p = 1; p <= 5; ++p) {
        QLabel* l = fx.number(p);
        // A hidden label neither paints nor takes the mouse, so the disk below gets the clicks
        // until the number is revealed. Text, font and alignment are already set while it is
        // hidden.
        QVERIFY(!l->isVisible());
        QCOMPARE(l->text(), QString::number(p));
        QCOMPARE(l->alignment(), Qt::AlignHCenter | Qt::AlignTop);
        QVERIFY(!opaque(l));  // the disk's colour shows around the digit
        QCOMPARE(l->font().pixelSize(), 96);
        QVERIFY(l->font().bold());
        // font().family() would only repeat the name that was asked for. QFontInfo gives the font
        // actually matched, so this fails when the family is not available and another one stands
        // in.
        QCOMPARE(QFontInfo(l->font()).family(), QStringLiteral("DejaVu Serif"));
        QCOMPARE(textColor(l), QColor(Qt::black));
    }
}

void LayoutTest::faces() {
    Fixture fx;
    for (int p = 1; p <= 5; ++p) {
        ui::FaceWidget* f = fx.face(p);
        QVERIFY(f->isVisible());
        QCOMPARE(f->mood(), Mood::Smiling);
        QCOMPARE(f->position(), p);
        QCOMPARE(f->colour(), QColor(128, 0, 128));
        // A face lies above the disk and its number. A filled background would cover both with a
        // whole rectangle instead of just the drawn face.
        QVERIFY(!f->autoFillBackground());
    }
}

void LayoutTest::windowTexts() {
    Fixture fx;
    // The index is the seat number: 0 is the computer and 1 to 5 are the human seats, in the order
    // of the controls seatName0 to seatName5.
    const QStringList headers{"Computer", "Player 1", "Player 2",
                              "Player 3", "Player 4", "Player 5"};
    for (int seat = 0; seat < 6; ++seat) {
        QLabel* h = fx.seatName(seat);
        QCOMPARE(h->text(), headers.at(seat));
        QCOMPARE(textColor(h), QColor(128, 0, 128));
        // The mask drops the vertical part of the alignment, which this test leaves open.
        QCOMPARE(h->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        QVERIFY(opaque(h));
        QCOMPARE(h->font().pixelSize(), 11);
        QVERIFY(h->font().bold());
        // The whole name fits its box, narrowed if the desktop font is wide.
        QVERIFY(h->fontMetrics().horizontalAdvance(h->text()) <= h->width());

        QLabel* t = fx.total(seat);
        // The blank after the colon belongs to the text. It counts in this comparison and in the
        // width the label takes from its text.
        QCOMPARE(t->text(), QStringLiteral("Total : "));
        QCOMPARE(textColor(t), QColor(0, 0, 128));
        QVERIFY(opaque(t));
        QCOMPARE(t->font().pixelSize(), 11);
        QVERIFY(t->font().bold());

        ui::ScoreList* list = fx.list(seat);
        QVERIFY(list->isVisible());
        QCOMPARE(list->count(), 0);
    }
    QLabel* status = fx.status();
    QCOMPARE(status->text(), QStringLiteral("Game Over"));
    QCOMPARE(textColor(status), QColor(128, 0, 0));
    QCOMPARE(status->font().pixelSize(), 19);
    QVERIFY(status->font().bold());
    QVERIFY(opaque(status));

    auto* playToCaption = fx.find<QLabel>(QStringLiteral("playToCaption"));
    QCOMPARE(playToCaption->text(), QStringLiteral("Play to:"));
    QCOMPARE(textColor(playToCaption), QColor(Qt::black));
    QCOMPARE(playToCaption->font().pixelSize(), 11);
    QVERIFY(playToCaption->font().bold());
    QVERIFY(opaque(playToCaption));
    // The window's own font is the one of every control without one.
    QCOMPARE(fx.playToText()->font().pixelSize(), 11);
    QVERIFY(fx.playToText()->font().bold());
}

void LayoutTest::everyLabelIsPlainText() {
    Fixture fx;
    // The search goes through all levels and gives 5 numbers, 1 status line, 6 seat names, 6
    // totals, 1 caption and 1 legend, 20 in all. The list is a snapshot, so labels the dialogs
    // make later enter it just once, through the additions below.
    QList<QLabel*> labels = fx.mainWindow().findChildren<QLabel*>();
    // numbers, status, seat names, totals, play-to caption, odds legend
    QCOMPARE(labels.size(), 20);
    // The dialogs make their controls when first asked for one.
    QVERIFY(fx.playersDialog().nameLabel(1) != nullptr);
    QVERIFY(fx.aboutBox().nameLabel() != nullptr);
    labels += fx.playersDialog().findChildren<QLabel*>();
    labels += fx.aboutBox().findChildren<QLabel*>();
    QCOMPARE(labels.size(), 20 + 5 + 5);
    for (QLabel* l : labels) {
        // Qt's default, AutoText, treats a text that looks like HTML as markup. Plain text shows
        // such characters as they are. A label with a pixmap shows no text, so its format does not
        // matter.
        if (l->pixmap().isNull()) QCOMPARE(l->textFormat(), Qt::PlainText);
    }
}

void LayoutTest::toolbarButtons() {
    Fixture fx;
    struct Row {
        ui::ToolbarButton* button;
        const char* caption;
        int glyph;
    };
    for (const Row& row : {Row{fx.playButton(), "&Play", 17}, Row{fx.quitButton(), "&Quit", 20},
                           Row{fx.humansButton(), "&Humans", 24}}) {
        // Setting a caption with an ampersand makes Qt give the button that letter as a shortcut
        // of its own. That is why the empty shortcut is checked separately below.
        QCOMPARE(row.button->text(), QString::fromLatin1(row.caption));
        QCOMPARE(row.button->glyphSize(), QSize(row.glyph, row.glyph));
        // value(0) gives an invalid size when the icon holds no image, so a missing glyph fails
        // the comparison and does not read past the end of the list.
        QCOMPARE(row.button->icon().availableSizes().value(0), QSize(row.glyph, row.glyph));
        // The window handles the letters, so the button holds no shortcut.
        QVERIFY(row.button->shortcut().isEmpty());
        QCOMPARE(row.button->focusPolicy(), Qt::StrongFocus);
    }
    // In screen order Quit, Play, Humans, each overlapping the next by a pixel.
    QCOMPARE(fx.quitButton()->geometry().right(), fx.playButton()->geometry().left());
    // right() is x + width - 1, the last pixel inside. Quit ends at 2 + 48 - 1 = 49, where Play
    // starts, and Play ends at 49 + 48 - 1 = 96, where Humans starts.
    QCOMPARE(fx.playButton()->geometry().right(), fx.humansButton()->geometry().left());
}

void LayoutTest::menuTree() {
    Fixture fx;
    QMenuBar* bar = fx.mainWindow().menuBar();
    QCOMPARE(bar->objectName(), QStringLiteral("menuBar"));
    struct Item {
        QString name;
        QString caption;  // empty for a separator
        bool checkable;
        // The default lets rows without a key leave this out. Such a row still checks something:
        // the item must then have no shortcut at all.
        QString keys = {};  // shown beside the item
    };
    const std::vector<std::pair<QString, std::vector<Item>>> tree{
        // The beer tally, the invitation and the last five options are added
        // to the menus without moving what was there, each with a letter of
        // its own.
        {"&File",
         {{"newGameAction", "&New Game", false, "Ctrl+N"},
          {"beerTallyAction", "&Beer Tally...", false},
          {"", "", false},
          {"inviteAction", "&Invite Players...", false},
          {"stopInvitingAction", "S&top Inviting", false},
          {"", "", false},
          {"exitAction", "E&xit", false, "Ctrl+Q"}}},
        {"&Options",
         {{"changeHumansAction", "Change &Humans", false},
          {"", "", false},
          {"computerPlaysAction", "&Computer Plays", true},
          {"fitTableAction", "&Fit Table to Window", true},
          {"soundAction", "&Sound", true},
          {"shrewdComputerAction", "Sh&rewd Computer", true},
          {"showOddsAction", "Show &Odds", true},
          {"fullScreenAction", "F&ull Screen", true, "F11"},
          {"appearanceMenuAction", "&Appearance", false}}},
        {"&Help",
         {{"aboutAction", "&About", false},
          {"", "", false},
          {"rulesAction", "&Rules of the Game", false, "F1"}}},
    };
    const QList<QAction*> menus = bar->actions();
    QCOMPARE(menus.size(), static_cast<qsizetype>(tree.size()));
    for (std::size_t m = 0; m < tree.size(); ++m) {
        QAction* menuAction = menus.at(static_cast<qsizetype>(m));
        QCOMPARE(menuAction->text(), tree.at(m).first);
        QVERIFY(menuAction->menu() != nullptr);
        const QList<QAction*> items = menuAction->menu()->actions();
        // The counts must agree before the items are compared by index. Otherwise at() could run
        // past the end of the shorter list.
        QCOMPARE(items.size(), static_cast<qsizetype>(tree.at(m).second.size()));
        // The set starts empty for each menu, since a letter has to be unique only within its own
        // menu: A serves both About and Appearance.
        QSet<QChar> letters;
        for (QAction* item : items) {
            const qsizetype amp = item->text().indexOf(QLatin1Char('&'));
            if (amp < 0) continue;
            // For "S&top Inviting" the ampersand is at index 1 and the letter at 2, a t. Lower
            // case makes "&N" and "&n" count as the same letter, as they are the same key.
            const QChar letter = item->text().at(amp + 1).toLower();
            QVERIFY2(!letters.contains(letter), qPrintable(item->text()));
            letters.insert(letter);
        }
        for (std::size_t i = 0; i < tree.at(m).second.size(); ++i) {
            const Item& want = tree.at(m).second.at(i);
            QAction* item = items.at(static_cast<qsizetype>(i));
            // Separators have an empty name in the table, so giving one an object name fails here.
            QCOMPARE(item->objectName(), want.name);
            QCOMPARE(item->isSeparator(), want.caption.isEmpty());
            if (!want.caption.isEmpty()) QCOMPARE(item->text(), want.caption);
            QCOMPARE(item->isCheckable(), want.checkable);
            QCOMPARE(item->shortcut(), QKeySequence(want.keys));
            // Every command is enabled, but Stop Inviting while nobody is invited.
            QCOMPARE(item->isEnabled(), want.name != QLatin1String("stopInvitingAction"));
        }
    }
    QVERIFY(fx.action("computerPlaysAction")->isChecked());
    // The check mark belongs to the action and the setting to the table, so both are read to show
    // that they start out in agreement.
    QVERIFY(fx.table().computerPlays());
    QVERIFY(!fx.action("fitTableAction")->isChecked());
    QVERIFY(fx.action("soundAction")->isChecked());
}

void LayoutTest::onlyTheToolbarStripStretches() {
    Fixture fx;
    QWidget* strip = fx.find(QStringLiteral("toolbarFrame"));
    QCOMPARE(strip->geometry(), QRect(0, 0, fx.tableView()->width(), 50));
    // A maximised window has its size set by the desktop, so it is restored first. The window
    // system answers later, hence the waiting checks around the resize.
    fx.mainWindow().showNormal();
    QTRY_VERIFY(!(fx.mainWindow().windowState() & Qt::WindowMaximized));
    fx.mainWindow().resize(900, 600);
    QTRY_COMPARE(fx.tableView()->width(), 900);
    QCOMPARE(strip->geometry(), QRect(0, 0, 900, 50));
    // This rectangle and the next repeat rows of geometry_data(). A control moved on purpose has
    // to be changed in both places.
    QCOMPARE(fx.find(QStringLiteral("tableFrame"))->geometry(), QRect(26, 78, 595, 309));
    QCOMPARE(fx.playToBox()->geometry(), QRect(577, 53, 43, 22));
}

void LayoutTest::focusStartsInTheFirstList() {
    Fixture fx;
    // The window's own focusWidget() is read, because the application's is null whenever the
    // window is not the active one.
    QCOMPARE(fx.mainWindow().focusWidget(), fx.list(0));
    // Tab walks the lists, the three buttons and the play-to box.
    const std::vector<QWidget*> order{
        fx.list(1),      fx.list(2),      fx.list(3),        fx.list(4),      fx.list(5),
        fx.playButton(), fx.quitButton(), fx.humansButton(), fx.playToText(), fx.list(0)};
    // Ten presses lead through the ten entries and back to the first list, which shows the chain
    // is closed. Play comes before Quit here although Quit stands to its left on the screen.
    for (QWidget* next : order) {
        fx.key(Qt::Key_Tab);
        QCOMPARE(fx.mainWindow().focusWidget(), next);
    }
}

void LayoutTest::f1ShowsTheRulesAndNothingElse() {
    // F1 is Help, Rules of the Game from wherever the focus is on the table;
    // it starts no game and types nothing.
    Fixture fx;
    const auto before = QApplication::topLevelWidgets();
    int visibleBefore = 0;
    // The visible windows are counted beforehand and not assumed to be one, so the check below
    // measures only what F1 adds.
    for (QWidget* w : before) visibleBefore += w->isVisible() ? 1 : 0;
    for (QWidget* focus :
         std::initializer_list<QWidget*>{fx.list(0), fx.playToText(), fx.playButton()}) {
        fx.mainWindow().activateWindow();
        // Closing the rules window in the previous round may leave the main window inactive for a
        // moment, and keys need an active window to reach the focus.
        QVERIFY(QTest::qWaitForWindowActive(&fx.mainWindow()));
        focus->setFocus();
        fx.key(Qt::Key_F1);
        // The pause gives a second window or a dialog opened by mistake time to appear before the
        // count.
        QTest::qWait(20);
        int visible = 0;
        for (QWidget* w : QApplication::topLevelWidgets()) visible += w->isVisible() ? 1 : 0;
        QCOMPARE(visible, visibleBefore + 1);
        QVERIFY(fx.mainWindow().rulesWindow() != nullptr);
        QVERIFY(fx.mainWindow().rulesWindow()->isVisible());
        // Left open, the window would satisfy the next round's count whether or not F1 did
        // anything.
        fx.mainWindow().rulesWindow()->close();
        QVERIFY(QApplication::activePopupWidget() == nullptr);
        QCOMPARE(fx.game().currentSeat, -1);
        QCOMPARE(fx.playToBox()->text(), QStringLiteral("25"));
    }
    QVERIFY(fx.answer.seen().empty());
}

void LayoutTest::menuMnemonics() {
    // Alt+F and Alt+O open their menus; Alt+H goes to the Humans button, so
    // the players dialog opens rather than the Help menu.
    Fixture fx;
    QMenuBar* bar = fx.mainWindow().menuBar();
    const std::vector<std::pair<Qt::Key, QString>> rows{{Qt::Key_F, "fileMenu"},
                                                        {Qt::Key_O, "optionsMenu"}};
    for (const auto& [key, menu] : rows) {
        fx.key(key, Qt::AltModifier);
        QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
        QCOMPARE(QApplication::activePopupWidget()->objectName(), menu);
        // An open menu takes the keyboard, so Escape is sent to the popup itself and not to the
        // main window.
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
        // After the popup is gone the bar can still be in keyboard mode with a title marked. It
        // would then take the next round's letter, so a second Escape leaves that mode.
        if (bar->activeAction() != nullptr) QTest::keyClick(bar, Qt::Key_Escape);
    }
    fx.playToText()->setFocus();
    // The script has to be queued before the key is pressed, because it is what closes the dialog
    // that the key opens.
    fx.answer.then([](QWidget* w) {
        QVERIFY(qobject_cast<ui::PlayersDialog*>(w) != nullptr);
        QTest::mouseClick(qobject_cast<ui::PlayersDialog*>(w)->cancelButton(), Qt::LeftButton);
    });
    fx.key(Qt::Key_H, Qt::AltModifier);
    // The checks inside the script count for nothing if it never ran, so this one catches a dialog
    // that did not come up.
    QVERIFY(fx.answer.scriptDone());
    QCOMPARE(fx.answer.seen().size(), std::size_t{1});
    QCOMPARE(fx.answer.seen().at(0).title, QStringLiteral("Human Players"));
    QVERIFY(QApplication::activePopupWidget() == nullptr);
    // The click did not take the focus from the play-to box.
    QCOMPARE(fx.mainWindow().focusWidget(), fx.playToText());
}

void LayoutTest::aboutBox() {
    Fixture fx;
    ui::AboutBox& box = fx.aboutBox();
    QCOMPARE(box.windowTitle(), QStringLiteral("About"));
    QCOMPARE(box.size(), QSize(298, 213));
    // Equal minimum and maximum sizes mean the box cannot be resized, which is what allows the
    // fixed positions below.
    QCOMPARE(box.minimumSize(), box.maximumSize());
    QVERIFY(!(box.windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(box.windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(box.panel()->geometry(), QRect(8, 8, 281, 161));
    QCOMPARE(box.iconLabel()->geometry(), QRect(8, 8, 32, 32));
    QCOMPARE(box.iconLabel()->pixmap().size(), QSize(32, 32));
    QCOMPARE(box.nameLabel()->text(), QStringLiteral("Tovlets"));
    // Positions of the labels count from the panel, not the box. The panel starts at (8, 8), so
    // this label stands at (96, 24) in the box, leaving aside any frame width of the panel.
    QCOMPARE(box.nameLabel()->pos(), QPoint(88, 16));
    QCOMPARE(textColor(box.nameLabel()), QColor(0, 0, 128));
    QCOMPARE(box.nameLabel()->font().pixelSize(), 19);
    QVERIFY(box.nameLabel()->font().bold());
    QCOMPARE(box.versionLabel()->text(), QStringLiteral("Version 1.0"));
    QCOMPARE(box.versionLabel()->pos(), QPoint(89, 40));
    // The wording is left open here and only an empty text fails.
    QVERIFY(!box.copyrightLabel()->text().isEmpty());
    QCOMPARE(box.copyrightLabel()->pos(), QPoint(8, 80));
    QCOMPARE(box.commentLabel()->text(), QStringLiteral("Free software - Enjoy"));
    QCOMPARE(box.commentLabel()->pos(), QPoint(8, 104));
    QCOMPARE(box.commentLabel()->width(), 108);
    QCOMPARE(box.okButton()->text(), QStringLiteral("OK"));
    // A width of 77 in 298 leaves 221 pixels, 111 to the left and 110 to the right, so the button
    // is centred as nearly as whole pixels allow.
    QCOMPARE(box.okButton()->geometry(), QRect(111, 178, 77, 27));
    QVERIFY(box.okButton()->isDefault());
    QVERIFY(!box.okButton()->icon().isNull());
    for (QLabel* l :
         {box.nameLabel(), box.versionLabel(), box.copyrightLabel(), box.commentLabel()}) {
        QCOMPARE(l->parentWidget(), box.panel());
    }
}

void LayoutTest::aboutBoxCloses_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("OK clicked") << "click";
    QTest::newRow("Enter") << "enter";
    // aboutBoxCloses() tests for "click" and "enter" and takes anything else as closing the frame,
    // so a new way of closing needs a branch of its own there.
    QTest::newRow("frame closed") << "close";
}

void LayoutTest::aboutBoxCloses() {
    // Help, About shows the box centred on the screen with the focus on OK.
    // Escape leaves it open; OK, Enter and the frame close it, and it opens
    // again the same each time.
    QFETCH(QString, how);
    Fixture fx;
    // The second showing finds what the first left behind, such as a focus that has moved or a box
    // no longer centred.
    for (int showing = 0; showing < 2; ++showing) {
        // The script notes what it sees and the test judges it afterwards. A failed check inside
        // the script would return before the box is closed.
        bool stayedOpen = false;
        bool focusOnOk = false;
        QPoint offCentre;
        fx.answer.then([&](QWidget* w) {
            auto* box = qobject_cast<ui::AboutBox*>(w);
            QVERIFY(box != nullptr);
            focusOnOk = box->focusWidget() == box->okButton();
            const QRect screen = box->screen()->availableGeometry();
            // The frame is measured with its title bar, against the part of the screen not taken
            // by panels or a taskbar.
            offCentre = box->frameGeometry().center() - screen.center();
            QTest::keyClick(box->windowHandle(), Qt::Key_Escape);
            // Without the pause, a box that closes a moment after Escape would still be taken for
            // one that stayed open.
            QTest::qWait(20);
            stayedOpen = box->isVisible();
            if (how == QLatin1String("click")) {
                QTest::mouseClick(box->okButton(), Qt::LeftButton);
            } else if (how == QLatin1String("enter")) {
                QTest::keyClick(box->windowHandle(), Qt::Key_Return);
            } else {
                box->close();
            }
        });
        fx.action("aboutAction")->trigger();
        QVERIFY(fx.answer.scriptDone());
        QVERIFY(stayedOpen);
        QVERIFY(focusOnOk);
        // Each centre is rounded to a whole pixel, so even a perfectly centred box may be off by
        // one.
        QVERIFY2(std::abs(offCentre.x()) <= 1 && std::abs(offCentre.y()) <= 1,
                 qPrintable(QStringLiteral("%1,%2").arg(offCentre.x()).arg(offCentre.y())));
        QVERIFY(!fx.aboutBox().isVisible());
    }
    QCOMPARE(fx.game().currentSeat, -1);
}

void LayoutTest::rulesFromTheirBeginning() {
    Fixture fx;
    fx.action("rulesAction")->trigger();
    ui::RulesWindow* rules = fx.mainWindow().rulesWindow();
    QVERIFY(rules != nullptr);
    QVERIFY(rules->isVisible());
    // A widget with a parent can still be a window of its own, and this tells that apart from a
    // panel inside the main window.
    QVERIFY(rules->isWindow());
    QVERIFY(rules->loaded());
    // It runs apart from the game: nothing modal, the game takes input.
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QTextBrowser* text = rules->text();
    QVERIFY(text->isReadOnly());
    QVERIFY(text->toPlainText().startsWith(QStringLiteral("Tovlets: Rules of the Game")));
    QVERIFY(text->toPlainText().contains(QStringLiteral("6 - v")));
    // Opened again after scrolling, it starts at the top once more.
    text->moveCursor(QTextCursor::End);
    // The window is still open here and the text pointer from before is used again. The test
    // therefore also relies on the rules window being kept, not replaced.
    fx.action("rulesAction")->trigger();
    QCOMPARE(text->textCursor().position(), 0);
    QCOMPARE(fx.game().currentSeat, -1);
    QVERIFY(fx.answer.seen().empty());
}

void LayoutTest::missingRulesLeaveTheGameAlone() {
    Fixture fx;
    // Just the first of the five names is filled in, so seat 1 is the only human and the one whose
    // turn is awaited below.
    fx.nameHumans({QStringLiteral("Ann"), {}, {}, {}, {}});
    fx.action("computerPlaysAction")->trigger();  // a human's hand, so the table waits
    fx.click(fx.playButton());
    QTRY_COMPARE(fx.game().currentSeat, 1);
    // A first flip at position 2 does not end the hand, so the total and the count of revealed
    // numbers stay put for the comparisons at the end.
    fx.flip(2, Fixture::Route::Key);
    QVERIFY(fx.revealed(2));
    // The total depends on the disk that was dealt, so it is remembered here and not written as a
    // number.
    const int handTotal = fx.game().handTotal;

    // Two ways to fail: a path that does not exist, and a directory, which exists but cannot be
    // read as a text file.
    for (const QString& path :
         {QStringLiteral("/nonexistent/tovlets/rules.txt"), QDir::tempPath()}) {
        fx.mainWindow().setRulesFile(path);
        fx.action("rulesAction")->trigger();
        ui::RulesWindow* rules = fx.mainWindow().rulesWindow();
        QVERIFY(rules->isVisible());
        QVERIFY(!rules->loaded());
        // The message must name the path of this round. The window stays open between rounds, so
        // the first round's text left standing would fail the second.
        QVERIFY(rules->text()->toPlainText().contains(path));
    }
    QCOMPARE(fx.answer.seen().size(), std::size_t{1});  // only the players dialog
    QCOMPARE(fx.game().currentSeat, 1);
    QCOMPARE(fx.game().handTotal, handTotal);
    QCOMPARE(fx.revealedCount(), 1);
}

// Supplies main() with a QApplication, which widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(LayoutTest)
#include "layout_test.moc"
