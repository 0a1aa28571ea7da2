// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/messagebox.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QScreen>
#include <QStringList>
#include <algorithm>

#include "desktop/placement.h"

namespace tovlets::ui {

namespace {

// A word with a break allowed after each of its characters; the zero width
// space shows nothing.
QString breakable(const QString& word) {
    // "abc" becomes a, break, b, break, c: none follows the last character.
    QString result;
    result.reserve(word.size() * 2);
    for (qsizetype i = 0; i < word.size(); ++i) {
        result += word.at(i);
        // A character outside the basic plane is two units, and a break between them would destroy
        // it, so none follows the first half.
        const bool pairContinues = word.at(i).isHighSurrogate() && i + 1 < word.size();
        if (!pairContinues && i + 1 < word.size()) result += QChar(0x200b);
    }
    return result;
}

}  // namespace

ScreenCentredMessageBox::ScreenCentredMessageBox(Icon icon, const QString& title)
    : QMessageBox(icon, title, QString(), NoButton, nullptr, kDialogFrame) {}

void ScreenCentredMessageBox::showText(const QString& text) {
    setText(text);
    auto* own = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    auto* grid = qobject_cast<QGridLayout*>(layout());
    // Both are found through Qt's own construction of the box; if either is missing, Qt's label
    // goes on showing the text set above.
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
        // Measured on the whole line before any breaks go in; the widest line decides the label's
        // width.
        widest = std::max(widest, metrics.horizontalAdvance(line));
        QStringList words = line.split(QLatin1Char(' '));
        for (QString& word : words) {
            // With a room of 500, a path 620 pixels wide gets breaks, while an 80-pixel word
            // beside it stays whole.
            if (metrics.horizontalAdvance(word) > room) word = breakable(word);
        }
        line = words.join(QLatin1Char(' '));
    }
    shown->setText(lines.join(QLatin1Char('\n')));
    // One line as long as it fits; wrapped within the room beyond that.
    shown->setMinimumWidth(std::min(widest, room));
    // The text as given, without the zero width spaces.
    shown->setAccessibleName(text);
    delete grid->replaceWidget(own, shown);  // the old label's layout item
    // Out of the grid but still a child of the box, it would otherwise be drawn over the other
    // controls. It must not be deleted, since text() reads from it.
    own->hide();
}

void ScreenCentredMessageBox::keepTitleVisible() {
    auto* grid = qobject_cast<QGridLayout*>(layout());
    if (grid == nullptr) return;
    // Twelve line heights stand in for the frame's icon and buttons: a 150-pixel title at height
    // 16 asks for 150 + 192 = 342.
    const int room = fontMetrics().horizontalAdvance(windowTitle()) + 12 * fontMetrics().height();
    // A new last row of no height, across all columns, widens the box without moving anything; the
    // grid owns the item.
    grid->addItem(new QSpacerItem(room, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

void ScreenCentredMessageBox::showEvent(QShowEvent* event) {
    QMessageBox::showEvent(event);  // the box takes its final size here
    centreOnScreen(this);
}

int ScreenCentredMessageBox::textRoom() const {
    const QScreen* screen = this->screen();
    const int available = screen != nullptr ? screen->availableGeometry().width() : 640;
    // A width of 1920 gives 500, 800 gives 400, and no screen gives 320; the floor of 100 takes
    // over below 200.
    return std::max(100, std::min(500, available / 2));
}

}  // namespace tovlets::ui
