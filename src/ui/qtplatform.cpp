// SPDX-License-Identifier: GPL-3.0-or-later
#include "qtplatform.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStringList>
#include <QTime>
#include <QTimer>
#include <algorithm>

#include "placement.h"
#include "playersdialog.h"
#include "playtobox.h"
#include "sound.h"
#include "tabletexts.h"

namespace tovlets::ui {

namespace {

// A message box centred on the screen, not on the window.
class ScreenCentredMessageBox : public QMessageBox {
public:
    ScreenCentredMessageBox(Icon icon, const QString& title)
        : QMessageBox(icon, title, QString(), NoButton, nullptr, kDialogFrame) {}

    // The text, wrapped at its blanks within a width that fits the screen.
    // The box's own label would wrap a word wider than the box anywhere,
    // every other word with it, or cut it at the edge; so the box keeps the
    // text (text() reads it back) and a label of its own shows it, with
    // room to break inside such a word only.
    void showText(const QString& text) {
        setText(text);
        auto* own = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        auto* grid = qobject_cast<QGridLayout*>(layout());
        if (own == nullptr || grid == nullptr) return;
        auto* shown = new QLabel(this);
        shown->setObjectName(QStringLiteral("messageText"));
        shown->setTextFormat(Qt::PlainText);
        shown->setAlignment(own->alignment());
        shown->setTextInteractionFlags(own->textInteractionFlags());
        shown->setWordWrap(true);
        const QFontMetrics metrics(shown->font());
        const int room = textRoom();
        int widest = 0;
        QStringList lines = text.split(QLatin1Char('\n'));
        for (QString& line : lines) {
            widest = std::max(widest, metrics.horizontalAdvance(line));
            QStringList words = line.split(QLatin1Char(' '));
            for (QString& word : words) {
                if (metrics.horizontalAdvance(word) > room) word = breakable(word);
            }
            line = words.join(QLatin1Char(' '));
        }
        shown->setText(lines.join(QLatin1Char('\n')));
        // One line as long as it fits; wrapped within the room beyond that.
        shown->setMinimumWidth(std::min(widest, room));
        shown->setAccessibleName(text);
        delete grid->replaceWidget(own, shown);  // the old label's layout item
        own->hide();
    }

    // A short text makes a box too narrow for its own title, which the frame
    // then elides ("Infor...tion"). The box sizes itself from its layout, so
    // the room for the title and the frame's buttons goes into the layout.
    void keepTitleVisible() {
        auto* grid = qobject_cast<QGridLayout*>(layout());
        if (grid == nullptr) return;
        const int room =
            fontMetrics().horizontalAdvance(windowTitle()) + 12 * fontMetrics().height();
        grid->addItem(new QSpacerItem(room, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);  // the box takes its final size here
        centreOnScreen(this);
    }

private:
    // The widest the text may be: half the screen's available width, at most
    // 500 pixels as the box itself would take, so that box, icon and frame
    // fit any screen.
    int textRoom() const {
        const QScreen* screen = this->screen();
        const int available = screen != nullptr ? screen->availableGeometry().width() : 640;
        return std::max(100, std::min(500, available / 2));
    }

    // A word with a break allowed after each of its characters; the zero
    // width space shows nothing.
    static QString breakable(const QString& word) {
        QString result;
        result.reserve(word.size() * 2);
        for (qsizetype i = 0; i < word.size(); ++i) {
            result += word.at(i);
            const bool pairContinues = word.at(i).isHighSurrogate() && i + 1 < word.size();
            if (!pairContinues && i + 1 < word.size()) result += QChar(0x200b);
        }
        return result;
    }
};

}  // namespace

QtPlatform::QtPlatform(const Table& table, QObject* context) : table_(table), context_(context) {
    clock_.start();
}

void QtPlatform::processEvents() {
    QCoreApplication::processEvents();
}

void QtPlatform::beep() {
    if (soundOn_) defaultBeep();
}

std::uint32_t QtPlatform::elapsedMs() {
    return static_cast<std::uint32_t>(clock_.elapsed());
}

void QtPlatform::reseed() {
    rng_.seed(static_cast<std::mt19937::result_type>(QTime::currentTime().msecsSinceStartOfDay()));
}

int QtPlatform::randomBelow(int n) {
    if (n <= 1) return 0;
    return std::uniform_int_distribution<int>(0, n - 1)(rng_);
}

void QtPlatform::tell(const Message& message) {
    showMessage(message.kind(), messageText(table_, message));
}

void QtPlatform::showMessage(MessageKind kind, const QString& text) {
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
    box.exec();
}

void QtPlatform::post(std::function<void()> step) {
    QTimer::singleShot(0, context_, [step = std::move(step)] { step(); });
}

std::array<std::string, 5> QtPlatform::typedNames() {
    if (playersDialog_ == nullptr) return {};
    return playersDialog_->names();
}

bool QtPlatform::showPlayersDialog() {
    if (playersDialog_ == nullptr || quitRequested_) return false;
    const int result = playersDialog_->exec();
    if (quitRequested_) {
        playersDialog_->hide();
        return false;
    }
    return result == QDialog::Accepted;
}

void QtPlatform::handEnded(int seat, int points) {
    if (handEnded_) handEnded_(seat, points);
}

void QtPlatform::gameEnded(int losingSeat) {
    if (gameEnded_) gameEnded_(losingSeat);
}

void QtPlatform::focusPlayTo() {
    if (playToBox_ != nullptr) playToBox_->setFocus(Qt::OtherFocusReason);
}

}  // namespace tovlets::ui
