// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/invitationwindow.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

#include "desktop/placement.h"
#include "game/table.h"
#include "kept/options.h"
#include "words/names.h"

namespace tovlets::ui {

namespace {

// Builds the invitation dialog once in the constructor, then redraws it from what phones_ reports.
// Choices made in the controls go into options_ first, and listen() reads them back from there,
// starts the phones and calls showInvitation(), which ends in showSeats(). The labels hold the
// only copy of the address and the refusal, so address() and refusal() read them back. The first
// show also starts a short timer that places the window again once it has a frame.
QLabel* wrappedText(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    // Left to itself a QLabel guesses whether its text is rich. These texts can carry file names
    // and loader errors, which must appear as written.
    label->setTextFormat(Qt::PlainText);
    return label;
}

// An empty result means the phones are not refused; showInvitation() chooses between refusal and
// invitation by that alone.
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
            // Both values go into one arg() call, which fills the markers in a single pass: a "%2"
            // inside the file name is not taken for the marker of the loader's message.
            return InvitationWindow::tr(
                       "The table cannot be opened to phones: the part of Tovlets that serves "
                       "them (%1) cannot be loaded.\n%2")
                .arg(phones.moduleFile(), phones.loadError());
    }
    return {};
}

}  // namespace

// The table, phones and options are kept by reference and must outlive the window. Nothing is
// started here: the window shows whatever state phones_ is in already, and listening begins with
// listen().
InvitationWindow::InvitationWindow(const Table& table, InvitedPhones& phones, Options& options,
                                   QWidget* parent)
    : QDialog(parent, kDialogFrame), table_(table), phones_(phones), options_(options) {
    setObjectName(QStringLiteral("invitationWindow"));
    setWindowTitle(tr("Invite Players"));
    frameWatch_.setInterval(20);
    connect(&frameWatch_, &QTimer::timeout, this, &InvitationWindow::placeOnceFramed);
    auto* column = new QVBoxLayout(this);
    // As large as what it shows, growing and shrinking with the seats.
    column->setSizeConstraint(QLayout::SetFixedSize);

    intro_ = wrappedText(tr("Scan the code with a phone's camera, or open the address in its "
                            "browser. Each player takes a named seat there and flips their own "
                            "disks."),
                         this);
    column->addWidget(intro_);
    refusal_ = wrappedText(QString(), this);
    refusal_->setObjectName(QStringLiteral("invitationRefusal"));
    refusal_->hide();
    column->addWidget(refusal_);

    // The words on the left, the code on the right: the window lies at the
    // screen's right edge, and the code at the edge of it.
    auto* sides = new QHBoxLayout;
    auto* words = new QVBoxLayout;
    address_ = new QLabel(this);
    address_->setObjectName(QStringLiteral("invitationAddress"));
    address_->setTextFormat(Qt::PlainText);
    address_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Read out as it stands, so that a friend can be told it.
    address_->setAccessibleDescription(tr("The address to open in a phone's browser"));
    words->addWidget(address_);

    copyButton_ = new QPushButton(tr("Copy &Address"), this);
    copyButton_->setObjectName(QStringLiteral("copyAddressButton"));
    // Buttons in a dialog are auto-default unless told otherwise, and with the focus this one
    // would take Return from Close.
    copyButton_->setAutoDefault(false);
    connect(copyButton_, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(address()); });
    auto* copyRow = new QHBoxLayout;
    copyRow->addWidget(copyButton_);
    copyRow->addStretch();
    words->addLayout(copyRow);

    problem_ = wrappedText(QString(), this);
    problem_->setObjectName(QStringLiteral("invitationProblem"));
    problem_->hide();
    words->addWidget(problem_);

    // Groups the choice of address and the port controls. Adding them to this widget's grid makes
    // them its children, so showInvitation() hides them all by hiding place_. The address and Copy
    // Address lie outside it and are shown or hidden on their own.
    place_ = new QWidget(this);
    auto* place = new QGridLayout(place_);
    place->setContentsMargins(QMargins());
    auto* addressLabel = new QLabel(tr("&Listen on:"), this);
    addressBox_ = new QComboBox(this);
    addressBox_->setObjectName(QStringLiteral("invitationAddressChoice"));
    addressLabel->setBuddy(addressBox_);
    place->addWidget(addressLabel, 0, 0);
    place->addWidget(addressBox_, 0, 1, 1, 2);
    fixedPortsBox_ = new QCheckBox(tr("Fixed &ports:"), this);
    fixedPortsBox_->setObjectName(QStringLiteral("fixedPortsBox"));
    // Set before toggled is connected below, so restoring the kept choice neither writes the
    // options nor starts listening.
    fixedPortsBox_->setChecked(options_.fixedPorts());
    portBox_ = new QSpinBox(this);
    portBox_->setObjectName(QStringLiteral("portBox"));
    // The range must come before the value: a spin box starts with 0 to 99 and would cut a larger
    // kept port down to 99.
    portBox_->setRange(Options::kPhonesPortLowest, Options::kPhonesPortHighest);
    portBox_->setValue(options_.phonesPort());
    portBox_->setEnabled(fixedPortsBox_->isChecked());
    portBox_->setAccessibleName(tr("Port of the page"));
    portBox_->installEventFilter(this);
    nextPort_ = new QLabel(this);
    nextPort_->setObjectName(QStringLiteral("nextPort"));
    nextPort_->setTextFormat(Qt::PlainText);
    nextPort_->setEnabled(fixedPortsBox_->isChecked());
    place->addWidget(fixedPortsBox_, 1, 0);
    place->addWidget(portBox_, 1, 1);
    place->addWidget(nextPort_, 1, 2);
    place->setColumnStretch(2, 1);
    words->addWidget(place_);

    warning_ = wrappedText(
        tr("For a trusted local network only: the address is not encrypted, and anyone who "
           "has it can join while this window is open."),
        this);
    words->addWidget(warning_);
    words->addStretch();
    sides->addLayout(words, 1);

    code_ = new QLabel(this);
    code_->setObjectName(QStringLiteral("invitationCode"));
    code_->setAlignment(Qt::AlignRight | Qt::AlignTop);
    code_->setAccessibleName(tr("QR code of the address"));
    sides->addWidget(code_, 0, Qt::AlignRight | Qt::AlignTop);
    column->addLayout(sides);

    auto* seats = new QGridLayout;
    nobody_ = new QLabel(tr("No phone holds a seat yet."), this);
    nobody_->setTextFormat(Qt::PlainText);
    seats->addWidget(nobody_, 0, 0, 1, 3);
    // Seats count from 1 and use their number both as array index and as grid row, row 0 being the
    // "no phone" line. Slot 0 of the three arrays therefore stays null. They have six slots, so
    // at() throws if Table::kSeats grows beyond 6.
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
        freeButtons_.at(i)->setAutoDefault(false);
        seats->addWidget(seats_.at(i), seat, 0);
        seats->addWidget(freeButtons_.at(i), seat, 1);
        seats->addWidget(openBoxes_.at(i), seat, 2);
        // The handlers only pass the wish on to phones_; the row's texts and buttons follow at the
        // next showSeats().
        connect(freeButtons_.at(i), &QPushButton::clicked, this,
                [this, seat] { phones_.freeSeat(seat); });
        connect(openBoxes_.at(i), &QCheckBox::toggled, this,
                [this, seat](bool open) { phones_.setSeatOpen(seat, open); });
    }
    seats->setColumnStretch(0, 1);
    column->addLayout(seats);

    auto* buttons = new QDialogButtonBox(this);
    // A button of the destructive role makes the button box emit neither accepted nor rejected, so
    // its click is connected by itself below.
    stopButton_ = buttons->addButton(tr("&Stop Inviting"), QDialogButtonBox::DestructiveRole);
    stopButton_->setObjectName(QStringLiteral("stopInvitingButton"));
    // Return closes the window, whichever button has the focus; only a
    // deliberate press stops the invitation.
    stopButton_->setAutoDefault(false);
    closeButton_ = buttons->addButton(tr("&Close"), QDialogButtonBox::RejectRole);
    closeButton_->setObjectName(QStringLiteral("closeInvitationButton"));
    closeButton_->setDefault(true);
    // Hiding comes first, so a visible window emits closed() from hideEvent() before
    // stopInviting() goes out.
    connect(stopButton_, &QPushButton::clicked, this, [this] {
        hide();
        emit stopInviting();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::hide);
    column->addWidget(buttons);

    // activated comes only from the player's choice, even of the entry already current. Listening
    // anew would change the token and turn seated phones away, so picking the address in use only
    // stores it. While nothing listens, picking it again is a fresh try.
    connect(addressBox_, &QComboBox::activated, this, [this](int index) {
        const QString chosen = addressBox_->itemData(index).toString();
        options_.setPhonesAddress(chosen);
        if (!phones_.listening() || phones_.invitation().host() != chosen) listen();
    });
    // The option is stored before listen(), which takes the port from options_ and not from the
    // box.
    connect(fixedPortsBox_, &QCheckBox::toggled, this, [this](bool on) {
        options_.setFixedPorts(on);
        portBox_->setEnabled(on);
        nextPort_->setEnabled(on);
        listen();
    });
    connect(portBox_, &QSpinBox::editingFinished, this, &InvitationWindow::portChosen);
    // Runs at each change while the player types, so it only updates the words: 8000 in the box
    // reads "and 8001". Listening waits for editingFinished or Return.
    connect(portBox_, &QSpinBox::valueChanged, this, [this](int port) {
        nextPort_->setText(tr("and %1").arg(port + 1));
        portBox_->setAccessibleDescription(
            tr("The phones' connection takes the next port, %1").arg(port + 1));
    });
    // The box got its value before the handler above was connected; without this the second port
    // would stay blank until the first change.
    emit portBox_->valueChanged(portBox_->value());

    offerAddresses();
    showInvitation();
}

