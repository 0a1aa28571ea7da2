// The players dialog "Human Players": five name boxes, OK and Cancel. It has
// no logic of its own; the main window reads the boxes after it closes.
#pragma once

#include <QDialog>
#include <array>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tovlets::ui {

class TForm2 : public QDialog {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);

    // The texts of Edit1 .. Edit5 as they are now.
    std::array<std::string, 5> names() const;

    QLineEdit* edit(int n) const { return edits_.at(static_cast<std::size_t>(n - 1)); }
    QLabel* label(int n) const { return labels_.at(static_cast<std::size_t>(n - 1)); }
    QPushButton* okButton() const { return BitBtn1; }
    QPushButton* cancelButton() const { return BitBtn2; }

private:
    std::array<QLabel*, 5> labels_{};
    std::array<QLineEdit*, 5> edits_{};
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
};

}  // namespace tovlets::ui
