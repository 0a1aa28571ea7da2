// SPDX-License-Identifier: GPL-3.0-or-later
// The invitation: the phones' address as a QR code and in words, the seats
// the phones hold, each of which can be freed here (which closes it to
// phones until its "Open to phones" is ticked again), and Stop Inviting.
// Closing it leaves the table open to the phones holding seats, and to
// nobody new.
#pragma once

#include <QDialog>
#include <QString>
#include <array>

#include "windows/invitedphones.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace tovlets {
class Table;
}

namespace tovlets::ui {

class InvitationWindow : public QDialog {
    Q_OBJECT
public:
    InvitationWindow(const Table& table, InvitedPhones& phones, QWidget* parent);

    // The address as it stands now, and the seats as the phones hold them.
    void showInvitation();
    QString address() const;
    void showSeats();
    // Why the table cannot be opened to phones, shown in place of the
    // address; empty when it can.
    QString refusal() const;

signals:
    void stopInviting();
    // Hidden by the program or the player (not minimised): the invitation is closed.
    void closed();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    const Table& table_;
    InvitedPhones& phones_;
    QLabel* intro_ = nullptr;
    QLabel* refusal_ = nullptr;
    QLabel* warning_ = nullptr;
    QLabel* code_ = nullptr;
    QLabel* address_ = nullptr;
    std::array<QLabel*, 6> seats_{};
    std::array<QPushButton*, 6> freeButtons_{};
    std::array<QCheckBox*, 6> openBoxes_{};
    QLabel* nobody_ = nullptr;
};

}  // namespace tovlets::ui