// Reads the machine's addresses afresh before each start, so one that has gone is not asked for.
// With no address offered, chosen is empty, which start() takes as the likeliest; port 0 asks for
// any two free ports.
bool InvitationWindow::listen() {
    offerAddresses();
    const QString chosen = addressBox_->currentData().toString();
    const int port = options_.fixedPorts() ? options_.phonesPort() : 0;
    const bool started = phones_.start(chosen, static_cast<quint16>(port));
    if (started) {
        problem_->hide();
    } else {
        const quint16 held = phones_.portInUse();
        problem_->setText(
            held != 0 ? tr("Port %1 is in use by another program. Choose another port, or no "
                           "fixed ports.")
                            .arg(held)
                      : tr("The table cannot be opened to phones at %1.\n%2")
                            .arg(chosen, phones_.errorString()));
        problem_->show();
    }
    // Must follow the problem's show() above: when the phones' part is refused, this hides the
    // problem again, so that the two explanations do not stand together.
    showInvitation();
    // Emitted after a failure too, so a receiver has to ask whether anything listens.
    emit listeningChanged();
    return started;
}

// Rebuilds the list without touching the kept address. If that address is away for now, the first
// entry is selected instead, and the kept one is selected again once the machine offers it.
void InvitationWindow::offerAddresses() {
    const QSignalBlocker quiet(addressBox_);
    addressBox_->clear();
    for (const OfferedAddress& offered : phones_.addresses())
        addressBox_->addItem(tr("%1 (%2)").arg(offered.address, offered.interfaceName),
                             offered.address);
    // The one chosen last while this machine still has it; else the likeliest.
    addressBox_->setCurrentIndex(std::max(addressBox_->findData(options_.phonesAddress()), 0));
}

