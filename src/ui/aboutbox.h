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

    QFrame* panel() const { return panel_; }
    QPushButton* okButton() const { return okButton_; }
    QLabel* iconLabel() const { return icon_; }
    QLabel* nameLabel() const { return name_; }
    QLabel* versionLabel() const { return version_; }
    QLabel* copyrightLabel() const { return copyright_; }
    QLabel* commentLabel() const { return comment_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QFrame* panel_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QLabel* icon_ = nullptr;
    QLabel* name_ = nullptr;
    QLabel* version_ = nullptr;
    QLabel* copyright_ = nullptr;
    QLabel* comment_ = nullptr;
};

}  // namespace tovlets::ui
