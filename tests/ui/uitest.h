// SPDX-License-Identifier: GPL-3.0-or-later
// Helpers for driving the real window as a player would: the three windows
// created as the program creates them, mouse and keys sent through the
// window system layer (so Qt's own hit test, mouse grab, shortcuts and focus
// handling take part), and a hand that answers message boxes and dialogs
// while they are open.
#pragma once

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <array>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "program.h"
#include "table/playtobox.h"
#include "table/scorelist.h"
#include "table/tableview.h"
#include "table/tablewidgets.h"
#include "table/toolbarbutton.h"

namespace tovlets::uitest {

// The tests keep the options and the beer tally in folders of their own,
// fresh for each run of a test program, never in the desktop's: set before
// main(), so before the first QSettings settles its folders.
inline const bool kOwnFolders = [] {
    static QTemporaryDir home;
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME"}) {
        qputenv(name, QFile::encodeName(home.filePath(QString::fromLatin1(name))));
    }
    return home.isValid();
}();

// Long enough for any step of the game; waits end as soon as their
// condition holds.
inline constexpr int kWait = 20000;

// A rectangle as a failed check tells it: "x,y wxh".
inline QString rectText(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

inline const QString kGameOver = QStringLiteral("Game Over YOU BUY THE BEER !");

// ---------------------------------------------------------------- pictures

// What a widget shows, in device pixels.
inline QImage picture(QWidget* w) {
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// How far apart two colours are: the sum of their channels' differences.
inline int distance(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
           std::abs(qBlue(a) - qBlue(b));
}

// Pairs of neighbouring device pixels that lie in the same pixel of a
// picture ratio times coarser and still differ. A coarse picture stretched
// has none: such pairs are copies of one pixel.
inline int finerThanUnits(const QImage& image, qreal ratio) {
    int differing = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x + 1 < image.width(); ++x) {
            if (std::floor(x / ratio) != std::floor((x + 1) / ratio)) continue;
            differing += row[x] != row[x + 1] ? 1 : 0;
        }
    }
    for (int y = 0; y + 1 < image.height(); ++y) {
        if (std::floor(y / ratio) != std::floor((y + 1) / ratio)) continue;
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        const auto* next = reinterpret_cast<const QRgb*>(image.constScanLine(y + 1));
        for (int x = 0; x < image.width(); ++x) differing += row[x] != next[x] ? 1 : 0;
    }
    return differing;
}

// ---------------------------------------------------------------- boxes

// A modal box or dialog as it was seen when it opened.
struct SeenBox {
    QString kind;  // the class: QMessageBox, tovlets::ui::PlayersDialog, ...
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::TextFormat format = Qt::AutoText;
    QStringList buttons;
};

// Answers whatever modal window opens, in order: first the scripted answers,
// else OK for a message box. A dialog without a scripted answer is cancelled
// and counted as unexpected, so a test never hangs on it.
class Answerer : public QObject {
public:
    using Answer = std::function<void(QWidget*)>;

    explicit Answerer(QWidget* mainWindow) : main_(mainWindow) {
        timer_.setInterval(5);
        connect(&timer_, &QTimer::timeout, this, [this] { poll(); });
        timer_.start();
    }

    void then(Answer answer) { script_.push_back(std::move(answer)); }
    bool scriptDone() const { return script_.empty(); }

    const std::vector<SeenBox>& seen() const { return seen_; }
    int unexpected() const { return unexpected_; }
    void clear() {
        seen_.clear();
        unexpected_ = 0;
    }
    int count(const QString& text) const {
        int n = 0;
        for (const SeenBox& box : seen_) n += box.text == text ? 1 : 0;
        return n;
    }
    bool sawText(const QString& text) const { return count(text) > 0; }
    // Called whenever a box appears, before it is answered.
    std::function<void(QWidget*)> onOpen;

    static SeenBox describe(QWidget* w) {
        SeenBox box;
        box.kind = QString::fromLatin1(w->metaObject()->className());
        box.title = w->windowTitle();
        if (auto* mb = qobject_cast<QMessageBox*>(w)) {
            box.text = mb->text();
            box.icon = mb->icon();
            box.format = mb->textFormat();
            for (QAbstractButton* b : mb->buttons()) box.buttons << b->text();
        }
        return box;
    }

