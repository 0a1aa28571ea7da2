// The main window: the table, the score columns, the toolbar strip, the
// play-to box and the menus, built in code from the window's layout. It owns
// the table model and the rules, mirrors the model into its controls at every
// change, routes the mouse and keys as the old window did, and is the
// platform the rules run on.
#pragma once

#include <QElapsedTimer>
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <memory>
#include <random>

#include "game.h"
#include "platform.h"
#include "table.h"

class QAction;
class QLabel;
class QListWidget;
class QMenu;

namespace tovlets::ui {

class RulesWindow;
class AboutBox;
class ToolbarButton;
class SunkenFrame;
class FaceWidget;
class PlayersDialog;
class DiskWidget;
class PlayToBox;

class MainWindow : public QMainWindow, public Platform, public TableObserver {
    Q_OBJECT
public:
    // Builds the window in its design state, then runs initialise.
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

    Game& game() { return game_; }
    const Game& game() const { return game_; }
    const Table& table() const { return table_; }

    // The surface the table is drawn on: the client area below the menu bar.
    QWidget* surface() const { return surface_; }

    // ---- the commands
    // Play and New Game: a new game, held back while a step runs.
    void play();
    void quit();
    void changeHumans();
    void toggleComputerPlays();
    void showAbout();
    void showRules();
    void playToChanged();

    // ---- Platform
    void processEvents() override;
    void beep() override;
    std::uint32_t elapsedMs() override;
    void reseed() override;
    int randomBelow(int n) override;
    void showMessage(MessageKind kind, const std::string& text) override;
    void post(std::function<void()> step) override;
    bool quitRequested() override { return quitRequested_; }
    std::array<std::string, 5> typedNames() override;
    bool showPlayersDialog() override;
    void focusPlayTo() override;

    // ---- TableObserver
    void tableChanged(TablePart part, int index) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildTable();
    void buildMenus();
    void showWholeTable();

    // The names a screen reader reads, kept up with the table.
    QString diskName(int p) const;
    void describeDisks(int changed);
    void describeSeat(int seat);

    // Mouse: the old window's hit test and capture rules.
    bool isTableControl(const QObject* object) const;
    QWidget* controlAt(const QPoint& globalPos) const;
    void mousePressed(const QMouseEvent* event, bool doubleClick);
    void mouseReleased(const QMouseEvent* event);
    void diskReleased(const DiskWidget* disk);
    void faceClicked(const FaceWidget* face);

    // Keys: the window sees typed characters before the focused control.
    QObject* keyReceiver() const;
    ToolbarButton* toolbarButtonFor(const QKeyEvent* event) const;
    bool previewKey(QKeyEvent* event);

    Table table_;
    Game game_;

    QWidget* surface_ = nullptr;
    SunkenFrame* toolbarFrame_ = nullptr;
    SunkenFrame* tableFrame_ = nullptr;
    std::array<DiskWidget*, 5> disks_{};
    std::array<QLabel*, 5> numbers_{};  // the number labels Label1 .. Label5
    QLabel* statusLabel_ = nullptr;
    std::array<QLabel*, 6> seatNames_{};  // Label7, playerlabel1 .. playerlabel5
    std::array<QLabel*, 6> totals_{};     // total, total1 .. total5
    QLabel* playToCaption_ = nullptr;
    std::array<FaceWidget*, 5> faces_{};
    std::array<QListWidget*, 6> scoreLists_{};  // ListBox1, player1 .. player5
    ToolbarButton* playButton_ = nullptr;
    ToolbarButton* quitButton_ = nullptr;
    ToolbarButton* humansButton_ = nullptr;
    PlayToBox* playToBox_ = nullptr;

    QMenu* fileMenu_ = nullptr;
    QAction* newGameAction_ = nullptr;
    QAction* exitAction_ = nullptr;
    QMenu* optionsMenu_ = nullptr;
    QAction* changeHumansAction_ = nullptr;
    QAction* computerPlaysAction_ = nullptr;
    QMenu* helpMenu_ = nullptr;
    QAction* aboutAction_ = nullptr;
    QAction* rulesAction_ = nullptr;

    QPointer<PlayersDialog> playersDialog_;
    QPointer<AboutBox> aboutBox_;
    std::unique_ptr<RulesWindow> rulesWindow_;
    QString rulesFile_;

    QPointer<QWidget> leftTarget_;  // the control a left press went to
    bool leftClick_ = false;        // that press can still make a click
    bool quitRequested_ = false;
    bool describedFirstFlip_ = false;  // the firstFlip the disks' names tell of
    QElapsedTimer clock_;
    std::mt19937 rng_;
};

}  // namespace tovlets::ui
