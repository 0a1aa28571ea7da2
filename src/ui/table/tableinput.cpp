// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/tableinput.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMouseEvent>

#include "game/game.h"
#include "table/tableview.h"
#include "table/tablewidgets.h"
#include "table/toolbarbutton.h"

namespace tovlets::ui {

namespace {

// The key of the letter a caption marks with '&': Qt::Key_P for "&Play".
int mnemonicKey(const QString& caption) {
    const QKeySequence mnemonic = QKeySequence::mnemonic(caption);
    return mnemonic.isEmpty() ? 0 : mnemonic[0].key();
}

}  // namespace

TableInput::TableInput(QWidget* window, TableView* view, Game& game)
    : window_(window), view_(view), game_(game) {
    // What a screen reader's press on a disk or a face does.
    for (int p = 1; p <= Table::kPositions; ++p) {
        DiskWidget* disk = view_->disk(p);
        connect(disk, &DiskWidget::clicked, this, [this, p] { game_.playerFlip(p); });
        FaceWidget* face = view_->face(p);
        connect(face, &FaceWidget::clicked, this, [this, p] { game_.playerFlip(p); });
    }
    qApp->installEventFilter(this);
}

TableInput::~TableInput() {
    qApp->removeEventFilter(this);
}

// ---------------------------------------------------------------- mouse

bool TableInput::isTableControl(const QObject* object) const {
    if (object == view_) return true;
    if (object == nullptr || object->parent() != view_) return false;
    // The controls drawn on the table; the lists, buttons and the play-to
    // box are windows of their own with their own handling.
    return qobject_cast<const DiskWidget*>(object) != nullptr ||
           qobject_cast<const FaceWidget*>(object) != nullptr ||
           qobject_cast<const QLabel*>(object) != nullptr ||
           qobject_cast<const SunkenFrame*>(object) != nullptr;
}

QWidget* TableInput::controlAt(const QPoint& globalPos) const {
    QWidget* w = view_->childAt(view_->mapFromGlobal(globalPos));
    while (w != nullptr && w->parentWidget() != view_) w = w->parentWidget();
    return w;
}

void TableInput::mousePressed(const QMouseEvent* event, bool doubleClick) {
    if (event->button() != Qt::LeftButton) return;
    leftTarget_ = controlAt(event->globalPosition().toPoint());
    // The second press of a double click makes no click of its own.
    leftClick_ = !doubleClick;
}

void TableInput::mouseReleased(const QMouseEvent* event) {
    const QPoint global = event->globalPosition().toPoint();
    const bool left = event->button() == Qt::LeftButton;
    QWidget* target = nullptr;
    bool click = false;
    if (left) {
        target = leftTarget_;
        click = leftClick_;
        leftTarget_ = nullptr;
    } else {
        target = (event->buttons() & Qt::LeftButton) ? leftTarget_.data() : controlAt(global);
    }
    if (const auto* disk = qobject_cast<const DiskWidget*>(target)) {
        game_.playerFlip(disk->position());
        return;
    }
    const auto* face = qobject_cast<const FaceWidget*>(target);
    if (left && click && face != nullptr && face->rect().contains(face->mapFromGlobal(global))) {
        game_.playerFlip(face->position());
    }
}

// ---------------------------------------------------------------- keys

QObject* TableInput::keyReceiver() const {
    // The first receiver of a key in the window: its focus widget, or the
    // window itself. Parents that a key travels to afterwards are not asked
    // again.
    QWidget* focus = window_->focusWidget();
    return focus != nullptr ? static_cast<QObject*>(focus) : window_;
}

ToolbarButton* TableInput::toolbarButtonFor(const QKeyEvent* event) const {
    // Each button's letter is the one its caption underlines, in whatever
    // language the caption is.
    ToolbarButton* button = nullptr;
    for (ToolbarButton* b : {view_->playButton(), view_->quitButton(), view_->humansButton()}) {
        if (event->key() == mnemonicKey(b->text())) {
            button = b;
            break;
        }
    }
    if (button == nullptr) return nullptr;
    const auto mods = event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (mods == Qt::AltModifier) return button;
    const QWidget* focus = window_->focusWidget();
    const bool onButton = focus == view_->playButton() || focus == view_->quitButton() ||
                          focus == view_->humansButton();
    if (mods == Qt::NoModifier && onButton) return button;
    return nullptr;
}

bool TableInput::previewKey(QKeyEvent* event) {
    ToolbarButton* button = toolbarButtonFor(event);
    if (event->type() == QEvent::ShortcutOverride) {
        // Claims the letter before the menu bar's own Alt+H can take it.
        if (button == nullptr) return false;
        event->accept();
        return true;
    }
    if (button != nullptr) {
        event->accept();
        button->click();  // the command runs; the focus stays where it is
        return true;
    }
    const QString text = event->text();
    const auto mods =
        event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (text.size() == 1 && mods == Qt::NoModifier) {
        const QChar c = text.at(0);
        if (c.unicode() < 128) {
            // The flip runs one level below the rules' routines running now;
            // a Play nested in its pump runs deeper and takes its keys as usual.
            const int outer = flipDepth_;
            flipDepth_ = game_.callDepth() + 1;
            game_.keyTyped(static_cast<char>(c.unicode()));
            flipDepth_ = outer;
        }
    }
    // The character goes on to the focused widget.
    return false;
}

bool TableInput::holdsKeys() const {
    if (!heldKeys_.empty()) return true;  // none may pass those held already
    return flipDepth_ >= 0 && game_.callDepth() <= flipDepth_;
}

void TableInput::deliverHeldKeys() {
    // One delivery at a time, and none inside a flip: the flip's end asks again.
    if (deliveringHeld_ || flipDepth_ >= 0) return;
    deliveringHeld_ = true;
    while (!heldKeys_.empty() && window_->isVisible()) {
        const std::unique_ptr<QKeyEvent> key = std::move(heldKeys_.front());
        heldKeys_.pop_front();
        // To the widget that has the focus now, as a key from the keyboard
        // goes: an earlier Tab may have moved it.
        delivering_ = key.get();
        QCoreApplication::sendEvent(keyReceiver(), key.get());
        delivering_ = nullptr;
    }
    heldKeys_.clear();
    deliveringHeld_ = false;
}

// ---------------------------------------------------------------- routing

bool TableInput::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (isTableControl(watched)) {
                mousePressed(static_cast<QMouseEvent*>(event),
                             event->type() == QEvent::MouseButtonDblClick);
                event->accept();
                return true;
            }
            break;
        case QEvent::MouseButtonRelease:
            if (isTableControl(watched)) {
                event->accept();
                mouseReleased(static_cast<QMouseEvent*>(event));
                return true;
            }
            break;
        case QEvent::ShortcutOverride:
            if (watched == keyReceiver() && window_->isVisible()) {
                return previewKey(static_cast<QKeyEvent*>(event));
            }
            break;
        case QEvent::KeyPress:
            if (watched == keyReceiver() && window_->isVisible()) {
                auto* key = static_cast<QKeyEvent*>(event);
                if (key != delivering_ && holdsKeys()) {
                    heldKeys_.emplace_back(key->clone());
                    event->accept();
                    return true;
                }
                const bool used = previewKey(key);
                // Delivered after this key has reached its widget.
                if (flipDepth_ < 0 && !heldKeys_.empty() && delivering_ == nullptr) {
                    QMetaObject::invokeMethod(
                        this, [this] { deliverHeldKeys(); }, Qt::QueuedConnection);
                }
                return used;
            }
            break;
        default:
            break;
    }
    return false;
}

}  // namespace tovlets::ui
