// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: the menus and the commands they and the toolbar buttons
// run, the table's view as its central widget and the input that reaches the
// rules. The table, the rules, the platform and the kept data belong to the
// session, which outlives the window.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <memory>

#include "desktop/appearance.h"
#include "session.h"

class QAction;
class QActionGroup;
class QMenu;

namespace tovlets::ui {

class AboutBox;
class AppearanceFollower;
class InvitationWindow;
class ScreenSaver;
class BeerTally;
class PlayersDialog;
class RulesWindow;
class TableInput;
class TableView;
class TallyWindow;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // Builds the window with the session's table before the first deal.
    explicit MainWindow(Session& session, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The players dialog and the About box are created after the window.
    void setPlayersDialog(PlayersDialog* dialog);
    void setAboutBox(AboutBox* box);

    // Where the rules text is looked for: beside the program by default.
    static QString defaultRulesFile();
    QString rulesFile() const { return rulesFile_; }
    void setRulesFile(const QString& path) { rulesFile_ = path; }
    RulesWindow* rulesWindow() const { return rulesWindow_.get(); }
    // The session's beer tally, whose problems this window tells, and its
    // window, made when first opened.
    BeerTally& beerTally();
    TallyWindow* tallyWindow() const;

    // The table's view: the client area below the menu bar.
    TableView* tableView() const { return view_; }
    // Quit has been asked for; the program is ending.
    bool quitRequested() { return session_.platform().quitRequested(); }

    // A game resumed at the start: the play-to box and the players dialog
    // show its limit and its names.
    void showResumedGame();

    // ---- the commands
    // Play and New Game: a new game, held back while a step runs.
    void play();
    void quit();
    void changeHumans();
    void toggleComputerPlays();
    void showAbout();
    void showRules();
    void playToChanged();
    void showBeerTally();
    void setFitTableToWindow(bool on);
    void setSound(bool on);
    // F11: the whole screen for the table, and back.
    void setFullScreen(bool on);
    void setShowOdds(bool on);
    void setShrewdComputer(bool on);
    // Options > Appearance: kept, and shown at once in every window.
    void setAppearance(Appearance appearance);
    AppearanceFollower& appearance() const { return *appearance_; }
    // Opens the table to phones and shows the invitation; open already,
    // shows it again with the same address.
    void invitePlayers();
    // Closes the table to phones and tells them.
    void stopInviting();
    InvitationWindow* invitationWindow() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildMenus();
    void showTallyProblems(const QString& text);
    void showPhoneSeats();
    // Stop Inviting is enabled while the table is open to phones.
    void showInviting();
    // The screen saver is held off while a game is under way with a phone
    // seated.
    void keepDesktopAwake();

    Session& session_;
    // Before any window, so that every one is made in the scheme's palette.
    AppearanceFollower* appearance_ = nullptr;
    Table& table_;
    QtPlatform& platform_;
    Game& game_;
    TableView* view_ = nullptr;
    std::unique_ptr<TableInput> input_;

    QMenu* fileMenu_ = nullptr;
    QAction* newGameAction_ = nullptr;
    QAction* beerTallyAction_ = nullptr;
    QAction* inviteAction_ = nullptr;
    QAction* stopInvitingAction_ = nullptr;
    QAction* exitAction_ = nullptr;
    QMenu* optionsMenu_ = nullptr;
    QAction* changeHumansAction_ = nullptr;
    QAction* computerPlaysAction_ = nullptr;
    QAction* shrewdComputerAction_ = nullptr;
    QAction* fitTableAction_ = nullptr;
    QAction* soundAction_ = nullptr;
    QAction* fullScreenAction_ = nullptr;
    QAction* showOddsAction_ = nullptr;
    QMenu* appearanceMenu_ = nullptr;
    QActionGroup* appearanceGroup_ = nullptr;
    QMenu* helpMenu_ = nullptr;
    QAction* aboutAction_ = nullptr;
    QAction* rulesAction_ = nullptr;

    QPointer<AboutBox> aboutBox_;
    QPointer<PlayersDialog> playersDialog_;
    QPointer<InvitationWindow> invitationWindow_;
    // Made once it is first held off.
    std::unique_ptr<ScreenSaver> screenSaver_;
    std::unique_ptr<RulesWindow> rulesWindow_;
    QString rulesFile_;
    QPointer<TallyWindow> tallyWindow_;
    // What the window follows of the table besides the view: the tally's
    // window, told of the changes once per turn of the event loop while it
    // is open, and the screen saver, asked again at every new status.
    class TableWatch;
    std::unique_ptr<TableWatch> tableWatch_;
    void showGameInTally();
};

}  // namespace tovlets::ui
