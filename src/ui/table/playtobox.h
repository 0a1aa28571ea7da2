// SPDX-License-Identifier: GPL-3.0-or-later
// The play-to box: a one-line text box with up and down buttons. While it
// has the focus its text may hold any number, or none, so that a player can
// type a new limit over the old one digit by digit; its value is that text
// read as a 32-bit integer, else the lowest bound. The bounds are applied
// only when the focus leaves and when the buttons or arrow keys step the
// value. QSpinBox would validate every keystroke, which the game does not
// want.
#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>
#include <optional>

#include "game/limits.h"

class QLineEdit;
class QToolButton;

namespace tovlets::ui {

class PlayToBox : public QWidget {
    Q_OBJECT
public:
    explicit PlayToBox(QWidget* parent);

    // The text as a signed 32-bit decimal integer, leading blanks skipped;
    // nothing when it is not one.
    static std::optional<std::int32_t> parse(const QString& text);

    std::int32_t value() const;
    // Writes the value, bounded to the limit's bounds, as the text.
    void setValue(std::int64_t value);
    QString text() const;

    QLineEdit* lineEdit() const { return edit_; }
    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }

    // Whether the box lets a typed character in: digits, the signs, the
    // decimal separator and control characters other than Enter.
    static bool acceptsCharacter(QChar c);

    // A grown table's factor: the up and down buttons grow by it.
    void setScale(qreal scale);

signals:
    // Any change of the text: typing, the buttons, the arrow keys or the
    // rewrite when the focus leaves.
    void changed();
    // A typed character was refused; the window answers with the beep.
    void refused();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void step(int delta);
    void placeButtons();
    int frameWidth() const;
    // Gives the line edit the font its text shows whole in.
    void fitText();

    QLineEdit* edit_;
    QToolButton* up_;
    QToolButton* down_;
    int buttonWidth_;
};

}  // namespace tovlets::ui
