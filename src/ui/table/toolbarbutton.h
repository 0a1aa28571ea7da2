// SPDX-License-Identifier: GPL-3.0-or-later
// A toolbar button with its glyph above its caption: glyph, 4 pixels,
// caption, the block centred in the button. The caption keeps its underlined letter, but that
// letter is no shortcut of the button's own: the window clicks the button for it without moving the
// focus.
#pragma once

#include <QToolButton>

namespace tovlets::ui {

class ToolbarButton : public QToolButton {
    Q_OBJECT
public:
    ToolbarButton(const QString& caption, const QString& glyph, int glyphSize, QWidget* parent);

    QSize glyphSize() const { return iconSize(); }
    // The caption's font, narrowed until the caption fits captionRoom()
    // pixels, and that room: the button less a little on either side.
    const QFont& captionFont();
    int captionRoom() const;
    // A grown table's factor: the glyph, its spacing and the caption's room
    // grow by it. Where the glyph then takes more pixels than its picture
    // has, it is drawn smoothly from its twice-as-fine picture.
    qreal scale() const { return scale_; }
    void setScale(qreal scale);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QPixmap glyphPixmap(const QSize& glyph, QIcon::Mode mode);
    int scaled(int units) const;

    QString glyph_;
    int baseGlyphSize_;
    qreal scale_ = 1.0;
    QPixmap fineGlyph_;  // read when first needed
    QFont captionFont_;
    QString fittedText_;  // the caption captionFont_ was fitted to
    bool fitted_ = false;
};

}  // namespace tovlets::ui