    // A player presses the box's only button with the mouse.
    static void pressOk(QWidget* w) {
        auto* mb = qobject_cast<QMessageBox*>(w);
        if (mb == nullptr || mb->buttons().isEmpty()) return;
        QTest::mouseClick(mb->buttons().first(), Qt::LeftButton);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide && watched == current_) {
            current_->removeEventFilter(this);
            current_ = nullptr;
        }
        return false;
    }

private:
    void poll() {
        if (busy_) return;
        QWidget* w = QApplication::activeModalWidget();
        if (w == nullptr || !w->isVisible()) {
            current_ = nullptr;
            return;
        }
        if (w == current_) {
            // An answer that left its box open has had its time: the box is
            // closed so that the test goes on and reports it.
            if (opened_.elapsed() > kWait) {
                ++unexpected_;
                if (auto* dialog = qobject_cast<QDialog*>(w)) dialog->reject();
            }
            return;
        }
        current_ = w;
        opened_.start();
        // A box shown again later is a new showing, even the same widget.
        w->installEventFilter(this);
        busy_ = true;
        seen_.push_back(describe(w));
        if (onOpen) onOpen(w);
        if (!script_.empty()) {
            Answer answer = std::move(script_.front());
            script_.pop_front();
            answer(w);
        } else if (qobject_cast<QMessageBox*>(w) != nullptr) {
            pressOk(w);
        } else if (auto* dialog = qobject_cast<QDialog*>(w)) {
            ++unexpected_;
            dialog->reject();
        }
        busy_ = false;
        // The window that was blocked takes the focus back, as a desktop
        // gives it back when a dialog closes.
        if (main_ != nullptr && QApplication::activeModalWidget() == nullptr) {
            QTimer::singleShot(0, main_, [m = main_] {
                if (m != nullptr && QApplication::activeModalWidget() == nullptr)
                    m->activateWindow();
            });
        }
    }

    QPointer<QWidget> main_;
    QTimer timer_;
    std::deque<Answer> script_;
    std::vector<SeenBox> seen_;
    QPointer<QWidget> current_;
    QElapsedTimer opened_;
    bool busy_ = false;
    int unexpected_ = 0;
};

// Fills the players dialog as a player does, box by box with the mouse and
// the keyboard, then presses OK or Cancel. Boxes given as nullopt are left
// as they are.
inline Answerer::Answer fillPlayers(std::array<std::optional<QString>, 5> names, bool ok = true) {
    return [names, ok](QWidget* w) {
        auto* form = qobject_cast<ui::PlayersDialog*>(w);
        if (form == nullptr) return;
        for (int n = 1; n <= 5; ++n) {
            const auto& name = names.at(static_cast<std::size_t>(n - 1));
            if (!name) continue;
            QLineEdit* edit = form->nameEdit(n);
            QTest::mouseClick(edit, Qt::LeftButton);
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Delete);
            QTest::keyClicks(edit, *name);
        }
        QTest::mouseClick(ok ? form->okButton() : form->cancelButton(), Qt::LeftButton);
    };
}

// ---------------------------------------------------------------- the play-to box

// The width the play-to box's text has to itself: from where it starts, a
// pixel inside the frame, to the line edit's own 2-pixel margin and the
// cursor before the buttons. The buttons sit inside the frame, so the up
// button's top is the frame's width.
inline int playToRoom(const ui::PlayToBox* box) {
    const QToolButton* up = box->upButton();
    return up->x() - (up->y() + 1) - 2 - 1;
}

// A text without the invisible marks that isolate each name in it, for
// tests about what the text says rather than how a name is set in it.
inline QString withoutIsolates(QString text) {
    text.removeIf([](QChar c) { return c.unicode() >= 0x2066 && c.unicode() <= 0x2069; });
    return text;
}

// What is wrong with the font the play-to box shows its text in; empty when
// nothing is. A text that fits the room in the box's own font is shown in
// that font, at its normal width; a wider one in the same font narrowed,
// until it fits or down to three quarters of its width.
inline QString playToFontFault(const ui::PlayToBox* box) {
    const QString text = box->text();
    const QFont own = box->font();
    const QFont shown = box->lineEdit()->font();
    const int room = playToRoom(box);
    const int advance = QFontMetrics(shown).horizontalAdvance(text);
    const QString shownAs = QStringLiteral("\"%1\" at stretch %2 is %3 pixels wide for %4")
                                .arg(text)
                                .arg(shown.stretch())
                                .arg(advance)
                                .arg(room);
    if (QFontMetrics(own).horizontalAdvance(text) <= room) {
        if (shown == own && shown.stretch() == QFont::Unstretched) return {};
        return shownAs + QStringLiteral(", not in the box's own font");
    }
    QFont widened = shown;
    widened.setStretch(own.stretch());
    if (widened != own) return shownAs + QStringLiteral(", not in the box's font narrowed");
    constexpr int kNarrowest = 75;
    if (shown.stretch() >= QFont::Unstretched || shown.stretch() < kNarrowest) {
        return shownAs + QStringLiteral(", not narrowed");
    }
    if (advance > room && shown.stretch() != kNarrowest) {
        return shownAs + QStringLiteral(", narrowed too little");
    }
    return {};
}

