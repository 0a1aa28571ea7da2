// The About box: the program's icon, name, version, author line and a
// comment, with one OK button. It closes by OK, Enter or its frame, never by
// Escape, since it has no cancel button.
#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace tovlets::ui {

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);

    QFrame* Panel1 = nullptr;
    QPushButton* OKButton = nullptr;
    QLabel* ProgramIcon = nullptr;
    QLabel* ProductName = nullptr;
    QLabel* Version = nullptr;
    QLabel* Copyright = nullptr;
    QLabel* Comments = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
};

}  // namespace tovlets::ui
