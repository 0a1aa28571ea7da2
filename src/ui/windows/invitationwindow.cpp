// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/invitationwindow.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHideEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "game/table.h"
#include "words/names.h"

namespace tovlets::ui {

namespace {

QString refusalText(const InvitedPhones& phones) {
    switch (phones.refusal()) {
        case PhonesRefusal::None:
            break;
        case PhonesRefusal::Missing:
            return InvitationWindow::tr(
                       "The table cannot be opened to phones: the part of Tovlets that serves "
                       "them is missing (%1). Install Tovlets again.")
                .arg(phones.moduleFile());
        case PhonesRefusal::OtherVersion:
            return InvitationWindow::tr(
                       "The table cannot be opened to phones: the part of Tovlets that serves "
                       "them (%1) belongs to another version of Tovlets, as after an update. "
                       "Quit Tovlets and start it again.")
                .arg(phones.moduleFile());
        case PhonesRefusal::Unloadable:
            return InvitationWindow::tr(
                       "The table cannot be opened to phones: the part of Tovlets that serves "
                       "them (%1) cannot be loaded.\n%2")
                .arg(phones.moduleFile(), phones.loadError());
    }
    return {};
}

}  // namespace

InvitationWindow::InvitationWindow(const Table& table, InvitedPhones& phones, QWidget* parent)
    : QDialog(parent), table_(table), phones_(phones) {
    setObjectName(QStringLiteral("invitationWindow"));
    setWindowTitle(tr("Invite Players"));
    auto* column = new QVBoxLayout(this);

    intro_ =
        new QLabel(tr("Scan the code with a phone's camera, or open the address in its browser. "
                      "Each player takes a named seat there and flips their own disks."),
                   this);
    intro_->setWordWrap(true);
    intro_->setTextFormat(Qt::PlainText);
    column->addWidget(intro_);

    refusal_ = new QLabel(this);
    refusal_->setObjectName(QStringLiteral("invitationRefusal"));
    refusal_->setWordWrap(true);
    refusal_->setTextFormat(Qt::PlainText);
    refusal_->hide();
    column->addWidget(refusal_);

    code_ = new QLabel(this);
    code_->setObjectName(QStringLiteral("invitationCode"));
    code_->setAlignment(Qt::AlignCenter);
    code_->setAccessibleName(tr("QR code of the address"));
    column->addWidget(code_);

    address_ = new QLabel(this);
    address_->setObjectName(QStringLiteral("invitationAddress"));
    address_->setTextFormat(Qt::PlainText);
    address_->setAlignment(Qt::AlignCenter);
    address_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    address_->setAccessibleName(tr("Address"));
    column->addWidget(address_);

    warning_ = new QLabel(
        tr("For a trusted local network only: the address is not encrypted, and anyone who "
           "has it can join while this window is open."),
        this);
    warning_->setWordWrap(true);
    warning_->setTextFormat(Qt::PlainText);
    column->addWidget(warning_);

    auto* seats = new QGridLayout;
    nobody_ = new QLabel(tr("No phone holds a seat yet."), this);
    nobody_->setTextFormat(Qt::PlainText);
    seats->addWidget(nobody_, 0, 0, 1, 3);
    for (int seat = 1; seat < Table::kSeats; ++seat) {
        const auto i = static_cast<std::size_t>(seat);
        seats_.at(i) = new QLabel(this);
        seats_.at(i)->setTextFormat(Qt::PlainText);
        seats_.at(i)->setObjectName(QStringLiteral("seatState%1").arg(seat));
        freeButtons_.at(i) = new QPushButton(tr("Free Seat %1").arg(seat), this);
        freeButtons_.at(i)->setObjectName(QStringLiteral("freeSeat%1").arg(seat));
        // A guest sent away with Free Seat cannot take the seat back until
        // the player here opens it to phones again.
        openBoxes_.at(i) = new QCheckBox(tr("Open to phones"), this);
        openBoxes_.at(i)->setObjectName(QStringLiteral("openToPhones%1").arg(seat));
        seats->addWidget(seats_.at(i), seat, 0);
        seats->addWidget(freeButtons_.at(i), seat, 1);
        seats->addWidget(openBoxes_.at(i), seat, 2);
        connect(freeButtons_.at(i), &QPushButton::clicked, this,
                [this, seat] { phones_.freeSeat(seat); });
        connect(openBoxes_.at(i), &QCheckBox::toggled, this,
                [this, seat](bool open) { phones_.setSeatOpen(seat, open); });
    }
    column->addLayout(seats);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* stop = buttons->addButton(tr("&Stop Inviting"), QDialogButtonBox::DestructiveRole);
    stop->setObjectName(QStringLiteral("stopInvitingButton"));
    QPushButton* close = buttons->addButton(tr("&Close"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("closeInvitationButton"));
    close->setDefault(true);
    connect(stop, &QPushButton::clicked, this, [this] {
        hide();
        emit stopInviting();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::hide);
    column->addWidget(buttons);

    showInvitation();
}

void InvitationWindow::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    if (!event->spontaneous()) emit closed();
}

QString InvitationWindow::address() const {
    return address_->text();
}

void InvitationWindow::showInvitation() {
    const QString why = refusalText(phones_);
    refusal_->setText(why);
    refusal_->setVisible(!why.isEmpty());
    for (QWidget* part : {static_cast<QWidget*>(intro_), static_cast<QWidget*>(code_),
                          static_cast<QWidget*>(address_), static_cast<QWidget*>(warning_)})
        part->setVisible(why.isEmpty());
    const QString url = phones_.invitation().toString();
    address_->setText(url);
    const QImage image = phones_.qrCode(url);
    // Whole pixels a module, so a camera reads clean edges.
    const int scale = image.isNull() ? 1 : std::max(3, 240 / image.width());
    code_->setPixmap(QPixmap::fromImage(image.scaled(image.size() * scale)));
    showSeats();
}

QString InvitationWindow::refusal() const {
    return refusal_->text();
}

void InvitationWindow::showSeats() {
    bool any = false;
    for (int seat = 1; seat < Table::kSeats; ++seat) {
        const auto i = static_cast<std::size_t>(seat);
        const bool held = phones_.seatHeld(seat);
        const bool open = phones_.seatOpen(seat);
        any = any || held || !open;
        const QString name = seatName(table_, seat);
        seats_.at(i)->setText(!held ? tr("%1: closed to phones").arg(name)
                              : phones_.seatConnected(seat)
                                  ? tr("%1: taken by a phone").arg(name)
                                  : tr("%1: kept for its phone, which is away").arg(name));
        seats_.at(i)->setVisible(held || !open);
        freeButtons_.at(i)->setVisible(held);
        freeButtons_.at(i)->setAccessibleName(tr("Free the seat of %1").arg(name));
        // Shown by a seat held or closed; an open seat nobody holds is
        // like any other.
        QCheckBox* box = openBoxes_.at(i);
        const QSignalBlocker quiet(box);
        box->setChecked(open);
        box->setVisible(held || !open);
        box->setAccessibleName(tr("Open the seat of %1 to phones").arg(name));
    }
    nobody_->setVisible(!any);
}

}  // namespace tovlets::ui
