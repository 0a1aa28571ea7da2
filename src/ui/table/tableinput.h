// SPDX-License-Identifier: GPL-3.0-or-later
// The mouse and the keys of the main window, seen before any widget of the
// window sees them, and turned into the player's requests to the rules.
//
// Mouse: a left press on the table keeps the mouse for the control under it
// until the left button comes up, wherever that happens. A release of any
// button over a disk flips that disk; a left click on a face flips the disk
// under it, unless it was the second press of a double click. Other buttons
// go to the control under the pointer, unless the left button still holds
// the mouse. The lists, the buttons and the play-to box take their own mouse.
//
// Keys: a typed digit 1 to 5 asks for the flip of its position, and the key
// goes on to the focused widget all the same. P, Q and H with Alt, or alone
// while a toolbar button has the focus, click Play, Quit and Humans without
// moving the focus.
//
// A flip pumps the event loop while the key that asked for it has not yet
// reached its widget, so keys typed meanwhile are held back and delivered,
// in the order they came, once that key has been delivered.
#pragma once

#include <QObject>
#include <QPointer>
#include <deque>
#include <memory>

class QKeyEvent;
class QMouseEvent;
class QPoint;
class QWidget;

namespace tovlets {
class Game;
}

namespace tovlets::ui {

class TableView;
class ToolbarButton;

class TableInput : public QObject {
public:
    // Watches every event of the application from now until it is destroyed.
    TableInput(QWidget* window, TableView* view, Game& game);
    ~TableInput() override;
    TableInput(const TableInput&) = delete;
    TableInput& operator=(const TableInput&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isTableControl(const QObject* object) const;
    QWidget* controlAt(const QPoint& globalPos) const;
    void mousePressed(const QMouseEvent* event, bool doubleClick);
    void mouseReleased(const QMouseEvent* event);

    QObject* keyReceiver() const;
    ToolbarButton* toolbarButtonFor(const QKeyEvent* event) const;
    bool previewKey(QKeyEvent* event);
    bool holdsKeys() const;
    void deliverHeldKeys();

    QWidget* window_;
    TableView* view_;
    Game& game_;
    QPointer<QWidget> leftTarget_;  // the control a left press went to
    bool leftClick_ = false;        // that press can still make a click

    // Keys typed while a typed digit's flip ran, in the order they came.
    std::deque<std::unique_ptr<QKeyEvent>> heldKeys_;
    int flipDepth_ = -1;                     // the rules' depth of that flip; -1 none
    const QKeyEvent* delivering_ = nullptr;  // the held key being delivered now
    bool deliveringHeld_ = false;
};

}  // namespace tovlets::ui
