// A whole scripted session of the program's window, start to Quit, for the
// memory checkers: the play-to limit typed, a human named in the players
// dialog, a game against the computer played to its end by keys and clicks,
// a second game of the computer alone after the names are cleared, the About
// box and the rules window, and Quit. Every box is answered as a player
// would. It runs the program's own main loop and ends with its exit code.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>

#include "playtobox.h"
#include "program.h"
#include "tablewidgets.h"

using namespace tovlets;

namespace {

// Generous: under valgrind every step is many times slower.
const int kWait = qEnvironmentVariableIntValue("TOVLETS_WAIT") > 0
                      ? qEnvironmentVariableIntValue("TOVLETS_WAIT")
                      : 600000;

int failures = 0;

void check(bool ok, const char* what) {
    if (qEnvironmentVariableIsSet("TOVLETS_TRACE"))
        std::fprintf(stderr, "window game: %s %s\n", ok ? "ok" : "FAILED", what);
    if (ok) return;
    ++failures;
    std::fprintf(stderr, "window game: %s\n", what);
}

class Session {
public:
    explicit Session(ui::Program& program) : p_(program) {
        // Whatever opens modally is answered from here, inside its own loop.
        boxes_.setInterval(5);
        QObject::connect(&boxes_, &QTimer::timeout, [this] { answerBox(); });
        boxes_.start();
    }

    void run() {
        check(QTest::qWaitForWindowExposed(&mainWindow()), "the window is shown");

        typePlayTo(QStringLiteral("9"));
        names_ = {QStringLiteral("Ann")};
        click(button("humansButton"));  // Humans
        check(table().seat(1).name == "Ann", "Ann is named");
        playHumanGame();

        names_ = {QString()};
        click(button("humansButton"));  // no names: the computer plays alone
        check(gameOvers_ == 1 && noTakers_ == 1, "no takers");
        typePlayTo(QStringLiteral("5"));
        click(button("playButton"));
        check(QTest::qWaitFor([this] { return gameOvers_ == 2 && idle(); }, kWait),
              "the computer alone finishes");

        action("aboutAction")->trigger();
        action("rulesAction")->trigger();
        QTest::qWait(50);
        checkTotals();
        click(button("quitButton"));  // ends the main loop with exit code 0
    }

private:
    ui::MainWindow& mainWindow() { return p_.mainWindow; }
    const Table& table() { return p_.mainWindow.table(); }
    Game& game() { return p_.mainWindow.game(); }
    QWindow* window() { return mainWindow().windowHandle(); }
    QAction* action(const char* name) {
        return mainWindow().findChild<QAction*>(QString::fromLatin1(name));
    }
    QWidget* button(const char* name) {
        return mainWindow().findChild<QWidget*>(QString::fromLatin1(name));
    }
    bool idle() { return !game().stepRunning() && QApplication::activeModalWidget() == nullptr; }

    void click(QWidget* w) {
        QTest::mouseClick(window(), Qt::LeftButton, {},
                          w->mapTo(&mainWindow(), w->rect().center()));
    }

    void typePlayTo(const QString& text) {
        QLineEdit* edit =
            mainWindow().findChild<ui::PlayToBox*>(QStringLiteral("playTo"))->lineEdit();
        QTest::mouseClick(window(), Qt::LeftButton, {},
                          edit->mapTo(&mainWindow(), QPoint(5, edit->height() / 2)));
        edit->selectAll();
        QTest::keyClick(window(), Qt::Key_Delete);
        for (QChar c : text) QTest::keyClick(window(), c.toLatin1());
    }

    // Ann against the computer: the Play button, then her flips by key and
    // by clicks on the disks until the game is over.
    void playHumanGame() {
        click(button("playButton"));
        int flips = 0;
        while (gameOvers_ == 0) {
            check(
                QTest::qWaitFor(
                    [this] { return gameOvers_ > 0 || (idle() && eligible().has_value()); }, kWait),
                "Ann's turn comes");
            if (gameOvers_ > 0 || failures > 0 || flips > 400) break;
            const int p = *eligible();
            const int ends = handEnds_;
            if (flips++ % 2 == 0) {
                QTest::keyClick(window(), static_cast<Qt::Key>(Qt::Key_0 + p));
            } else {
                click(mainWindow().findChild<QWidget*>(QStringLiteral("disk%1").arg(p)));
            }
            // Taken: its number is shown, or it ended the hand and the next was dealt.
            check(table().disk(p).revealed || handEnds_ > ends, "Ann's flip is taken");
        }
        check(QTest::qWaitFor([this] { return idle() && game().currentSeat == -1; }, kWait),
              "the implosion ends");
    }

    // A flip Ann may make now: any hidden disk first, then a yellow one.
    std::optional<int> eligible() {
        if (game().currentSeat != 1) return std::nullopt;
        for (int p = 1; p <= Table::kPositions; ++p) {
            if (table().disk(p).revealed) continue;
            if (game().firstFlip || table().disk(p).state == DiskState::Eligible) return p;
        }
        return std::nullopt;
    }

    void checkTotals() {
        for (int seat = 0; seat < Table::kSeats; ++seat) {
            int sum = 0;
            for (const int score : table().seat(seat).scores) sum += score;
            check(table().seat(seat).scores.empty() || table().seat(seat).total == sum,
                  "each total is the sum of its scores");
        }
    }

    void answerBox() {
        QWidget* w = QApplication::activeModalWidget();
        if (w == nullptr || !w->isVisible() || answering_) return;
        // Answering closes the box; the flag keeps a timer tick that the
        // answer's own events let through from answering it twice.
        answering_ = true;
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            if (box->text().contains(QStringLiteral("hand is over"))) ++handEnds_;
            if (box->text() == QStringLiteral("Game Over YOU BUY THE BEER !")) ++gameOvers_;
            if (box->text() == QStringLiteral("No Takers... Computer plays alone !")) ++noTakers_;
            if (!box->buttons().isEmpty())
                QTest::mouseClick(box->buttons().first(), Qt::LeftButton);
        } else if (auto* form = qobject_cast<ui::PlayersDialog*>(w)) {
            for (int n = 1; n <= 5; ++n) {
                QLineEdit* edit = form->nameEdit(n);
                edit->selectAll();
                QTest::keyClick(edit, Qt::Key_Delete);
                if (n <= names_.size()) QTest::keyClicks(edit, names_.at(n - 1));
            }
            QTest::mouseClick(form->okButton(), Qt::LeftButton);
        } else if (auto* dialog = qobject_cast<QDialog*>(w)) {
            dialog->reject();  // the About box
        }
        answering_ = false;
    }

    ui::Program& p_;
    QTimer boxes_;
    bool answering_ = false;
    QStringList names_;
    int handEnds_ = 0;
    int gameOvers_ = 0;
    int noTakers_ = 0;
};

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::setUpApplication();
    int code = 1;
    {
        ui::Program program;
        program.mainWindow.showMaximized();
        Session session(program);
        QTimer::singleShot(0, [&session] { session.run(); });
        code = QApplication::exec();
    }
    check(code == 0, "the program ends with exit code 0");
    return failures == 0 ? code : 1;
}