// Reached from editingFinished, which also comes when the box merely loses the focus, and from
// Return in eventFilter(). An unchanged port must not restart a working invitation, since that
// would turn seated phones away; while nothing listens, the same port is tried again.
void InvitationWindow::portChosen() {
    const int port = portBox_->value();
    // Compared before the option is written, or the two would always be equal.
    const bool changed = port != options_.phonesPort();
    options_.setPhonesPort(port);
    if (fixedPortsBox_->isChecked() && (changed || !phones_.listening())) listen();
}

bool InvitationWindow::eventFilter(QObject* watched, QEvent* event) {
    // Return in the port's box takes the port; it does not close the window.
    if (watched == portBox_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Turns the typed text into the box's value first, since portChosen() reads value().
            // Returning true then keeps the key from the box and from the dialog's default button.
            portBox_->interpretText();
            portChosen();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void InvitationWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!placed_) {
        placed_ = true;
        // The size must be settled before the window is placed by its right edge. This happens at
        // the first show only, so later shows leave the window where the player put it.
        adjustSize();
        placeAtRightEdge(this);
        // The clock starts before the timer, whose handler reads it.
        shownFor_.start();
        frameWatch_.start();
    }
    // Return closes the window, as the default button says.
    closeButton_->setFocus(Qt::OtherFocusReason);
}

