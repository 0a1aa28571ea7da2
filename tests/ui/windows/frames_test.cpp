// SPDX-License-Identifier: GPL-3.0-or-later
// The frames the program's boxes ask an X window manager for, read back from
// the X server while each box is open under a real window manager
// (tests/install/check-dialog-frames.sh starts one): a dialog, kept over the
// main window, with a caption, its system menu and a close button but
// neither a minimize nor a maximize button, and one size only unless it is
// meant to be sized. What the manager then allows the box is read as well.
#include <xcb/xcb.h>
#include <QGuiApplication>

#include <cstdlib>
#include <cstring>

#include "kept/beertally.h"
#include "mainwindow.h"
#include "uitest.h"
#include "windows/invitationwindow.h"
#include "windows/playersdialog.h"
#include "windows/ruleswindow.h"
#include "windows/tallywindow.h"

using namespace tovlets;
using namespace tovlets::uitest;

namespace {

// The invitation listens on the loopback only.
const bool kLoopbackOnly = qputenv("TOVLETS_INVITE_ADDRESS", "127.0.0.1");

// The bits of the Motif hints' words: which words count, the functions a
// manager may offer and the decorations it may draw.
constexpr quint32 kMotifFunctions = 1 << 0;
constexpr quint32 kMotifDecorations = 1 << 1;
constexpr quint32 kFunctionMove = 1 << 2;
constexpr quint32 kFunctionMinimize = 1 << 3;
constexpr quint32 kFunctionMaximize = 1 << 4;
constexpr quint32 kFunctionClose = 1 << 5;
constexpr quint32 kDecorationBorder = 1 << 1;
constexpr quint32 kDecorationTitle = 1 << 3;
constexpr quint32 kDecorationMenu = 1 << 4;
constexpr quint32 kDecorationMinimize = 1 << 5;
constexpr quint32 kDecorationMaximize = 1 << 6;
// The size hints' flags for a least and a greatest size.
constexpr quint32 kMinimumSize = 1 << 4;
constexpr quint32 kMaximumSize = 1 << 5;

xcb_connection_t* connection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_atom_t atom(const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection(),
        xcb_intern_atom(connection(), 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t result = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return result;
}

QString atomName(xcb_atom_t a) {
    xcb_get_atom_name_reply_t* reply =
        xcb_get_atom_name_reply(connection(), xcb_get_atom_name(connection(), a), nullptr);
    if (reply == nullptr) return QString::number(a);
    const QString name =
        QString::fromLatin1(xcb_get_atom_name_name(reply), xcb_get_atom_name_name_length(reply));
    std::free(reply);
    return name;
}

// A property of 32-bit words (atoms, window ids, cardinals), empty when the
// window has none.
QList<quint32> windowProperty(xcb_window_t window, const char* name) {
    QList<quint32> words;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection(),
        xcb_get_property(connection(), 0, window, atom(name), XCB_GET_PROPERTY_TYPE_ANY, 0, 256),
        nullptr);
    if (reply != nullptr && reply->format == 32) {
        const auto* values = static_cast<const quint32*>(xcb_get_property_value(reply));
        const int count = xcb_get_property_value_length(reply) / 4;
        for (int i = 0; i < count; ++i) words << values[i];
    }
    std::free(reply);
    return words;
}

QStringList atomNames(const QList<quint32>& atoms) {
    QStringList names;
    for (quint32 a : atoms) names << atomName(a);
    return names;
}

QSize windowSize(xcb_window_t window) {
    xcb_get_geometry_reply_t* reply =
        xcb_get_geometry_reply(connection(), xcb_get_geometry(connection(), window), nullptr);
    const QSize size = reply != nullptr ? QSize(reply->width, reply->height) : QSize();
    std::free(reply);
    return size;
}

// The group of windows the window belongs to, from its window manager hints.
quint32 windowGroup(xcb_window_t window) {
    constexpr quint32 kGroupHint = 1 << 6;
    const QList<quint32> hints = windowProperty(window, "WM_HINTS");
    return hints.size() >= 9 && (hints.at(0) & kGroupHint) != 0 ? hints.at(8)
                                                                : quint32{XCB_WINDOW_NONE};
}

// The window manager has taken the window in: it has told the window its
// frame and what it may do with it.
bool managed(xcb_window_t window) {
    return !windowProperty(window, "_NET_FRAME_EXTENTS").isEmpty() &&
           !windowProperty(window, "_NET_WM_ALLOWED_ACTIONS").isEmpty();
}

// A box as it is open on the display: a dialog's frame in every hint, and
// what the window manager allows it in consequence.
void checkFrame(QWidget* box, QWidget* mainWindow, bool sizeable) {
    const auto window = static_cast<xcb_window_t>(box->winId());
    QVERIFY2(QTest::qWaitFor([window] { return managed(window); }, kWait),
             "the window manager did not take the box in");
    QVERIFY(QTest::qWaitForWindowActive(box, kWait));

    // A dialog first of all; the manager may fall back on the types after it.
    const QStringList types = atomNames(windowProperty(window, "_NET_WM_WINDOW_TYPE"));
    QVERIFY2(!types.isEmpty() && types.first() == QLatin1String("_NET_WM_WINDOW_TYPE_DIALOG"),
             qPrintable(types.join(QLatin1String(", "))));
    // Kept over the main window: a box of the main window's is transient for
    // it, a box of the program's own for the program's whole window group.
    const QList<quint32> transientFor = windowProperty(window, "WM_TRANSIENT_FOR");
    const auto main = static_cast<xcb_window_t>(mainWindow->winId());
    if (box->parentWidget() == mainWindow) {
        QCOMPARE(transientFor, QList<quint32>{main});
    } else {
        const quint32 group = windowGroup(main);
        QVERIFY2(group != XCB_WINDOW_NONE, "the main window names no window group");
        QCOMPARE(windowGroup(window), group);
        QCOMPARE(transientFor, QList<quint32>{group});
    }

    const QList<quint32> motif = windowProperty(window, "_MOTIF_WM_HINTS");
    QVERIFY2(motif.size() >= 3, "no Motif hints");
    const QString words = QStringLiteral("Motif hints 0x%1, 0x%2, 0x%3")
                              .arg(motif.at(0), 0, 16)
                              .arg(motif.at(1), 0, 16)
                              .arg(motif.at(2), 0, 16);
    const quint32 functions = motif.at(1);
    const quint32 decorations = motif.at(2);
    QVERIFY2((motif.at(0) & kMotifFunctions) != 0, qPrintable(words));
    QVERIFY2((motif.at(0) & kMotifDecorations) != 0, qPrintable(words));
    QVERIFY2((functions & (kFunctionMove | kFunctionClose)) == (kFunctionMove | kFunctionClose),
             qPrintable(words));
    QVERIFY2((functions & (kFunctionMinimize | kFunctionMaximize)) == 0, qPrintable(words));
    const quint32 frame = kDecorationBorder | kDecorationTitle | kDecorationMenu;
    QVERIFY2((decorations & frame) == frame, qPrintable(words));
    QVERIFY2((decorations & (kDecorationMinimize | kDecorationMaximize)) == 0, qPrintable(words));

    const QList<quint32> hints = windowProperty(window, "WM_NORMAL_HINTS");
    QVERIFY2(hints.size() >= 9, "no size hints");
    const QSize least =
        (hints.at(0) & kMinimumSize) != 0 ? QSize(int(hints.at(5)), int(hints.at(6))) : QSize();
    const QSize greatest =
        (hints.at(0) & kMaximumSize) != 0 ? QSize(int(hints.at(7)), int(hints.at(8))) : QSize();
    const QSize size = windowSize(window);
    const QString sizes = QStringLiteral("least %1x%2, greatest %3x%4, open at %5x%6")
                              .arg(least.width())
                              .arg(least.height())
                              .arg(greatest.width())
                              .arg(greatest.height())
                              .arg(size.width())
                              .arg(size.height());
    const QStringList allowed = atomNames(windowProperty(window, "_NET_WM_ALLOWED_ACTIONS"));
    const QString actions = allowed.join(QLatin1String(", "));
    QVERIFY2(allowed.contains(QLatin1String("_NET_WM_ACTION_CLOSE")), qPrintable(actions));
    QVERIFY2(allowed.contains(QLatin1String("_NET_WM_ACTION_MOVE")), qPrintable(actions));
    if (sizeable) {
        QVERIFY2(!least.isValid() || !greatest.isValid() || least != greatest, qPrintable(sizes));
        QVERIFY2(allowed.contains(QLatin1String("_NET_WM_ACTION_RESIZE")), qPrintable(actions));
    } else {
        QVERIFY2(least.isValid() && least == greatest && greatest == size, qPrintable(sizes));
        QVERIFY2(!allowed.contains(QLatin1String("_NET_WM_ACTION_RESIZE")), qPrintable(actions));
        QVERIFY2(!allowed.contains(QLatin1String("_NET_WM_ACTION_MAXIMIZE_HORZ")),
                 qPrintable(actions));
        QVERIFY2(!allowed.contains(QLatin1String("_NET_WM_ACTION_MAXIMIZE_VERT")),
                 qPrintable(actions));
    }
}

// The window and the whole of its frame lie within its screen's free area,
// once the window manager has framed it.
void checkFits(QWidget* w) {
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QTRY_VERIFY_WITH_TIMEOUT(!w->windowHandle()->frameMargins().isNull(), kWait);
    const QRect area = w->screen()->availableGeometry();
    auto where = [w, area] {
        return w->objectName() + QStringLiteral(": frame ") + rectText(w->frameGeometry()) +
               QStringLiteral(" in ") + rectText(area);
    };
    QTRY_VERIFY2_WITH_TIMEOUT(area.contains(w->frameGeometry()), qPrintable(where()), kWait);
    // Every button of it on the screen too.
    for (const QAbstractButton* button : w->findChildren<QAbstractButton*>()) {
        if (!button->isVisibleTo(w) || qobject_cast<const QPushButton*>(button) == nullptr)
            continue;
        const QRect onScreen(button->mapToGlobal(QPoint(0, 0)), button->size());
        QVERIFY2(area.contains(onScreen),
                 qPrintable(where() + QStringLiteral(", button ") + button->text()));
    }
}

void reject(QWidget* w) {
    if (auto* dialog = qobject_cast<QDialog*>(w)) dialog->reject();
}

}  // namespace

class FramesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void frames_data();
    void frames();
    void rulesWindowFitsTheScreenWithItsFrame();
    void theBoxesLeaveTheInvitationsCodeVisible();
    void windowsFitTheScreenWithTheirFrames_data();
    void windowsFitTheScreenWithTheirFrames();
};

void FramesTest::initTestCase() {
    QVERIFY2(connection() != nullptr, "not on an X display (QT_QPA_PLATFORM=xcb)");
    const auto root = xcb_setup_roots_iterator(xcb_get_setup(connection())).data->root;
    QVERIFY2(!windowProperty(root, "_NET_SUPPORTING_WM_CHECK").isEmpty(), "no window manager runs");
}

void FramesTest::frames_data() {
    QTest::addColumn<QString>("box");  // its object name
    QTest::addColumn<int>("icon");     // a message box's, else 0
    QTest::addColumn<bool>("sizeable");
    QTest::newRow("About") << QStringLiteral("aboutBox") << 0 << false;
    QTest::newRow("information") << QStringLiteral("messageBox") << int(QMessageBox::Information)
                                 << false;
    QTest::newRow("error") << QStringLiteral("messageBox") << int(QMessageBox::Critical) << false;
    QTest::newRow("tally warning")
        << QStringLiteral("tallyProblemBox") << int(QMessageBox::Warning) << false;
    QTest::newRow("players dialog") << QStringLiteral("playersDialog") << 0 << true;
    QTest::newRow("beer tally") << QStringLiteral("TallyWindow") << 0 << true;
    QTest::newRow("invitation") << QStringLiteral("invitationWindow") << 0 << false;
}

