// SPDX-License-Identifier: GPL-3.0-or-later
// The players dialog "Human Players": five name boxes, OK and Cancel. It has
// no logic of its own; the rules read the boxes after it closes.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "game/limits.h"
#include "windows/builtatfirstshow.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tovlets::ui {

class PlayersDialog : public BuiltAtFirstShow {
    Q_OBJECT
public:
    explicit PlayersDialog(QWidget* parent = nullptr);

    // The texts of the five name boxes as they are now.
    HumanNames names();
    // Writes the five name boxes.
    void setNames(const HumanNames& names);
    // The names typed last time, written into the boxes at the first show
    // unless the boxes have been written since: until then the boxes are
    // empty, so that the first Play asks for the players.
    void offerNames(const HumanNames& names) { offered_ = names; }

    // The controls, made at the first show or at the first ask for one.
    QLineEdit* nameEdit(int n) { return control(nameEdits_.at(static_cast<std::size_t>(n - 1))); }
    QLabel* nameLabel(int n) { return control(nameLabels_.at(static_cast<std::size_t>(n - 1))); }
    QPushButton* okButton() { return control(okButton_); }
    QPushButton* cancelButton() { return control(cancelButton_); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void build() override;

    PerHuman<QLabel*> nameLabels_{};
    PerHuman<QLineEdit*> nameEdits_{};
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    std::optional<HumanNames> offered_;
};

}  // namespace tovlets::ui
