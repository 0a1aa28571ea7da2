// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QToolButton>

#include "desktop/language.h"
#include "desktop/palette.h"
#include "desktop/screensaver.h"
#include "kept/beertally.h"
#include "net/phones.h"
#include "table/layout.h"
#include "table/playtobox.h"
#include "table/tableinput.h"
#include "table/tableview.h"
#include "table/toolbarbutton.h"
#include "windows/aboutbox.h"
#include "windows/invitationwindow.h"
#include "windows/playersdialog.h"
#include "windows/ruleswindow.h"
#include "windows/tallywindow.h"
#include "words/tabletexts.h"

#ifndef TOVLETS_RULES_RELATIVE_PATH
#define TOVLETS_RULES_RELATIVE_PATH "../share/tovlets/rules.txt"
#endif

namespace tovlets::ui {

class MainWindow::TableWatch : public TableObserver {
public:
    explicit TableWatch(MainWindow* window) : window_(window) {}
    void tableChanged(TablePart part, int) override {
        // A game starts and ends with a new status.
        if (part == TablePart::Status) window_->keepDesktopAwake();
        // The seats' scores and totals, and the status for a game's end.
        if (part != TablePart::Seat && part != TablePart::Status) return;
        schedule();
    }
    void schedule() {
        if (queued_) return;
        queued_ = true;
        QMetaObject::invokeMethod(
            window_,
            [this] {
                queued_ = false;
                window_->showGameInTally();
            },
            Qt::QueuedConnection);
    }

private:
    MainWindow* window_;
    bool queued_ = false;
};

MainWindow::MainWindow(Session& session, QWidget* parent)
    : QMainWindow(parent),
      session_(session),
      appearance_(new AppearanceFollower(appearanceKept(session.options().appearance()), this)),
      table_(session.table()),
      platform_(session.platform()),
      game_(session.game()),
      rulesFile_(defaultRulesFile()) {
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(tr("Tovlets for Windows"));
    view_ = new TableView(table_, this);
    view_->setScheme(appearance_->scheme());
    connect(appearance_, &AppearanceFollower::schemeChanged, view_, &TableView::setScheme);
    setCentralWidget(view_);
    platform_.setPlayToBox(view_->playToBox());
    connect(&session_.tallyRecorder(), &TallyRecorder::tell, this, &MainWindow::showTallyProblems);
    buildMenus();
    // The options as they were left; at their defaults nothing changes.
    soundAction_->setChecked(platform_.soundOn());
    fitTableAction_->setChecked(session_.options().fitTableToWindow());
    view_->setFitted(fitTableAction_->isChecked());
    showOddsAction_->setChecked(session_.options().showOdds());
    view_->setShowOdds(showOddsAction_->isChecked());
    shrewdComputerAction_->setChecked(game_.shrewdComputer());
    computerPlaysAction_->setChecked(table_.computerPlays());
    connect(view_, &TableView::computerPlaysChanged, this, [this](bool on) {
        computerPlaysAction_->setChecked(on);
        session_.options().setComputerPlays(on);
    });
    session_.tableObservers().add(view_);
    tableWatch_ = std::make_unique<TableWatch>(this);
    session_.tableObservers().add(tableWatch_.get());
    view_->showWholeTable();

    resize(layout::kRestoredSize);
    if (const QScreen* screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        const QSize size = layout::kRestoredSize;
        move(area.center() - QPoint(size.width() / 2, size.height() / 2));
    }
    // Input is previewed before any control of the window sees it.
    input_ = std::make_unique<TableInput>(this, view_, game_);

    // The limit as it was left.
    view_->playToBox()->setValue(session_.options().playTo());
    connect(view_->playButton(), &QToolButton::clicked, this, &MainWindow::play);
    // Quit and Humans run their menu commands.
    connect(view_->quitButton(), &QToolButton::clicked, this, [this] { exitAction_->trigger(); });
    connect(view_->humansButton(), &QToolButton::clicked, this,
            [this] { changeHumansAction_->trigger(); });
    connect(view_->playToBox(), &PlayToBox::changed, this, &MainWindow::playToChanged);
    connect(view_->playToBox(), &PlayToBox::refused, this, [this] { platform_.beep(); });
    game_.initialise(view_->playToBox()->value());
}

MainWindow::~MainWindow() {
    input_.reset();
    if (net::Phones* phones = session_.phones()) phones->setSeatsChanged(nullptr);
    // The table outlives the view that mirrors it.
    session_.tableObservers().remove(view_);
    session_.tableObservers().remove(tableWatch_.get());
}

QString MainWindow::defaultRulesFile() {
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') +
           QStringLiteral(TOVLETS_RULES_RELATIVE_PATH);
}

void MainWindow::buildMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("menuBar"));
    auto menu = [bar](const QString& name, const QString& title) {
        QMenu* m = bar->addMenu(title);
        m->setObjectName(name);
        m->menuAction()->setObjectName(name + QLatin1String("Action"));
        return m;
    };
    auto item = [](QMenu* m, const QString& name, const QString& text) {
        QAction* action = m->addAction(text);
        action->setObjectName(name);
        return action;
    };

    fileMenu_ = menu(QStringLiteral("fileMenu"), tr("&File"));
    newGameAction_ = item(fileMenu_, QStringLiteral("newGameAction"), tr("&New Game"));
    beerTallyAction_ = item(fileMenu_, QStringLiteral("beerTallyAction"), tr("&Beer Tally..."));
    fileMenu_->addSeparator();
    inviteAction_ = item(fileMenu_, QStringLiteral("inviteAction"), tr("&Invite Players..."));
    stopInvitingAction_ =
        item(fileMenu_, QStringLiteral("stopInvitingAction"), tr("S&top Inviting"));
    fileMenu_->addSeparator();
    exitAction_ = item(fileMenu_, QStringLiteral("exitAction"), tr("E&xit"));

    optionsMenu_ = menu(QStringLiteral("optionsMenu"), tr("&Options"));
    changeHumansAction_ =
        item(optionsMenu_, QStringLiteral("changeHumansAction"), tr("Change &Humans"));
    optionsMenu_->addSeparator();
    computerPlaysAction_ =
        item(optionsMenu_, QStringLiteral("computerPlaysAction"), tr("&Computer Plays"));
    computerPlaysAction_->setCheckable(true);
    fitTableAction_ =
        item(optionsMenu_, QStringLiteral("fitTableAction"), tr("&Fit Table to Window"));
    fitTableAction_->setCheckable(true);
    soundAction_ = item(optionsMenu_, QStringLiteral("soundAction"), tr("&Sound"));
    soundAction_->setCheckable(true);
    // Added after what was there, so that no item moves.
    shrewdComputerAction_ =
        item(optionsMenu_, QStringLiteral("shrewdComputerAction"), tr("Sh&rewd Computer"));
    shrewdComputerAction_->setCheckable(true);
    showOddsAction_ = item(optionsMenu_, QStringLiteral("showOddsAction"), tr("Show &Odds"));
    showOddsAction_->setCheckable(true);
    fullScreenAction_ = item(optionsMenu_, QStringLiteral("fullScreenAction"), tr("F&ull Screen"));
    fullScreenAction_->setCheckable(true);
    appearanceMenu_ = optionsMenu_->addMenu(tr("&Appearance"));
    appearanceMenu_->setObjectName(QStringLiteral("appearanceMenu"));
    appearanceMenu_->menuAction()->setObjectName(QStringLiteral("appearanceMenuAction"));
    appearanceGroup_ = new QActionGroup(this);
    const std::array<std::pair<Appearance, QString>, 4> appearances{{
        {Appearance::System, tr("&System")},
        {Appearance::Light, tr("&Light")},
        {Appearance::Dark, tr("&Dark")},
        {Appearance::HighContrast, tr("&High Contrast")},
    }};
    for (const auto& [appearance, text] : appearances) {
        QAction* action = appearanceMenu_->addAction(text);
        action->setObjectName(QStringLiteral("appearance-") + appearanceKey(appearance));
        action->setCheckable(true);
        action->setChecked(appearance == appearance_->choice());
        appearanceGroup_->addAction(action);
        connect(action, &QAction::triggered, this,
                [this, appearance = appearance] { setAppearance(appearance); });
    }

    // The keys players expect, shown beside their items; the menus' letters
    // and the toolbar's (Alt+P, Alt+Q, Alt+H) stay as they are.
    newGameAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    exitAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    fullScreenAction_->setShortcut(QKeySequence(Qt::Key_F11));

    helpMenu_ = menu(QStringLiteral("helpMenu"), tr("&Help"));
    aboutAction_ = item(helpMenu_, QStringLiteral("aboutAction"), tr("&About"));
    helpMenu_->addSeparator();
    rulesAction_ = item(helpMenu_, QStringLiteral("rulesAction"), tr("&Rules of the Game"));
    rulesAction_->setShortcut(QKeySequence(Qt::Key_F1));

    connect(newGameAction_, &QAction::triggered, this, &MainWindow::play);
    connect(exitAction_, &QAction::triggered, this, &MainWindow::quit);
    connect(changeHumansAction_, &QAction::triggered, this, &MainWindow::changeHumans);
    connect(computerPlaysAction_, &QAction::triggered, this, &MainWindow::toggleComputerPlays);
    connect(beerTallyAction_, &QAction::triggered, this, &MainWindow::showBeerTally);
    connect(inviteAction_, &QAction::triggered, this, &MainWindow::invitePlayers);
    connect(stopInvitingAction_, &QAction::triggered, this, &MainWindow::stopInviting);
    showInviting();
    connect(fitTableAction_, &QAction::triggered, this, &MainWindow::setFitTableToWindow);
    connect(soundAction_, &QAction::triggered, this, &MainWindow::setSound);
    connect(shrewdComputerAction_, &QAction::triggered, this, &MainWindow::setShrewdComputer);
    connect(showOddsAction_, &QAction::triggered, this, &MainWindow::setShowOdds);
    connect(aboutAction_, &QAction::triggered, this, &MainWindow::showAbout);
    connect(rulesAction_, &QAction::triggered, this, &MainWindow::showRules);
    connect(fullScreenAction_, &QAction::triggered, this, &MainWindow::setFullScreen);
}

