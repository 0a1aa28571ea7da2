// SPDX-License-Identifier: GPL-3.0-or-later
// The About box: the program's icon, name, version, author line and a
// comment, with one OK button. It closes by OK, Enter or its frame, never by
// Escape, since it has no cancel button.
#pragma once

#include "desktop/appearance.h"
#include "windows/builtatfirstshow.h"

class QFrame;
class QLabel;
class QPushButton;

namespace tovlets::ui {

class AboutBox : public BuiltAtFirstShow {
    Q_OBJECT
public:
    explicit AboutBox(QWidget* parent = nullptr);

    // The controls, made at the first show or at the first ask for one.
    QFrame* panel() { return control(panel_); }
    QPushButton* okButton() { return control(okButton_); }
    QLabel* iconLabel() { return control(icon_); }
    QLabel* nameLabel() { return control(name_); }
    QLabel* versionLabel() { return control(version_); }
    QLabel* copyrightLabel() { return control(copyright_); }
    QLabel* commentLabel() { return control(comment_); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void build() override;
    // The name in the scheme's navy, the other lines in its plain text.
    void colourTexts();
    Scheme coloured_ = Scheme::Light;

    QFrame* panel_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QLabel* icon_ = nullptr;
    QLabel* name_ = nullptr;
    QLabel* version_ = nullptr;
    QLabel* copyright_ = nullptr;
    QLabel* comment_ = nullptr;
};

}  // namespace tovlets::ui
