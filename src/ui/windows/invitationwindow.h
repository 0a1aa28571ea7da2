// SPDX-License-Identifier: GPL-3.0-or-later
// The invitation: the phones' address as a QR code and in words (copied with
// Copy Address), where it listens (this machine's other addresses, and fixed
// ports for a firewall's rule), the seats the phones hold, each of which can
// be freed here (which closes it to phones until its "Open to phones" is
// ticked again), and Stop Inviting. Closing it leaves the table open to the
// phones holding seats, and to nobody new. It opens at the right edge of the
// screen with the code at its right, clear of the boxes centred on the
// screen, so that a friend can scan it while a box is open.
#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <QString>
#include <QTimer>
#include <array>

#include "windows/invitedphones.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace tovlets {
class Table;
}

namespace tovlets::ui {

class Options;

class InvitationWindow : public QDialog {
    Q_OBJECT
public:
    InvitationWindow(const Table& table, InvitedPhones& phones, Options& options, QWidget* parent);

    // Listens where the options say (an address this machine still offers,
    // else its likeliest one; fixed ports or any), with a new token; what
    // went wrong is shown in the window. Phones seated are told the table
    // closed.
    bool listen();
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
    // It listens again somewhere else, or no longer listens.
    void listeningChanged();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // Keeps the whole frame on the screen as the window grows with the seats.
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void offerAddresses();
    void portChosen();

    const Table& table_;
    InvitedPhones& phones_;
    Options& options_;
    QLabel* intro_ = nullptr;
    QLabel* refusal_ = nullptr;
    QWidget* place_ = nullptr;  // the address, Copy Address, Listen on, Fixed ports
    QLabel* warning_ = nullptr;
    QLabel* code_ = nullptr;
    QLabel* address_ = nullptr;
    QPushButton* copyButton_ = nullptr;
    QLabel* problem_ = nullptr;
    QComboBox* addressBox_ = nullptr;
    QCheckBox* fixedPortsBox_ = nullptr;
    QSpinBox* portBox_ = nullptr;
    QLabel* nextPort_ = nullptr;
    std::array<QLabel*, 6> seats_{};
    std::array<QPushButton*, 6> freeButtons_{};
    std::array<QCheckBox*, 6> openBoxes_{};
    QLabel* nobody_ = nullptr;
    QPushButton* stopButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    bool placed_ = false;
    // Placed again at the right edge once the window manager has framed the
    // window: some managers centre a dialog over its parent at the map,
    // whatever position it asked for, and the code would lie under the boxes.
    QTimer frameWatch_;
    QElapsedTimer shownFor_;
    void placeOnceFramed();
};

}  // namespace tovlets::ui