// Counts the changes of a widget's font, each of which lays its text out
// again.
class FontChanges : public QObject {
public:
    explicit FontChanges(QWidget* w) { w->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FontChange) ++count;
        return false;
    }
};

// ---------------------------------------------------------------- the program

// The program's windows shown as at start-up, with a hand on the boxes.
// Forgets the evening's set-up the last program of this process left (the
// players' names, the limit, the computer switch), so that a test starts as
// a first run does; the other options stay.
inline bool forgetEvening() {
    QSettings settings(QStringLiteral("tovlets"), QStringLiteral("tovlets"));
    settings.remove(QStringLiteral("Players"));
    settings.remove(QStringLiteral("Game"));
    settings.sync();
    return true;
}

class Fixture {
public:
    enum class Evening { Fresh, AsLeft };
    explicit Fixture(Evening evening = Evening::Fresh)
        : fresh_(evening == Evening::Fresh && forgetEvening()),
          program_(std::make_unique<ui::Program>()),
          answer(&program_->mainWindow) {
        mainWindow().showMaximized();
        // Offscreen windows are exposed and activated at once.
        mainWindow().activateWindow();
        (void)QTest::qWaitForWindowExposed(&mainWindow());
        (void)QTest::qWaitForWindowActive(&mainWindow());
    }

    ui::Program& program() { return *program_; }
    ui::MainWindow& mainWindow() { return program_->mainWindow; }
    ui::PlayersDialog& playersDialog() { return program_->playersDialog; }
    ui::AboutBox& aboutBox() { return program_->aboutBox; }
    ui::Session& session() { return program_->session; }
    Game& game() { return session().game(); }
    const Table& table() { return session().table(); }
    QWidget* tableView() { return mainWindow().tableView(); }
    QWindow* window() { return mainWindow().windowHandle(); }

    template <typename T = QWidget>
    T* find(const QString& name) {
        return mainWindow().findChild<T*>(name);
    }
    ui::DiskWidget* disk(int p) { return find<ui::DiskWidget>(QStringLiteral("disk%1").arg(p)); }
    QLabel* number(int p) { return find<QLabel>(QStringLiteral("number%1").arg(p)); }
    ui::FaceWidget* face(int p) { return find<ui::FaceWidget>(QStringLiteral("face%1").arg(p)); }
    QLabel* seatName(int seat) {
        return find<QLabel>(seat == 0 ? QStringLiteral("seatName0")
                                      : QStringLiteral("seatName%1").arg(seat));
    }
    ui::ScoreList* list(int seat) {
        return find<ui::ScoreList>(seat == 0 ? QStringLiteral("scores0")
                                             : QStringLiteral("scores%1").arg(seat));
    }
    QLabel* total(int seat) {
        return find<QLabel>(seat == 0 ? QStringLiteral("total0")
                                      : QStringLiteral("total%1").arg(seat));
    }
    QLabel* status() { return find<QLabel>(QStringLiteral("status")); }
    ui::ToolbarButton* playButton() {
        return find<ui::ToolbarButton>(QStringLiteral("playButton"));
    }
    ui::ToolbarButton* quitButton() {
        return find<ui::ToolbarButton>(QStringLiteral("quitButton"));
    }
    ui::ToolbarButton* humansButton() {
        return find<ui::ToolbarButton>(QStringLiteral("humansButton"));
    }
    ui::PlayToBox* playToBox() { return find<ui::PlayToBox>(QStringLiteral("playTo")); }
    QLineEdit* playToText() { return playToBox()->lineEdit(); }
    QAction* action(const QString& name) { return mainWindow().findChild<QAction*>(name); }

    // ---- the mouse, through the window: Qt finds the control under it