void MainWindow::showResumedGame() {
    view_->playToBox()->setValue(game_.limit());
    // The names are as typed: a Play deals to them without asking again.
    if (playersDialog_ != nullptr) {
        HumanNames names;
        for (int seat = 1; seat < Table::kSeats; ++seat) {
            const Seat& s = table_.seat(seat);
            if (s.shown) names.at(static_cast<std::size_t>(seat - 1)) = s.name;
        }
        playersDialog_->setNames(names);
    }
}

// ---------------------------------------------------------------- commands

void MainWindow::play() {
    game_.requestPlay();
}

void MainWindow::quit() {
    platform_.requestQuit();
    // The game and the tally as the last step left them, before anything
    // else ends.
    session_.writeKeptFiles();
    // The phones hear that the table is closed.
    if (net::Phones* phones = session_.phones()) phones->stop();
    // Ends every running loop, nested ones included; modal boxes then
    // return at once and the rules stop at their next look at quitRequested().
    QCoreApplication::exit(0);
}

void MainWindow::invitePlayers() {
    net::Phones* phones = session_.invitePhones();
    if (phones != nullptr) phones->setSeatsChanged([this] { showPhoneSeats(); });
    // Refused, the window says why, and nothing else happens.
    if (invitationWindow_ == nullptr) {
        invitationWindow_ =
            new InvitationWindow(table_, session_.invitedPhones(), session_.options(), this);
        connect(invitationWindow_, &InvitationWindow::stopInviting, this,
                &MainWindow::stopInviting);
        // Once it is closed, only the phones holding seats come back.
        connect(invitationWindow_, &InvitationWindow::closed, this, [this] {
            if (net::Phones* invited = session_.phones()) invited->closeInvitation();
        });
        connect(invitationWindow_, &InvitationWindow::listeningChanged, this,
                &MainWindow::showInviting);
    }
    if (phones != nullptr && phones->listening()) {
        // The seated phones are still here: the same address lets new ones in again.
        phones->openInvitation();
        invitationWindow_->showInvitation();
    } else if (phones != nullptr) {
        // What went wrong, a port in use for one, is shown in the window,
        // where another port or address can be chosen.
        invitationWindow_->listen();
    } else {
        invitationWindow_->showInvitation();
    }
    if (phones != nullptr) phones->setShowOdds(showOddsAction_->isChecked());
    showInviting();
    invitationWindow_->show();
    invitationWindow_->raise();
    invitationWindow_->activateWindow();
}

