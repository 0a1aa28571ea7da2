// SPDX-License-Identifier: GPL-3.0-or-later
// The program's pictures: the glyphs drawn for the dialogs' buttons and the
// pictures compiled into the program.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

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
// The path of a stored picture's twice-as-fine twin: "play@2x.png" for
// "play.png".
QString finePicturePath(const QString& path);

}  // namespace tovlets::ui
