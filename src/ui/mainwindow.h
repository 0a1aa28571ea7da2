// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: the menus and the commands they and the toolbar buttons
// run. It owns the table model, the rules and the platform they run on, the
// table's view as its central widget and the input that reaches the rules.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <memory>

#include "game/game.h"
#include "game/table.h"
#include "kept/options.h"
#include "kept/tallyrecorder.h"
#include "qtplatform.h"

class QAction;
class QMenu;

namespace tovlets::ui {

class AboutBox;
class BeerTally;
class PlayersDialog;
class RulesWindow;
class TableInput;
class TableView;
class TallyWindow;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // Builds the window with the table before the first deal.
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // The players dialog and the About box are created after the window.
    void setPlayersDialog(PlayersDialog* dialog);
    void setAboutBox(AboutBox* box);

    // Where the rules text is looked for: beside the program by default.
    static QString defaultRulesFile();
    QString rulesFile() const { return rulesFile_; }
    void setRulesFile(const QString& path) { rulesFile_ = path; }
    RulesWindow* rulesWindow() const { return rulesWindow_.get(); }
    // The beer tally, made at its first use: nothing of it is read before a
    // hand ends or its window opens. Its window is made when first opened.
    BeerTally& beerTally();
    TallyWindow* tallyWindow() const;
    const Options& options() const { return options_; }

    Game& game() { return game_; }
    const Game& game() const { return game_; }
    const Table& table() const { return table_; }
    // The table's view: the client area below the menu bar.
    QWidget* surface() const;
    // Quit has been asked for; the program is ending.
    bool quitRequested() { return platform_.quitRequested(); }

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

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    bool tableAtRest();
    void showTallyProblems(const QString& text);

    Table table_;
    Options options_;
    QtPlatform platform_;
    Game game_;
    TableView* view_ = nullptr;
    std::unique_ptr<TableInput> input_;

    QMenu* fileMenu_ = nullptr;
    QAction* newGameAction_ = nullptr;
    QAction* beerTallyAction_ = nullptr;
    QAction* exitAction_ = nullptr;
    QMenu* optionsMenu_ = nullptr;
    QAction* changeHumansAction_ = nullptr;
    QAction* computerPlaysAction_ = nullptr;
    QAction* fitTableAction_ = nullptr;
    QAction* soundAction_ = nullptr;
    QMenu* helpMenu_ = nullptr;
    QAction* aboutAction_ = nullptr;
    QAction* rulesAction_ = nullptr;

    QPointer<AboutBox> aboutBox_;
    std::unique_ptr<RulesWindow> rulesWindow_;
    QString rulesFile_;
    TallyRecorder recorder_;
    QPointer<TallyWindow> tallyWindow_;
};

}  // namespace tovlets::ui