InvitationWindow* MainWindow::invitationWindow() const {
    return invitationWindow_;
}

void MainWindow::stopInviting() {
    // With nobody invited it does nothing (and is not enabled).
    if (net::Phones* phones = session_.phones()) phones->stop();
    if (invitationWindow_ != nullptr) invitationWindow_->hide();
    showPhoneSeats();
    showInviting();
}

void MainWindow::showInviting() {
    const net::Phones* phones = session_.phones();
    stopInvitingAction_->setEnabled(phones != nullptr && phones->listening());
}

void MainWindow::showPhoneSeats() {
    const net::Phones* phones = session_.phones();
    for (int seat = 1; seat < Table::kSeats; ++seat)
        view_->setHeldByPhone(seat, phones != nullptr && phones->seatHeld(seat));
    if (invitationWindow_ != nullptr) invitationWindow_->showSeats();
    // Told too when the server stopped by itself.
    showInviting();
    keepDesktopAwake();
}

void MainWindow::keepDesktopAwake() {
    const net::Phones* phones = session_.phones();
    bool seated = false;
    for (int seat = 1; seat < Table::kSeats; ++seat)
        seated = seated || (phones != nullptr && phones->seatHeld(seat));
    const bool underWay = game_.currentSeat >= 0 && !game_.gameOver;
    const bool wanted = seated && underWay;
    // Nothing is asked of the bus before the first hold.
    if (!wanted && !screenSaver_) return;
    if (!screenSaver_) screenSaver_ = std::make_unique<ScreenSaver>();
    screenSaver_->setInhibited(wanted);
}

