// The windows as they stand right after start-up: every control of the main
// window with its place, caption, colour and font, the menu tree, the
// painting order, the About box, the rules window and the keys that open
// nothing.
#include <QDir>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QTextBrowser>
#include <QTextCursor>

#include "ruleswindow.h"
#include "uitest.h"

using namespace tovlets;
using namespace tovlets::uitest;

namespace {
// QWidget::palette answers with the colours in force for the widget's present state, so this is
// the colour the text is painted in, whether it was set on the label itself or came down from a
// parent.
QColor textColor(const QWidget* w) {
    return w->palette().color(QPalette::WindowText);
}
// True when Qt fills the widget's rectangle with its background before painting. A label without
// this lets the siblings below it show between its letters.
bool opaque(const QWidget* w) {
    return w->autoFillBackground();
}
}  // namespace

// Every test function builds its own Fixture, so none relies on what an earlier one did. The two
// slots ending in _data only supply rows: Qt Test runs the function of the same name once for each
// row.
class DesignTest : public QObject {
    Q_OBJECT
private slots:
    void windowAtStart();
    void creationOrder();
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
    void f1DoesNothing();
    void menuMnemonics();
    void aboutBox();
    void aboutBoxCloses_data();
    void aboutBoxCloses();
    void rulesFromTheirBeginning();
    void missingRulesLeaveTheGameAlone();
};

void DesignTest::windowAtStart() {
    Fixture fx;
    QCOMPARE(fx.main().windowTitle(), QStringLiteral("Tovlets for Windows"));
    // The state is a set of flags, so the maximized bit is picked out rather than the whole value
    // compared.
    QVERIFY(fx.main().windowState() & Qt::WindowMaximized);
    QCOMPARE(fx.game().playto, 25);
    // With no game running whoseturn is -1. Later tests read the same value again to show that a
    // window or a key did not start a game.
    QCOMPARE(fx.game().whoseturn, -1);
    QCOMPARE(fx.game().numplayers, 0);
    QVERIFY(!fx.game().firstflip);
    QVERIFY(!fx.form2().isVisible());
    QVERIFY(!fx.aboutBox().isVisible());
    // The shown text and the parsed value are checked apart, since the box could display something
    // other than the number it holds.
    QCOMPARE(fx.spin()->text(), QStringLiteral("25"));
    QCOMPARE(fx.spin()->value(), 25);
}

void DesignTest::creationOrder() {
    // Siblings paint and take the mouse in creation order: the disks at the
    // bottom, their numbers over them, the faces on top, the child windows
    // above everything drawn.
    Fixture fx;
    QStringList names;
    // QObject keeps its children in creation order, and for widgets Qt uses that same list as the
    // stacking order, moving an entry on raise() or lower(). One comparison therefore covers both
    // the order of creation and any later restacking.
    for (QObject* child : fx.surface()->children()) {
        // The surface may own objects that are not widgets; these paint nothing and are left out.
        if (child->isWidgetType()) names << child->objectName();
    }
    // Bevel2 and Bevel1 must stay in front of the list, since a frame created later would be
    // painted over the disks. The spin box is last and so lies over everything else.
    const QStringList expected{
        "Bevel2",       "Bevel1",   "tovlet1",      "tovlet2",      "tovlet3",      "tovlet4",
        "tovlet5",      "Label1",   "Label2",       "Label3",       "Label4",       "Label5",
        "Label6",       "Label7",   "playerlabel1", "playerlabel2", "playerlabel3", "playerlabel4",
        "playerlabel5", "total",    "total1",       "total2",       "total3",       "total4",
        "total5",       "Label8",   "face1",        "face2",        "face3",        "face4",
        "face5",        "ListBox1", "player1",      "player2",      "player3",      "player4",
        "player5",      "BitBtn1",  "btnquit",      "BitBtn3",      "SpinEdit1"};
    QCOMPARE(names, expected);
}