void FramesTest::frames() {
    QFETCH(QString, box);
    QFETCH(int, icon);
    QFETCH(bool, sizeable);
    Fixture fx;
    QWidget* main = &fx.mainWindow();
    int checked = 0;
    auto wanted = [&box, icon](QWidget* w) {
        auto* messageBox = qobject_cast<QMessageBox*>(w);
        return w->objectName() == box && (messageBox == nullptr || messageBox->icon() == icon);
    };
    fx.answer.onOpen = [&](QWidget* w) {
        if (!wanted(w)) return;
        ++checked;
        checkFrame(w, main, sizeable);
    };

    // Each box opened as a player opens it; the modal ones are checked
    // while they are open and then answered.
    if (box == QLatin1String("aboutBox")) {
        fx.answer.then(reject);
        fx.action(QStringLiteral("aboutAction"))->trigger();
    } else if (box == QLatin1String("playersDialog")) {
        fx.answer.then(reject);
        fx.click(fx.humansButton());
    } else if (icon == QMessageBox::Information) {
        // No name at all: "No Takers... Computer plays alone !".
        fx.nameHumans({QString(), {}, {}, {}, {}});
    } else if (icon == QMessageBox::Critical) {
        // No limit to play to: Play is refused.
        fx.playToText()->setText(QStringLiteral("0"));
        fx.click(fx.playButton());
    } else if (icon == QMessageBox::Warning) {
        emit fx.mainWindow().beerTally().problem(QStringLiteral("The tally could not be kept."));
    } else if (box == QLatin1String("invitationWindow")) {
        qputenv("TOVLETS_INVITE_ADDRESS", "127.0.0.1");
        fx.action(QStringLiteral("inviteAction"))->trigger();
        ui::InvitationWindow* invitation = fx.mainWindow().invitationWindow();
        QVERIFY(invitation != nullptr && invitation->isVisible());
        ++checked;
        checkFrame(invitation, main, sizeable);
        fx.action(QStringLiteral("stopInvitingAction"))->trigger();
    } else {
        fx.action(QStringLiteral("beerTallyAction"))->trigger();
        ui::TallyWindow* tally = fx.mainWindow().tallyWindow();
        QVERIFY(tally != nullptr && tally->isVisible());
        QVERIFY(wanted(tally));
        ++checked;
        checkFrame(tally, main, sizeable);
        tally->close();
    }
    QTRY_COMPARE_WITH_TIMEOUT(checked, 1, kWait);
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeModalWidget() == nullptr, kWait);
    QVERIFY(fx.answer.scriptDone());
    QCOMPARE(fx.answer.unexpected(), 0);
}

