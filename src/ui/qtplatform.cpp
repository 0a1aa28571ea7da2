// SPDX-License-Identifier: GPL-3.0-or-later
#include "qtplatform.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTime>
#include <QTimer>

#include "desktop/sound.h"
#include "kept/tallyrecorder.h"
#include "net/phones.h"
#include "table/playtobox.h"
#include "windows/messagebox.h"
#include "windows/playersdialog.h"
#include "words/tabletexts.h"

namespace tovlets::ui {

// Carries out what the game asks of the desktop: message boxes, the players dialog, sound, time,
// random numbers and steps to run later. Boxes and the dialog block in a nested event loop, so
// quitRequested_ is looked at before one opens, and again after the dialog returns. The dialog,
// the play-to box, the phones, the recorder and the keeper are optional: calls that need one do
// nothing, or return an empty or false answer, without it.
QtPlatform::QtPlatform(const Table& table, QObject* context) : table_(table), context_(context) {
    clock_.start();
}

void QtPlatform::setPlayersDialog(PlayersDialog* dialog) {
    playersDialog_ = dialog;
}

void QtPlatform::setPlayToBox(PlayToBox* box) {
    playToBox_ = box;
}

void QtPlatform::processEvents() {
    QCoreApplication::processEvents();
}

void QtPlatform::beep() {
    if (soundOn_) defaultBeep();
}

// The cast keeps the low 32 bits, so the count wraps to 0 after 4,294,967,296 ms, about 49.7 days.
std::uint32_t QtPlatform::elapsedMs() {
    return static_cast<std::uint32_t>(clock_.elapsed());
}

void QtPlatform::reseed() {
    // The seed lies between 0 and 86,399,999, so the same millisecond of any day starts the same
    // sequence.
    rng_.seed(static_cast<std::mt19937::result_type>(QTime::currentTime().msecsSinceStartOfDay()));
}

int QtPlatform::randomBelow(int n) {
    // The distribution needs a lower bound no greater than its upper one; n = 0 would ask for 0 to
    // -1. With n = 6 the results are 0 to 5.
    if (n <= 1) return 0;
    return std::uniform_int_distribution<int>(0, n - 1)(rng_);
}

void QtPlatform::tell(const Message& message) {
    // Skipped once quitting, since openBox() then returns without waiting.
    if (beforeWaiting_ && !quitRequested_) beforeWaiting_();
    openBox(message.kind(), messageText(table_, message), &message);
}

void QtPlatform::showMessage(MessageKind kind, const QString& text) {
    // Without a Message the box stays on this screen and is not passed to the phones.
    openBox(kind, text, nullptr);
}

void QtPlatform::openBox(MessageKind kind, const QString& text, const Message* message) {
    if (quitRequested_) return;
    const bool error = kind == MessageKind::Error;
    // No parent: the box is centred on the screen rather than on the window.
    ScreenCentredMessageBox box(error ? QMessageBox::Critical : QMessageBox::Information,
                                error ? tr("Error") : tr("Information"));
    box.setObjectName(QStringLiteral("messageBox"));
    box.setTextFormat(Qt::PlainText);
    box.showText(text);
    QPushButton* ok = box.addButton(tr("&OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.keepTitleVisible();
    if (phones_ == nullptr || message == nullptr) {
        box.exec();
        return;
    }
    // The phones show it too; the first OK, here or on the phone it
    // concerns, closes it everywhere.
    phones_->messageShown(*message, [ok] { ok->click(); });
    box.exec();
    if (phones_ != nullptr) phones_->messageClosed();
}

void QtPlatform::post(std::function<void()> step) {
    // The step runs from the event loop, not inside this call, and is dropped if context_ is
    // destroyed first.
    QTimer::singleShot(0, context_, [step = std::move(step)] { step(); });
}

HumanNames QtPlatform::typedNames() {
    if (playersDialog_ == nullptr) return {};
    return playersDialog_->names();
}

bool QtPlatform::showPlayersDialog() {
    if (playersDialog_ == nullptr || quitRequested_) return false;
    if (beforeWaiting_) beforeWaiting_();
    const int result = playersDialog_->exec();
    // A quit during exec() overrides the result, even an accepted one.
    if (quitRequested_) {
        playersDialog_->hide();
        return false;
    }
    return result == QDialog::Accepted;
}

void QtPlatform::handEnded(int seat, int points) {
    if (recorder_ != nullptr) recorder_->handEnded(seat, points);
}

void QtPlatform::gameEnded(int losingSeat) {
    if (recorder_ != nullptr) recorder_->gameEnded(losingSeat);
}

void QtPlatform::rulesReturned() {
    if (recorder_ != nullptr) recorder_->rulesReturned();
}

void QtPlatform::keep(const std::optional<GameSnapshot>& game) {
    if (keeper_) keeper_(game);
}

void QtPlatform::focusPlayTo() {
    if (playToBox_ != nullptr) playToBox_->setFocus(Qt::OtherFocusReason);
}

}  // namespace tovlets::ui