void MainWindow::changeHumans() {
    game_.changePlayers();
}

void MainWindow::toggleComputerPlays() {
    // The action has toggled its own mark already; the model decides it, and
    // the view's announcement of the change sets the mark.
    game_.toggleComputerPlays();
}

void MainWindow::showAbout() {
    if (aboutBox_ == nullptr || platform_.quitRequested()) return;
    aboutBox_->exec();
    if (platform_.quitRequested()) aboutBox_->hide();
}

void MainWindow::showRules() {
    if (!rulesWindow_) rulesWindow_ = std::make_unique<RulesWindow>();
    // The rules in the language the program speaks, when there are any.
    rulesWindow_->load(localisedFile(rulesFile_));
    rulesWindow_->show();
    rulesWindow_->raise();
    rulesWindow_->activateWindow();
}

void MainWindow::playToChanged() {
    game_.setPlayTo(PlayToBox::parse(view_->playToBox()->text()));
    // The limit in force is kept for the next start, never the box's text:
    // digits typed while it has the focus also flip, and run it away.
    session_.options().setPlayTo(game_.limit());
    tableWatch_->schedule();
}

void MainWindow::showGameInTally() {
    if (tallyWindow_ != nullptr && tallyWindow_->isVisible())
        tallyWindow_->showGame(session_.gameUnderWay());
}

TallyWindow* MainWindow::tallyWindow() const {
    return tallyWindow_.data();
}

void MainWindow::showBeerTally() {
    if (platform_.quitRequested()) return;
    if (tallyWindow_ == nullptr) tallyWindow_ = new TallyWindow(&beerTally(), this);
    tallyWindow_->showGame(session_.gameUnderWay());
    tallyWindow_->show();
    tallyWindow_->raise();
    tallyWindow_->activateWindow();
}

void MainWindow::setFitTableToWindow(bool on) {
    fitTableAction_->setChecked(on);
    session_.options().setFitTableToWindow(on);
    view_->setFitted(on);
}

void MainWindow::setFullScreen(bool on) {
    // Back to the state it left, maximized or not; the table stays fitted or
    // not as its option says.
    setWindowState(on ? windowState() | Qt::WindowFullScreen
                      : windowState() & ~Qt::WindowFullScreen);
    fullScreenAction_->setChecked(on);
}

void MainWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowStateChange && fullScreenAction_ != nullptr) {
        fullScreenAction_->setChecked(isFullScreen());
    }
    QMainWindow::changeEvent(event);
}

void MainWindow::setSound(bool on) {
    soundAction_->setChecked(on);
    session_.options().setSound(on);
    platform_.setSoundOn(on);
}

void MainWindow::setShowOdds(bool on) {
    showOddsAction_->setChecked(on);
    session_.options().setShowOdds(on);
    view_->setShowOdds(on);
    if (net::Phones* phones = session_.phones()) phones->setShowOdds(on);
}

// From the computer's next choice on, also in the middle of its hand.
void MainWindow::setShrewdComputer(bool on) {
    shrewdComputerAction_->setChecked(on);
    session_.options().setShrewdComputer(on);
    game_.setShrewdComputer(on);
}

void MainWindow::setAppearance(Appearance appearance) {
    const QString name = QStringLiteral("appearance-") + appearanceKey(appearance);
    for (QAction* action : appearanceGroup_->actions()) {
        action->setChecked(action->objectName() == name);
    }
    session_.options().setAppearance(appearanceKey(appearance));
    appearance_->setChoice(appearance);
}

// ---------------------------------------------------------------- the beer tally

BeerTally& MainWindow::beerTally() {
    return session_.beerTally();
}

void MainWindow::showTallyProblems(const QString& text) {
    QMessageBox box(QMessageBox::Warning, tr("Beer Tally"), text, QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("tallyProblemBox"));
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    quit();
    event->accept();
}

void MainWindow::setPlayersDialog(PlayersDialog* dialog) {
    platform_.setPlayersDialog(dialog);
    playersDialog_ = dialog;
    // The names confirmed are the ones offered at the next start.
    if (dialog != nullptr) {
        connect(dialog, &QDialog::accepted, this, [this] {
            if (playersDialog_ == nullptr) return;
            const auto typed = playersDialog_->names();
            PerHuman<QString> names;
            for (std::size_t i = 0; i < names.size(); ++i) {
                names.at(i) = QString::fromStdString(typed.at(i));
            }
            session_.options().setNames(names);
        });
    }
}

void MainWindow::setAboutBox(AboutBox* box) {
    aboutBox_ = box;
}

}  // namespace tovlets::ui