void InvitationWindow::placeOnceFramed() {
    // Two seconds at most: a window still unframed by then has no manager
    // that moves it, and a player may move it from then on.
    const bool framed = windowHandle() != nullptr && !windowHandle()->frameMargins().isNull();
    // Checked every 20 ms. Being hidden, framed or over time ends the watch, but only a frame
    // moves the window, and just once, as the timer has stopped by then.
    if (!isVisible() || framed || shownFor_.elapsed() > 2000) frameWatch_.stop();
    if (isVisible() && framed) placeAtRightEdge(this);
}

void InvitationWindow::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    // A spontaneous hide comes from the window system, as when minimising, and leaves the
    // invitation open. Close, Escape, the frame and Stop Inviting all hide the window from within
    // the program and so pass through here.
    if (!event->spontaneous()) emit closed();
}

void InvitationWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // While hidden, size changes move nothing; the first placing belongs to showEvent().
    if (isVisible()) keepWithinScreen(this);
}

QString InvitationWindow::address() const {
    return address_->text();
}

QString InvitationWindow::refusal() const {
    return refusal_->text();
}

// Safe to call at any time to catch up with phones_: it starts and stops nothing. A refusal hides
// the invitation's parts; without one they show, but Copy Address and Stop Inviting are enabled
// only while something listens.
void InvitationWindow::showInvitation() {
    // The phones' part could not be loaded: why, in place of the invitation.
    const QString why = refusalText(phones_);
    refusal_->setText(why);
    refusal_->setVisible(!why.isEmpty());
    // The casts give the list one element type, as the labels, the button and the plain widget
    // have different ones.
    for (QWidget* part : {static_cast<QWidget*>(intro_), static_cast<QWidget*>(place_),
                          static_cast<QWidget*>(copyButton_), static_cast<QWidget*>(warning_)})
        part->setVisible(why.isEmpty());
    // Only hidden here, never shown: listen() decides whether there is a problem, and a mere
    // redraw keeps its message.
    if (!why.isEmpty()) problem_->hide();
    const bool listening = phones_.listening();
    const QString url = listening ? phones_.invitation().toString() : QString();
    address_->setText(url);
    address_->setAccessibleName(url);
    address_->setVisible(listening);
    code_->setVisible(listening);
    copyButton_->setEnabled(listening);
    stopButton_->setEnabled(listening);
    if (listening) {
        const QImage image = phones_.qrCode(url);
        // Whole pixels a module, so a camera reads clean edges; no wider than
        // a fifth of the screen, so that a box centred on it, as wide as a
        // box's words may make it, leaves the code clear.
        const QScreen* screen = this->screen();
        // A screen 1920 wide gives 384, cut to 240; one 1024 wide gives 204; with no screen known,
        // 640 gives 128.
        const int room =
            std::min(240, (screen != nullptr ? screen->availableGeometry().width() : 640) / 5);
        // The division drops the remainder: a code 37 pixels wide in a room of 240 is scaled by 6,
        // to 222. At least 3 is kept even if that exceeds the room: 49 in 128 would give 2, but
        // becomes 3 and 147 wide. A null image has width 0, so it must not reach the division.
        const int scale = image.isNull() ? 1 : std::max(3, room / image.width());
        // scaled() repeats pixels by default instead of smoothing them, so a whole factor keeps
        // each module a sharp square.
        code_->setPixmap(QPixmap::fromImage(image.scaled(image.size() * scale)));
    } else {
        code_->clear();
    }
    showSeats();
}

// A row shows when its seat is held or closed. A seat held by an absent phone reads "kept for its
// phone" with Free Seat beside it; once freed it reads "closed to phones" with an unticked box;
// once opened again the row disappears.
void InvitationWindow::showSeats() {
    bool any = false;
    for (int seat = 1; seat < Table::kSeats; ++seat) {
        const auto i = static_cast<std::size_t>(seat);
        const bool held = phones_.seatHeld(seat);
        const bool open = phones_.seatOpen(seat);
        any = any || held || !open;
        const QString name = seatName(table_, seat);
        // An open seat nobody holds gets the "closed" text too, but its row is hidden just below.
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
        // Without this, setChecked() would emit toggled and send the state just read back to
        // phones_ as if the player had asked for it.
        const QSignalBlocker quiet(box);
        box->setChecked(open);
        box->setVisible(held || !open);
        box->setAccessibleName(tr("Open the seat of %1 to phones").arg(name));
    }
    // A closed seat counts as well: with seat 3 closed and no seat held, its row stands there and
    // this line is hidden.
    nobody_->setVisible(!any);
}

}  // namespace tovlets::ui
