// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/playtobox.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QStyle>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <limits>

#include "desktop/fonts.h"

namespace tovlets::ui {

namespace {
constexpr int kButtonWidth = 15;
// The line edit keeps 2 pixels of its own each side of the text and one for
// the cursor. The text starts a pixel closer to the frame than that, and its
// right-hand 2 pixels lie under the buttons' edge.
constexpr int kEditMargin = 2;
constexpr int kCursorWidth = 1;
constexpr int kLeftMargin = -1;
}  // namespace

PlayToBox::PlayToBox(QWidget* parent)
    : QWidget(parent),
      edit_(new QLineEdit(this)),
      up_(new QToolButton(edit_)),
      down_(new QToolButton(edit_)),
      buttonWidth_(kButtonWidth) {
    edit_->setObjectName(QStringLiteral("playToText"));
    // The text holds the focus for the box, so it is what a screen reader
    // names when the box is reached.
    setAccessibleName(tr("Play to"));
    edit_->setAccessibleName(tr("Play to"));
    edit_->setAccessibleDescription(
        tr("The total that loses the game, %1 to %2").arg(kPlayToLowest).arg(kPlayToHighest));
    // No length limit of its own beyond the line edit's.
    edit_->installEventFilter(this);
    // The text takes the focus for the whole box, so Tab stops once.
    setFocusProxy(edit_);

    for (QToolButton* button : {up_, down_}) {
        button->setArrowType(button == up_ ? Qt::UpArrow : Qt::DownArrow);
        button->setAutoRepeat(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setCursor(Qt::ArrowCursor);
        button->setIconSize(QSize(6, 6));
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
    up_->setObjectName(QStringLiteral("playToUp"));
    down_->setObjectName(QStringLiteral("playToDown"));
    up_->setAccessibleName(tr("Up"));
    down_->setAccessibleName(tr("Down"));
    // Pressing a button takes the focus to the text, so that typing goes on
    // from the value the button made.
    connect(up_, &QToolButton::pressed, edit_, [this] { edit_->setFocus(Qt::MouseFocusReason); });
    connect(down_, &QToolButton::pressed, edit_, [this] { edit_->setFocus(Qt::MouseFocusReason); });
    connect(up_, &QToolButton::clicked, this, [this] { step(+1); });
    connect(down_, &QToolButton::clicked, this, [this] { step(-1); });
    connect(edit_, &QLineEdit::textChanged, this, &PlayToBox::fitText);
    connect(edit_, &QLineEdit::textChanged, this, &PlayToBox::changed);
}

std::optional<std::int32_t> PlayToBox::parse(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char(' ')) ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    if (i == text.size()) return std::nullopt;
    std::int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
        magnitude = magnitude * 10 + (c.unicode() - '0');
        if (magnitude > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1) {
            return std::nullopt;
        }
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::int32_t PlayToBox::value() const {
    return parse(edit_->text()).value_or(kPlayToLowest);
}

void PlayToBox::setValue(std::int64_t value) {
    edit_->setText(QString::number(boundedPlayTo(value)));
}

QString PlayToBox::text() const {
    return edit_->text();
}

bool PlayToBox::acceptsCharacter(QChar c) {
    if (c.isDigit() && c.unicode() < 128) return true;
    if (c == QLatin1Char('+') || c == QLatin1Char('-')) return true;
    const QString separator = QLocale().decimalPoint();
    if (separator.size() == 1 && c == separator.at(0)) return true;
    return c.unicode() < 32 && c != QLatin1Char('\r');
}

void PlayToBox::step(int delta) {
    setValue(std::int64_t{value()} + delta);
}

bool PlayToBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched != edit_) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            const auto mods = key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
            if (mods == Qt::NoModifier &&
                (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
                step(key->key() == Qt::Key_Up ? +1 : -1);
                return true;
            }
            // Only typed characters are judged. Alt and Ctrl chords type
            // nothing, and Delete is a key rather than a character.
            if (mods & (Qt::AltModifier | Qt::MetaModifier)) break;
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                emit refused();
                return true;
            }
            const QString text = key->text();
            if (text.size() != 1) break;
            const QChar c = text.at(0);
            if (c == QChar(0x7f)) break;
            if ((mods & Qt::ControlModifier) && c.unicode() >= 32) break;
            if (!acceptsCharacter(c)) {
                emit refused();
                return true;
            }
            break;
        }
        case QEvent::FocusIn: {
            // The text is selected whenever the focus comes to it other than
            // by a click, so a new value can be typed at once.
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::MouseFocusReason && reason != Qt::ActiveWindowFocusReason &&
                reason != Qt::PopupFocusReason && reason != Qt::MenuBarFocusReason) {
                edit_->selectAll();
            }
            break;
        }
        case QEvent::FocusOut: {
            // Only a move of the focus to another control counts; a window
            // or menu taking over for a while does not.
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
                reason == Qt::MenuBarFocusReason) {
                break;
            }
            const std::int32_t v = value();
            if (v != boundedPlayTo(v)) setValue(v);
            break;
        }
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}

void PlayToBox::setScale(qreal scale) {
    const auto scaled = [scale](int units) { return static_cast<int>(std::lround(units * scale)); };
    buttonWidth_ = scaled(kButtonWidth);
    for (QToolButton* button : {up_, down_}) button->setIconSize(QSize(scaled(6), scaled(6)));
    placeButtons();
}

void PlayToBox::resizeEvent(QResizeEvent*) {
    placeButtons();
}

int PlayToBox::frameWidth() const {
    return std::clamp(edit_->style()->pixelMetric(QStyle::PM_DefaultFrameWidth), 1, 2);
}

void PlayToBox::placeButtons() {
    // The buttons sit inside the text box's frame, stacked at its right end.
    edit_->setGeometry(rect());
    const int frame = frameWidth();
    const int inner = std::max(2, edit_->height() - 2 * frame);
    const int x = edit_->width() - frame - buttonWidth_;
    const int upHeight = inner / 2;
    up_->setGeometry(x, frame, buttonWidth_, upHeight);
    down_->setGeometry(x, frame + upHeight, buttonWidth_, inner - upHeight);
    const int rightMargin = buttonWidth_ - kEditMargin;
    edit_->setTextMargins(kLeftMargin, 0, rightMargin, 0);
    fitText();
}

void PlayToBox::fitText() {
    // The text shows whole, narrowed as the captions are when the box's own
    // font is too wide for it, as it is for 1000 or a longer number being
    // typed. Every narrowed font is one more to load and to lay the text out
    // in, so a text that fits, such as the 25 the window starts with, keeps
    // the box's font; and setFont lays the text out again even for the font
    // the line edit has, so it is only called for another one.
    const int room =
        width() - 2 * frameWidth() - kLeftMargin - buttonWidth_ - 2 * kEditMargin - kCursorWidth;
    const QString text = edit_->text();
    const QFont own = font();
    const QFont wanted =
        QFontMetrics(own).horizontalAdvance(text) <= room ? own : fitted(own, text, room);
    if (edit_->font() != wanted) edit_->setFont(wanted);
}

}  // namespace tovlets::ui
