// SPDX-License-Identifier: GPL-3.0-or-later
// The About box: the program's icon, name, version, author line and a
// comment, with one OK button. It closes by OK, Enter or its frame, never by
// Escape, since it has no cancel button.
#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace tovlets::ui {

class AboutBox : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(QWidget* parent = nullptr);

    // The controls are made at the first show or at the first ask for one:
    // a box that may never open costs nothing at start-up.
    QFrame* panel() const { return controls().panel_; }
    QPushButton* okButton() const { return controls().okButton_; }
    QLabel* iconLabel() const { return controls().icon_; }
    QLabel* nameLabel() const { return controls().name_; }
    QLabel* versionLabel() const { return controls().version_; }
    QLabel* copyrightLabel() const { return controls().copyright_; }
    QLabel* commentLabel() const { return controls().comment_; }

    void setVisible(bool visible) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    const AboutBox& controls() const;
    void build();

    QFrame* panel_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QLabel* icon_ = nullptr;
    QLabel* name_ = nullptr;
    QLabel* version_ = nullptr;
    QLabel* copyright_ = nullptr;
    QLabel* comment_ = nullptr;
};

}  // namespace tovlets::ui
