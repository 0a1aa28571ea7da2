// SPDX-License-Identifier: GPL-3.0-or-later
// The players dialog "Human Players": five name boxes, OK and Cancel. It has
// no logic of its own; the rules read the boxes after it closes.
#pragma once

#include <QDialog>
#include <array>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tovlets::ui {

class PlayersDialog : public QDialog {
    Q_OBJECT
public:
    explicit PlayersDialog(QWidget* parent = nullptr);

    // The texts of the five name boxes as they are now.
    std::array<std::string, 5> names() const;

    // The controls are made at the first show or at the first ask for one:
    // a dialog that may never open costs nothing at start-up.
    QLineEdit* nameEdit(int n) const {
        return controls().nameEdits_.at(static_cast<std::size_t>(n - 1));
    }
    QLabel* nameLabel(int n) const {
        return controls().nameLabels_.at(static_cast<std::size_t>(n - 1));
    }
    QPushButton* okButton() const { return controls().okButton_; }
    QPushButton* cancelButton() const { return controls().cancelButton_; }

    void setVisible(bool visible) override;

private:
    const PlayersDialog& controls() const;
    void build();

    std::array<QLabel*, 5> nameLabels_{};
    std::array<QLineEdit*, 5> nameEdits_{};
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};

}  // namespace tovlets::ui