void FramesTest::rulesWindowFitsTheScreenWithItsFrame() {
    // Opened over the maximized game, whose frame has no borders, the rules
    // window and the whole of its own frame lie within the screen's free
    // area, on a 640 x 480 screen as on a large one.
    Fixture fx;
    fx.action(QStringLiteral("rulesAction"))->trigger();
    ui::RulesWindow* rules = fx.mainWindow().rulesWindow();
    QVERIFY(rules != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(rules));
    QTRY_VERIFY_WITH_TIMEOUT(!rules->windowHandle()->frameMargins().isNull(), kWait);
    const QRect area = rules->screen()->availableGeometry();
    QTRY_VERIFY2_WITH_TIMEOUT(
        area.contains(rules->frameGeometry()),
        qPrintable("frame " + rectText(rules->frameGeometry()) + " in " + rectText(area)), kWait);
    // Still as large as the room allows, or as its text asks.
    QVERIFY(rules->height() >= std::min(300, area.height() / 2));
    rules->close();
}

void FramesTest::theBoxesLeaveTheInvitationsCodeVisible() {
    // The invitation window and the end of a hand's box, each with its frame
    // from the window manager: the whole window lies on the screen, and the
    // box, centred on it, leaves the code clear for a camera.
    qputenv("TOVLETS_INVITE_ADDRESS", "127.0.0.1");
    Fixture fx;
    QVERIFY(fx.startHumanGame());
    fx.action(QStringLiteral("inviteAction"))->trigger();
    ui::InvitationWindow* window = fx.mainWindow().invitationWindow();
    QVERIFY(window != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTRY_VERIFY_WITH_TIMEOUT(!window->windowHandle()->frameMargins().isNull(), kWait);
    const QRect area = window->screen()->availableGeometry();
    QTRY_VERIFY2_WITH_TIMEOUT(
        area.contains(window->frameGeometry()),
        qPrintable(rectText(window->frameGeometry()) + " in " + rectText(area)), kWait);
    auto* code = window->findChild<QLabel*>(QStringLiteral("invitationCode"));
    QVERIFY(code != nullptr && !code->pixmap().isNull());
    const QRect codeOnScreen(code->mapToGlobal(QPoint(0, 0)), code->pixmap().size());

    QRect boxOnScreen;
    bool boxFramed = false;
    fx.answer.onOpen = [&](QWidget* box) {
        boxFramed =
            QTest::qWaitFor([box] { return !box->windowHandle()->frameMargins().isNull(); }, kWait);
        boxOnScreen = box->frameGeometry();
    };
    // Ann flips until her hand ends and its box opens.
    Game& game = fx.program().session.game();
    for (int tries = 0; tries < 40 && boxOnScreen.isNull(); ++tries) {
        for (int p = 1; p <= Table::kPositions; ++p) {
            const Disk& disk = fx.table().disk(p);
            if (!disk.revealed && (disk.state == DiskState::Eligible ||
                                   (disk.state == DiskState::Dealt && fx.table().firstFlip()))) {
                game.playerFlip(p);
                break;
            }
        }
        QTest::qWait(150);
    }
    QVERIFY(!boxOnScreen.isNull());
    QVERIFY(boxFramed);
    QVERIFY2(!boxOnScreen.intersects(codeOnScreen),
             qPrintable(rectText(boxOnScreen) + " over the code at " + rectText(codeOnScreen)));
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeModalWidget() == nullptr, kWait);
}

