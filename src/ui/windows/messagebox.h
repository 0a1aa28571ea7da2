// SPDX-License-Identifier: GPL-3.0-or-later
// The message box the rules' messages and the program's warnings open in:
// centred on the screen rather than on the window, its text wrapped at its
// blanks within a width that fits the screen, and its title never elided.
#pragma once

#include <QMessageBox>

namespace tovlets::ui {

class ScreenCentredMessageBox : public QMessageBox {
public:
    ScreenCentredMessageBox(Icon icon, const QString& title);

    // The text, wrapped at its blanks within a width that fits the screen.
    // The box's own label would wrap a word wider than the box anywhere,
    // every other word with it, or cut it at the edge; so the box keeps the
    // text (text() reads it back) and a label of its own shows it, with
    // room to break inside such a word only.
    void showText(const QString& text);

    // A short text makes a box too narrow for its own title, which the frame
    // then elides ("Infor...tion"). The box sizes itself from its layout, so
    // the room for the title and the frame's buttons goes into the layout.
    void keepTitleVisible();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The widest the text may be: half the screen's available width, at most
    // 500 pixels as the box itself would take, so that box, icon and frame
    // fit any screen.
    int textRoom() const;
};

}  // namespace tovlets::ui