// The controls with a fixed rectangle, relative to their parent. Labels that size themselves to
// their text are in autoSizedLabels, and Bevel2, which follows the window's width, is in
// onlyTheToolbarStripStretches.
void DesignTest::geometry_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("rect");
    // The positions are written out because they follow no even step: the disks start at 50, 155,
    // 260, 364 and 469, so the gaps are 105, 105, 104 and 105, and player5 stands one pixel lower
    // than the other lists. Neighbouring disk boxes overlap: tovlet1 reaches 50 + 129 = 179, past
    // tovlet2's left edge at 155.
    const std::vector<std::pair<const char*, QRect>> rows{
        {"Bevel1", {26, 78, 595, 309}},      {"tovlet1", {50, 254, 129, 114}},
        {"tovlet2", {155, 254, 129, 114}},   {"tovlet3", {260, 254, 129, 114}},
        {"tovlet4", {364, 254, 129, 114}},   {"tovlet5", {469, 254, 129, 114}},
        {"Label1", {57, 252, 112, 111}},     {"Label2", {163, 252, 112, 115}},
        {"Label3", {267, 252, 113, 117}},    {"Label4", {373, 253, 114, 115}},
        {"Label5", {477, 252, 115, 119}},    {"Label7", {115, 82, 54, 13}},
        {"playerlabel1", {185, 82, 60, 13}}, {"playerlabel2", {255, 82, 47, 13}},
        {"playerlabel3", {326, 82, 59, 13}}, {"playerlabel4", {396, 82, 60, 13}},
        {"playerlabel5", {466, 82, 60, 13}}, {"face1", {77, 260, 81, 106}},
        {"face2", {179, 262, 81, 106}},      {"face3", {284, 262, 81, 106}},
        {"face4", {388, 259, 81, 106}},      {"face5", {493, 260, 81, 106}},
        {"ListBox1", {115, 99, 60, 97}},     {"player1", {185, 99, 60, 97}},
        {"player2", {255, 99, 60, 97}},      {"player3", {326, 99, 60, 97}},
        {"player4", {396, 99, 60, 97}},      {"player5", {466, 100, 60, 97}},
        {"BitBtn1", {49, 2, 48, 45}},        {"btnquit", {2, 2, 48, 45}},
        {"BitBtn3", {96, 2, 48, 45}},        {"SpinEdit1", {577, 53, 43, 22}},
    };
    for (const auto& [name, rect] : rows) {
        QTest::newRow(name) << QString::fromLatin1(name) << rect;
    }
}

void DesignTest::geometry() {
    QFETCH(QString, name);
    QFETCH(QRect, rect);
    Fixture fx;
    QWidget* w = fx.find(name);
    // A failed check returns from the test function, so a wrong name is reported here and the null
    // pointer is never used below.
    QVERIFY2(w != nullptr, qPrintable(name));
    QCOMPARE(w->geometry(), rect);
}

void DesignTest::autoSizedLabels() {
    // The status line, the totals and the play-to caption keep their left
    // and top edges and take the size of their text.
    Fixture fx;
    // Only the top left corner is listed. Width and height depend on the font as it is rendered,
    // so they are compared with the label's own measurements instead of fixed numbers.
    const std::vector<std::pair<QString, QPoint>> rows{
        {"Label6", {68, 221}},  {"total", {115, 201}},  {"total1", {185, 201}},
        {"total2", {261, 201}}, {"total3", {329, 201}}, {"total4", {400, 201}},
        {"total5", {468, 201}}, {"Label8", {524, 59}},
    };
    for (const auto& [name, at] : rows) {
        auto* label = fx.find<QLabel>(name);
        QVERIFY2(label != nullptr, qPrintable(name));
        QCOMPARE(label->pos(), at);
        QCOMPARE(label->size(), label->sizeHint());
        // The size hint alone could be wrong along with the size; measuring the text independently
        // shows that it is not cut off.
        QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(label->text()));
    }
}

void DesignTest::disks() {
    Fixture fx;
    for (int p = 1; p <= 5; ++p) {
        ui::TShape* d = fx.disk(p);
        QVERIFY(d->isVisible());
        QCOMPARE(d->brushColor(), QColor(128, 128, 0));
        QCOMPARE(d->penColor(), QColor(128, 0, 0));
        QCOMPARE(d->penWidth(), 3);
        QCOMPARE(d->shape(), TShapeType::stCircle);
        // The tag and the position are separate values which both equal p at the start.
        QCOMPARE(d->tag(), p);
        QCOMPARE(d->position(), p);
        // The colour is held twice, in the painted shape and in the table's record of the tovlet,
        // and the two have to begin in step.
        QCOMPARE(fx.table().tovlet(p).Color, clOlive);
    }
}

