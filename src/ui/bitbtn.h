// A toolbar button with its glyph above its caption, laid out as the old
// glyph buttons were: glyph, 4 pixels, caption, the block centred in the
// button. The caption keeps its underlined letter, but that letter is no
// shortcut of the button's own: the window clicks the button for it without
// moving the focus.
#pragma once

#include <QIcon>
#include <QToolButton>

namespace tovlets::ui {

// The glyphs of the dialogs' OK and Cancel buttons: a green tick and a red
// cross, drawn at the size and pixel ratio they are shown at, and only when
// they are first shown. The style's own pictures would be looked up in every
// installed icon theme first, which costs more than the rest of a dialog.
QIcon okGlyph();
QIcon cancelGlyph();

// A picture compiled into the program (they are all PNG). Read as PNG
// outright: left to guess, the image reader would first load every image
// format plugin installed to ask each whether it knows the file.
QPixmap storedPicture(const QString& path);

class TBitBtn : public QToolButton {
    Q_OBJECT
public:
    TBitBtn(const QString& caption, const QString& glyph, int glyphSize, QWidget* parent);

    QSize glyphSize() const { return iconSize(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    const QFont& captionFont();
    QFont captionFont_;
    QString fittedText_;  // the caption captionFont_ was fitted to
    bool fitted_ = false;
};

}  // namespace tovlets::ui