    QPoint toWindow(QPoint viewPoint) { return tableView()->mapTo(&mainWindow(), viewPoint); }
    void press(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mousePress(window(), button, {}, toWindow(at));
    }
    void release(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseRelease(window(), button, {}, toWindow(at));
    }
    void click(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(window(), button, {}, toWindow(at));
    }
    // A click in the middle of a control of the main window.
    void click(QWidget* control, Qt::MouseButton button = Qt::LeftButton) {
        click(control->mapTo(tableView(), control->rect().center()), button);
    }
    // A point of disk p where nothing lies over it, if there is one.
    std::optional<QPoint> bareDiskPoint(int p) {
        ui::DiskWidget* d = disk(p);
        for (int y = 2; y < d->height() - 2; y += 3) {
            for (int x = 2; x < d->width() - 2; x += 3) {
                const QPoint at = d->mapTo(tableView(), QPoint(x, y));
                if (tableView()->childAt(at) == d) return at;
            }
        }
        return std::nullopt;
    }

    // ---- the keyboard, through the window: shortcuts and focus take part

    void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(window(), k, mods);
    }
    void type(const QString& text) {
        for (QChar c : text) QTest::keyClick(window(), c.toLatin1());
    }
    // Puts the focus into the play-to box with a click and types text over
    // what it held.
    void typePlayTo(const QString& text) {
        QTest::mouseClick(
            window(), Qt::LeftButton, {},
            playToText()->mapTo(&mainWindow(), QPoint(5, playToText()->height() / 2)));
        playToText()->selectAll();
        key(Qt::Key_Delete);
        type(text);
    }

    // ---- a human's flips, by the three routes

    enum class Route { Key, Face, Disk };
    void flip(int p, Route route) {
        switch (route) {
            case Route::Key:
                key(static_cast<Qt::Key>(Qt::Key_0 + p));
                return;
            case Route::Face:
                if (face(p)->isVisible()) {
                    click(face(p));
                    return;
                }
                break;
            case Route::Disk:
                if (const auto at = bareDiskPoint(p)) {
                    click(*at);
                    return;
                }
                break;
        }
        key(static_cast<Qt::Key>(Qt::Key_0 + p));
    }

    // ---- setting up a game as a player would

    // Names the humans through the Humans button and the players dialog.
    void nameHumans(std::array<std::optional<QString>, 5> names) {
        answer.then(fillPlayers(names));
        click(humansButton());
    }
    // A game with one human, Ann, and no computer: the table waits for her.
    bool startHumanGame(const QString& name = QStringLiteral("Ann")) {
        nameHumans({name, {}, {}, {}, {}});
        if (table().computerPlays()) action(QStringLiteral("computerPlaysAction"))->trigger();
        click(playButton());
        return QTest::qWaitFor([this] { return game().currentSeat == 1 && !game().stepRunning(); },
                               kWait);
    }
    // Waits until the game-over box was shown or seat's hand waits for a flip.
    bool waitForTurnOrGameOver(int seat = 1) {
        return QTest::qWaitFor(
            [this, seat] {
                return answer.sawText(kGameOver) ||
                       (game().currentSeat == seat && !game().stepRunning());
            },
            kWait);
    }
    bool revealed(int p) { return table().disk(p).revealed; }
    int revealedCount() {
        int n = 0;
        for (int p = 1; p <= 5; ++p) n += revealed(p) ? 1 : 0;
        return n;
    }
    // The next flip a human may make: any hidden disk first, then a yellow one.
    std::optional<int> eligible() {
        for (int p = 1; p <= 5; ++p) {
            if (revealed(p)) continue;
            if (table().firstFlip() || table().disk(p).state == DiskState::Eligible) return p;
        }
        return std::nullopt;
    }

private:
    bool fresh_;
    std::unique_ptr<ui::Program> program_;

public:
    Answerer answer;
};

// Runs a look or an action at every turn of the event loop, nested loops
// included, while started: how a test acts in the middle of a step.
class EveryLoopTurn {
public:
    explicit EveryLoopTurn(std::function<void()> poke) {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, std::move(poke));
    }
    void start() { timer_.start(); }
    void stop() { timer_.stop(); }

private:
    QTimer timer_;
};

// Records the sizes a widget is given, in order.
class ResizeLog : public QObject {
public:
    explicit ResizeLog(QWidget* w) { w->installEventFilter(this); }
    std::vector<QSize> sizes;
    int hides = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Resize) sizes.push_back(static_cast<QResizeEvent*>(e)->size());
        if (e->type() == QEvent::Hide) ++hides;
        return false;
    }
};

}  // namespace tovlets::uitest