void DesignTest::numberLabels() {
    Fixture fx;
    for (int p = 1; p <= 5; ++p) {
        QLabel* l = fx.number(p);
        // Before a game each number is hidden while the face on the same disk is visible; faces()
        // checks the other half.
        QVERIFY(!l->isVisible());
        QCOMPARE(l->text(), QString::number(p));
        QCOMPARE(l->property("Tag").toInt(), p);
        QCOMPARE(l->alignment(), Qt::AlignHCenter | Qt::AlignTop);
        QVERIFY(!opaque(l));  // the disk's colour shows around the digit
        // QFont::pixelSize gives -1 for a font sized in points, so this check, like the others of
        // its kind, also requires the font to be set in pixels and thus not to vary with the
        // screen's resolution.
        QCOMPARE(l->font().pixelSize(), 96);
        QVERIFY(l->font().bold());
        // QFontInfo names the font actually found, not the one asked for. The check fails where
        // DejaVu Serif cannot be found and Qt substitutes another family.
        QCOMPARE(QFontInfo(l->font()).family(), QStringLiteral("DejaVu Serif"));
        QCOMPARE(textColor(l), QColor(Qt::black));
    }
}

void DesignTest::faces() {
    Fixture fx;
    for (int p = 1; p <= 5; ++p) {
        ui::TFaceLabel* f = fx.face(p);
        QVERIFY(f->isVisible());
        QCOMPARE(f->caption(), QStringLiteral("J"));
        QVERIFY(f->smiling());
        QCOMPARE(f->tag(), p);
        QCOMPARE(f->color(), QColor(128, 0, 128));
        QVERIFY(!f->autoFillBackground());
    }
}

