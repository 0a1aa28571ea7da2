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
class TAboutBox;
class TBitBtn;
class TBevel;
class TFaceLabel;
class TForm2;
class TShape;
class TSpinEdit;

class Tmain : public QMainWindow, public Platform, public TableObserver {
    Q_OBJECT
public:
    // Builds the window in its design state, then runs FormCreate.
    explicit Tmain(QWidget* parent = nullptr);
    ~Tmain() override;

    // The players dialog and the About box are created after the window.
    void setPlayersDialog(TForm2* dialog);
    void setAboutBox(TAboutBox* box);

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

    // ---- the commands, under the names of their handlers
    void BitBtn1Click();  // Play; held back while a step runs
    void NewGame1Click();
    void btnquitClick();
    void Exit1Click();
    void BitBtn3Click();
    void ChangePlayers1Click();
    void ComputerPlays1Click();
    void About1Click();
    void RulesoftheGame1Click();
    void SpinEdit1Change();

    // ---- Platform
    void processMessages() override;
    void beep() override;
    std::uint32_t tickCount() override;
    void randomize() override;
    int random(int n) override;
    void showMessage(MessageKind kind, const std::string& text) override;
    void post(std::function<void()> step) override;
    bool terminating() override { return terminating_; }
    std::array<std::string, 5> nameBoxes() override;
    bool showPlayersDialog() override;
    void focusPlayTo() override;

    // ---- TableObserver
    void tableChanged(Element what, int index) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    void createMenu();
    void syncAll();

    // The names a screen reader reads, kept up with the table.
    QString diskName(int p) const;
    void describeDisks(int changed);
    void describeSeat(int seat);

    // Mouse: the old window's hit test and capture rules.
    bool isSurfaceControl(const QObject* object) const;
    QWidget* controlAt(const QPoint& globalPos) const;
    void mousePressed(const QMouseEvent* event, bool doubleClick);
    void mouseReleased(const QMouseEvent* event);
    void tovlet1MouseUp(const TShape* disk);
    void face1Click(const TFaceLabel* face);

    // Keys: the window sees typed characters before the focused control.
    QObject* keyReceiver() const;
    TBitBtn* commandButtonFor(const QKeyEvent* event) const;
    bool previewKey(QKeyEvent* event);

    Table table_;
    Game game_;

    QWidget* surface_ = nullptr;
    TBevel* Bevel2 = nullptr;
    TBevel* Bevel1 = nullptr;
    std::array<TShape*, 5> tovlet_{};
    std::array<QLabel*, 5> Label_{};  // the number labels Label1 .. Label5
    QLabel* Label6 = nullptr;
    std::array<QLabel*, 6> header_{};  // Label7, playerlabel1 .. playerlabel5
    std::array<QLabel*, 6> total_{};   // total, total1 .. total5
    QLabel* Label8 = nullptr;
    std::array<TFaceLabel*, 5> face_{};
    std::array<QListWidget*, 6> list_{};  // ListBox1, player1 .. player5
    TBitBtn* BitBtn1 = nullptr;
    TBitBtn* btnquit = nullptr;
    TBitBtn* BitBtn3 = nullptr;
    TSpinEdit* SpinEdit1 = nullptr;

    QMenu* File1 = nullptr;
    QAction* NewGame1 = nullptr;
    QAction* Exit1 = nullptr;
    QMenu* Options1 = nullptr;
    QAction* ChangePlayers1 = nullptr;
    QAction* ComputerPlays1 = nullptr;
    QMenu* Help1 = nullptr;
    QAction* About1 = nullptr;
    QAction* RulesoftheGame1 = nullptr;

    QPointer<TForm2> Form2_;
    QPointer<TAboutBox> AboutBox_;
    std::unique_ptr<RulesWindow> rulesWindow_;
    QString rulesFile_;

    QPointer<QWidget> leftTarget_;  // the control a left press went to
    bool leftClick_ = false;        // that press can still make a click
    bool terminating_ = false;
    bool describedFirstFlip_ = false;  // the firstflip the disks' names tell of
    QElapsedTimer clock_;
    std::mt19937 rng_;
};

}  // namespace tovlets::ui