void FramesTest::windowsFitTheScreenWithTheirFrames_data() {
    QTest::addColumn<QString>("window");
    for (const char* name : {"TallyWindow", "aboutBox", "playersDialog", "invitationWindow",
                             "information", "error", "tallyProblemBox", "resetQuestion"}) {
        QTest::newRow(name) << QString::fromLatin1(name);
    }
}

void FramesTest::windowsFitTheScreenWithTheirFrames() {
    // Each window of the program, opened over the maximized game as a player
    // opens it, with its frame on the screen: on a 640 x 480 screen as on a
    // large one (tests/install: install.windows_small_screen).
    QFETCH(QString, window);
    Fixture fx;
    // A tally of a few names and a game under way, for the tally's window.
    for (const QString& name : {QStringLiteral("Ann"), QStringLiteral("Bob"),
                                QStringLiteral("a player of a rather long name")}) {
        fx.mainWindow().beerTally().recordHand(name, 4);
        fx.mainWindow().beerTally().recordGame({name, QStringLiteral("Ann")}, name);
    }
    int checked = 0;
    fx.answer.onOpen = [&](QWidget* w) {
        const bool wanted =
            w->objectName() == window ||
            (window == QLatin1String("information") && qobject_cast<QMessageBox*>(w) != nullptr &&
             qobject_cast<QMessageBox*>(w)->icon() == QMessageBox::Information) ||
            (window == QLatin1String("error") && qobject_cast<QMessageBox*>(w) != nullptr &&
             qobject_cast<QMessageBox*>(w)->icon() == QMessageBox::Critical) ||
            (window == QLatin1String("resetQuestion") && qobject_cast<QMessageBox*>(w) != nullptr &&
             qobject_cast<QMessageBox*>(w)->icon() == QMessageBox::Question);
        if (!wanted) return;
        ++checked;
        checkFits(w);
    };
    if (window == QLatin1String("aboutBox")) {
        fx.answer.then(reject);
        fx.action(QStringLiteral("aboutAction"))->trigger();
    } else if (window == QLatin1String("playersDialog")) {
        fx.answer.then(reject);
        fx.click(fx.humansButton());
    } else if (window == QLatin1String("information")) {
        fx.nameHumans({QString(), {}, {}, {}, {}});
    } else if (window == QLatin1String("error")) {
        fx.playToText()->setText(QStringLiteral("0"));
        fx.click(fx.playButton());
    } else if (window == QLatin1String("tallyProblemBox")) {
        emit fx.mainWindow().beerTally().problem(QStringLiteral("The tally could not be kept."));
    } else if (window == QLatin1String("invitationWindow")) {
        fx.action(QStringLiteral("inviteAction"))->trigger();
        ui::InvitationWindow* invitation = fx.mainWindow().invitationWindow();
        QVERIFY(invitation != nullptr);
        ++checked;
        checkFits(invitation);
        invitation->close();
    } else {
        fx.action(QStringLiteral("beerTallyAction"))->trigger();
        ui::TallyWindow* tally = fx.mainWindow().tallyWindow();
        QVERIFY(tally != nullptr);
        if (window == QLatin1String("TallyWindow")) {
            ++checked;
            checkFits(tally);
            // Still as large as the room allows: the picture and some rows.
            const QRect area = tally->screen()->availableGeometry();
            QVERIFY(tally->frameGeometry().height() >= std::min(480, area.height()) - 40);
        } else {
            fx.answer.then([](QWidget* w) {
                if (auto* box = qobject_cast<QMessageBox*>(w))
                    box->button(QMessageBox::No)->click();
            });
            tally->askToReset();
        }
        tally->close();
    }
    QTRY_COMPARE_WITH_TIMEOUT(checked, 1, kWait);
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeModalWidget() == nullptr, kWait);
    QVERIFY(fx.answer.scriptDone());
}

QTEST_MAIN(FramesTest)
#include "frames_test.moc"