void DesignTest::windowTexts() {
    Fixture fx;
    const QStringList headers{"Computer", "Player 1", "Player 2",
                              "Player 3", "Player 4", "Player 5"};
    // Seat 0 is the computer and seats 1 to 5 are the players; header, total and list all take the
    // same index.
    for (int seat = 0; seat < 6; ++seat) {
        QLabel* h = fx.header(seat);
        QCOMPARE(h->text(), headers.at(seat));
        QCOMPARE(textColor(h), QColor(128, 0, 128));
        // Only the horizontal part is compared, which leaves the vertical alignment free.
        QCOMPARE(h->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        QVERIFY(opaque(h));
        QCOMPARE(h->font().pixelSize(), 11);
        QVERIFY(h->font().bold());
        // The whole name fits its box, narrowed if the desktop font is wide.
        QVERIFY(h->fontMetrics().horizontalAdvance(h->text()) <= h->width());

        QLabel* t = fx.total(seat);
        // The space after the colon is part of the text and is compared too.
        QCOMPARE(t->text(), QStringLiteral("Total : "));
        QCOMPARE(textColor(t), QColor(0, 0, 128));
        QVERIFY(opaque(t));
        QCOMPARE(t->font().pixelSize(), 11);
        QVERIFY(t->font().bold());

        QListWidget* list = fx.list(seat);
        QVERIFY(list->isVisible());
        QCOMPARE(list->count(), 0);
        QCOMPARE(list->property("Tag").toInt(), seat);
    }
    QLabel* status = fx.status();
    QCOMPARE(status->text(), QStringLiteral("Game Over"));
    QCOMPARE(textColor(status), QColor(128, 0, 0));
    QCOMPARE(status->font().pixelSize(), 19);
    QVERIFY(status->font().bold());
    QVERIFY(opaque(status));

    auto* label8 = fx.find<QLabel>(QStringLiteral("Label8"));
    QCOMPARE(label8->text(), QStringLiteral("Play to:"));
    QCOMPARE(textColor(label8), QColor(Qt::black));
    QCOMPARE(label8->font().pixelSize(), 11);
    QVERIFY(label8->font().bold());
    QVERIFY(opaque(label8));
    // The window's own font is the one of every control without one.
    QCOMPARE(fx.spinText()->font().pixelSize(), 11);
    QVERIFY(fx.spinText()->font().bold());
}

void DesignTest::everyLabelIsPlainText() {
    Fixture fx;
    QList<QLabel*> labels = fx.main().findChildren<QLabel*>();
    // The search goes through all levels below the main window: 5 numbers, 1 status line, 6
    // headers, 6 totals and Label8 make 19. The faces are not among them, and a label added
    // anywhere in the window has to be counted here.
    QCOMPARE(labels.size(), 19);  // numbers, status, headers, totals, Label8
    labels += fx.form2().findChildren<QLabel*>();
    labels += fx.aboutBox().findChildren<QLabel*>();
    QCOMPARE(labels.size(), 19 + 5 + 5);
    for (QLabel* l : labels) {
        // A QLabel left at its default format guesses whether its text is markup, so a text with
        // tags in it would be rendered instead of shown as typed. A label that carries a picture
        // has no text to protect and is passed over.
        if (l->pixmap().isNull()) QCOMPARE(l->textFormat(), Qt::PlainText);
    }
}

void DesignTest::toolbarButtons() {
    Fixture fx;
    struct Row {
        ui::TBitBtn* button;
        const char* caption;
        int glyph;
    };
    for (const Row& row : {Row{fx.playButton(), "&Play", 17}, Row{fx.quitButton(), "&Quit", 20},
                           Row{fx.humansButton(), "&Humans", 24}}) {
        QCOMPARE(row.button->text(), QString::fromLatin1(row.caption));
        QCOMPARE(row.button->glyphSize(), QSize(row.glyph, row.glyph));
        // value(0) yields an invalid size when the icon is empty, so a button without a picture
        // fails the comparison instead of reading past the end of the list.
        QCOMPARE(row.button->icon().availableSizes().value(0), QSize(row.glyph, row.glyph));
        // The window handles the letters, so the button holds no shortcut.
        QVERIFY(row.button->shortcut().isEmpty());
        QCOMPARE(row.button->focusPolicy(), Qt::StrongFocus);
    }
    // In screen order Quit, Play, Humans, each overlapping the next by a pixel.
    QCOMPARE(fx.quitButton()->geometry().right(), fx.playButton()->geometry().left());
    QCOMPARE(fx.playButton()->geometry().right(), fx.humansButton()->geometry().left());
}

void DesignTest::menuTree() {
    Fixture fx;
    QMenuBar* bar = fx.main().menuBar();
    QCOMPARE(bar->objectName(), QStringLiteral("MainMenu1"));
    struct Item {
        QString name;
        QString caption;  // empty for a separator
        bool checkable;
    };
    const std::vector<std::pair<QString, std::vector<Item>>> tree{
        {"&File", {{"NewGame1", "&New Game", false}, {"N1", "", false}, {"Exit1", "E&xit", false}}},
        {"&Options",
         {{"ChangePlayers1", "Change &Humans", false},
          {"N2", "", false},
          {"ComputerPlays1", "&Computer Plays", true}}},
        {"&Help",
         {{"About1", "&About", false},
          {"N3", "", false},
          {"RulesoftheGame1", "&Rules of the Game", false}}},
    };
    const QList<QAction*> menus = bar->actions();
    // QCOMPARE needs both sides to have the same type, hence the cast from the vector's unsigned
    // size. Equal sizes also make the at() calls below valid for every index.
    QCOMPARE(menus.size(), static_cast<qsizetype>(tree.size()));
    for (std::size_t m = 0; m < tree.size(); ++m) {
        QAction* menuAction = menus.at(static_cast<qsizetype>(m));
        QCOMPARE(menuAction->text(), tree.at(m).first);
        QVERIFY(menuAction->menu() != nullptr);
        const QList<QAction*> items = menuAction->menu()->actions();
        QCOMPARE(items.size(), static_cast<qsizetype>(tree.at(m).second.size()));
        for (std::size_t i = 0; i < tree.at(m).second.size(); ++i) {
            const Item& want = tree.at(m).second.at(i);
            QAction* item = items.at(static_cast<qsizetype>(i));
            QCOMPARE(item->objectName(), want.name);
            // An empty caption in the table stands for a separator, so this line checks both
            // directions: no separator where an item is expected and no item where a separator is.
            QCOMPARE(item->isSeparator(), want.caption.isEmpty());
            if (!want.caption.isEmpty()) QCOMPARE(item->text(), want.caption);
            QCOMPARE(item->isCheckable(), want.checkable);
            QVERIFY(item->shortcut().isEmpty());
            QVERIFY(item->isEnabled());
        }
    }
    // The tick in the menu and the table's flag are two records of one setting and must agree from
    // the start.
    QVERIFY(fx.action("ComputerPlays1")->isChecked());
    QVERIFY(fx.table().computerPlays());
}

void DesignTest::onlyTheToolbarStripStretches() {
    Fixture fx;
    QWidget* strip = fx.find(QStringLiteral("Bevel2"));
    QCOMPARE(strip->geometry(), QRect(0, 0, fx.surface()->width(), 50));
    // The window starts maximized, so it is brought back to normal before it is given a size of
    // its own. The change of state may arrive later through the window system, so the test polls
    // for it.
    fx.main().showNormal();
    QTRY_VERIFY(!(fx.main().windowState() & Qt::WindowMaximized));
    fx.main().resize(900, 600);
    QTRY_COMPARE(fx.surface()->width(), 900);
    // The strip takes the new width and keeps its height of 50. Bevel1 and the spin box stand for
    // the fixed controls: their rectangles are the ones listed in geometry_data.
    QCOMPARE(strip->geometry(), QRect(0, 0, 900, 50));
    QCOMPARE(fx.find(QStringLiteral("Bevel1"))->geometry(), QRect(26, 78, 595, 309));
    QCOMPARE(fx.spin()->geometry(), QRect(577, 53, 43, 22));
}

void DesignTest::focusStartsInTheFirstList() {
    Fixture fx;
    QCOMPARE(fx.main().focusWidget(), fx.list(0));
    // Tab walks the lists, the three buttons and the play-to box.
    const std::vector<QWidget*> order{
        fx.list(1),      fx.list(2),      fx.list(3),        fx.list(4),    fx.list(5),
        fx.playButton(), fx.quitButton(), fx.humansButton(), fx.spinText(), fx.list(0)};
    for (QWidget* next : order) {
        fx.key(Qt::Key_Tab);
        // The focus is asked of the window, not the application, so the answer does not depend on
        // the window being active.
        QCOMPARE(fx.main().focusWidget(), next);
    }
}

void DesignTest::f1DoesNothing() {
    Fixture fx;
    const auto before = QApplication::topLevelWidgets();
    // Hidden top-level windows exist as well, so the visible ones are counted; a window that
    // merely becomes visible is noticed although no new one was created.
    int visibleBefore = 0;
    for (QWidget* w : before) visibleBefore += w->isVisible() ? 1 : 0;
    for (QWidget* focus :
         std::initializer_list<QWidget*>{fx.list(0), fx.spinText(), fx.playButton()}) {
        focus->setFocus();
        fx.key(Qt::Key_F1);
        // There is no event to wait for when nothing is expected, so a short pause gives a late
        // window the chance to appear before the count.
        QTest::qWait(20);
        int visible = 0;
        for (QWidget* w : QApplication::topLevelWidgets()) visible += w->isVisible() ? 1 : 0;
        QCOMPARE(visible, visibleBefore);
        QVERIFY(QApplication::activePopupWidget() == nullptr);
        QCOMPARE(fx.game().whoseturn, -1);
        QCOMPARE(fx.spin()->text(), QStringLiteral("25"));
    }
    QVERIFY(fx.answer.seen().empty());
}

void DesignTest::menuMnemonics() {
    // Alt+F and Alt+O open their menus; Alt+H goes to the Humans button, so
    // the players dialog opens rather than the Help menu.
    Fixture fx;
    QMenuBar* bar = fx.main().menuBar();
    const std::vector<std::pair<Qt::Key, QString>> rows{{Qt::Key_F, "File1"},
                                                        {Qt::Key_O, "Options1"}};
    for (const auto& [key, menu] : rows) {
        fx.key(key, Qt::AltModifier);
        QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
        QCOMPARE(QApplication::activePopupWidget()->objectName(), menu);
        // An open menu has the keyboard, so Escape is sent to the popup itself and not to the main
        // window.
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
        // Closing the menu can leave its title selected in the bar, which would then take the next
        // key. A second Escape releases it before the next row.
        if (bar->activeAction() != nullptr) QTest::keyClick(bar, Qt::Key_Escape);
    }
    fx.spinText()->setFocus();
    // The handler is queued before the key is pressed, because it has to act while the dialog is
    // open; right after the key the script is already expected to be done.
    fx.answer.then([](QWidget* w) {
        QVERIFY(qobject_cast<ui::TForm2*>(w) != nullptr);
        QTest::mouseClick(qobject_cast<ui::TForm2*>(w)->cancelButton(), Qt::LeftButton);
    });
    fx.key(Qt::Key_H, Qt::AltModifier);
    QVERIFY(fx.answer.scriptDone());
    QCOMPARE(fx.answer.seen().size(), std::size_t{1});
    QCOMPARE(fx.answer.seen().at(0).title, QStringLiteral("Human Players"));
    QVERIFY(QApplication::activePopupWidget() == nullptr);
    // The click did not take the focus from the play-to box.
    QCOMPARE(fx.main().focusWidget(), fx.spinText());
}

void DesignTest::aboutBox() {
    Fixture fx;
    ui::TAboutBox& box = fx.aboutBox();
    QCOMPARE(box.windowTitle(), QStringLiteral("About"));
    QCOMPARE(box.size(), QSize(298, 213));
    // Equal minimum and maximum sizes mean that the box cannot be resized.
    QCOMPARE(box.minimumSize(), box.maximumSize());
    QVERIFY(!(box.windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(box.windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(box.Panel1->geometry(), QRect(8, 8, 281, 161));
    QCOMPARE(box.ProgramIcon->geometry(), QRect(8, 8, 32, 32));
    QCOMPARE(box.ProgramIcon->pixmap().size(), QSize(32, 32));
    QCOMPARE(box.ProductName->text(), QStringLiteral("Tovlets"));
    // Positions are relative to the parent, and the loop at the end confirms that the text labels
    // sit in Panel1. The panel is at 8, 8, so the name at 88, 16 appears at 96, 24 in the box.
    QCOMPARE(box.ProductName->pos(), QPoint(88, 16));
    QCOMPARE(textColor(box.ProductName), QColor(0, 0, 128));
    QCOMPARE(box.ProductName->font().pixelSize(), 19);
    QVERIFY(box.ProductName->font().bold());
    QCOMPARE(box.Version->text(), QStringLiteral("Version 1.0"));
    QCOMPARE(box.Version->pos(), QPoint(89, 40));
    QVERIFY(!box.Copyright->text().isEmpty());
    QCOMPARE(box.Copyright->pos(), QPoint(8, 80));
    QCOMPARE(box.Comments->text(), QStringLiteral("Freeware - Enjoy"));
    QCOMPARE(box.Comments->pos(), QPoint(8, 104));
    QCOMPARE(box.Comments->width(), 108);
    QCOMPARE(box.OKButton->text(), QStringLiteral("OK"));
    QCOMPARE(box.OKButton->geometry(), QRect(111, 178, 77, 27));
    QVERIFY(box.OKButton->isDefault());
    QVERIFY(!box.OKButton->icon().isNull());
    for (QLabel* l : {box.ProductName, box.Version, box.Copyright, box.Comments}) {
        QCOMPARE(l->parentWidget(), box.Panel1);
    }
}

void DesignTest::aboutBoxCloses_data() {
    // The strings are matched in aboutBoxCloses, where any value other than click and enter takes
    // the branch that closes the frame.
    QTest::addColumn<QString>("how");
    QTest::newRow("OK clicked") << "click";
    QTest::newRow("Enter") << "enter";
    QTest::newRow("frame closed") << "close";
}

void DesignTest::aboutBoxCloses() {
    // Help, About shows the box centred on the screen with the focus on OK.
    // Escape leaves it open; OK, Enter and the frame close it, and it opens
    // again the same each time.
    QFETCH(QString, how);
    Fixture fx;
    // The second showing uses the same box, so a state left over from the first one would be
    // caught.
    for (int showing = 0; showing < 2; ++showing) {
        bool stayedOpen = false;
        bool focusOnOk = false;
        QPoint offCentre;
        // A failed QVERIFY in here leaves only the lambda, and the box would stay open. The
        // findings are therefore stored in the variables above and judged once the box has closed.
        fx.answer.then([&](QWidget* w) {
            auto* box = qobject_cast<ui::TAboutBox*>(w);
            QVERIFY(box != nullptr);
            focusOnOk = box->focusWidget() == box->OKButton;
            const QRect screen = box->screen()->availableGeometry();
            offCentre = box->frameGeometry().center() - screen.center();
            // A QDialog closes on Escape by default, so this checks a deliberate exception. The
            // key goes to the native window and travels the normal way to the focused control.
            QTest::keyClick(box->windowHandle(), Qt::Key_Escape);
            QTest::qWait(20);
            stayedOpen = box->isVisible();
            if (how == QLatin1String("click")) {
                QTest::mouseClick(box->OKButton, Qt::LeftButton);
            } else if (how == QLatin1String("enter")) {
                QTest::keyClick(box->windowHandle(), Qt::Key_Return);
            } else {
                box->close();
            }
        });
        fx.action("About1")->trigger();
        QVERIFY(fx.answer.scriptDone());
        QVERIFY(stayedOpen);
        QVERIFY(focusOnOk);
        // QRect::center rounds to whole pixels: a span of 298 from 0 has its centre at 148, not
        // 148.5. One pixel either way is therefore allowed.
        QVERIFY2(std::abs(offCentre.x()) <= 1 && std::abs(offCentre.y()) <= 1,
                 qPrintable(QStringLiteral("%1,%2").arg(offCentre.x()).arg(offCentre.y())));
        QVERIFY(!fx.aboutBox().isVisible());
    }
    QCOMPARE(fx.game().whoseturn, -1);
}

void DesignTest::rulesFromTheirBeginning() {
    Fixture fx;
    fx.action("RulesoftheGame1")->trigger();
    ui::RulesWindow* rules = fx.main().rulesWindow();
    QVERIFY(rules != nullptr);
    QVERIFY(rules->isVisible());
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
    fx.action("RulesoftheGame1")->trigger();
    QCOMPARE(text->textCursor().position(), 0);
    QCOMPARE(fx.game().whoseturn, -1);
    QVERIFY(fx.answer.seen().empty());
}

void DesignTest::missingRulesLeaveTheGameAlone() {
    Fixture fx;
    // One name and four empty ones leave a single human, who has seat 1 and is the one waited for
    // below.
    fx.nameHumans({QStringLiteral("Ann"), {}, {}, {}, {}});
    // The item starts ticked, so one trigger switches the computer's play off.
    fx.action("ComputerPlays1")->trigger();  // a human's hand, so the table waits
    fx.click(fx.playButton());
    QTRY_COMPARE(fx.game().whoseturn, 1);
    fx.flip(2, Fixture::Route::Key);
    QVERIFY(fx.revealed(2));
    // The total is remembered before the rules are opened, so the check at the end needs no
    // knowledge of which number was turned up.
    const int handtotal = fx.game().handtotal;

    // Two different failures: a path that does not exist, and a directory, which exists but cannot
    // be read as a text file. In both cases the window still opens and names the path.
    for (const QString& path :
         {QStringLiteral("/nonexistent/tovlets/rules.txt"), QDir::tempPath()}) {
        fx.main().setRulesFile(path);
        fx.action("RulesoftheGame1")->trigger();
        ui::RulesWindow* rules = fx.main().rulesWindow();
        QVERIFY(rules->isVisible());
        QVERIFY(!rules->loaded());
        QVERIFY(rules->text()->toPlainText().contains(path));
    }
    QCOMPARE(fx.answer.seen().size(), std::size_t{1});  // only the players dialog
    QCOMPARE(fx.game().whoseturn, 1);
    QCOMPARE(fx.game().handtotal, handtotal);
    // The tovlet flipped before is still the only one turned, so opening the rules neither ended
    // the hand nor reset it.
    QCOMPARE(fx.revealedCount(), 1);
}

// Supplies main with the application object that widgets need and runs the slots. The class is
// declared in a source file, so its moc output has to be included after it.
QTEST_MAIN(DesignTest)
#include "design_test.moc"
