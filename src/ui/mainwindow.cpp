#include "mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTime>
#include <QTimer>
#include <QToolButton>

#include "aboutbox.h"
#include "fonts.h"
#include "pictures.h"
#include "placement.h"
#include "playersdialog.h"
#include "playtobox.h"
#include "ruleswindow.h"
#include "sound.h"
#include "tablewidgets.h"
#include "toolbarbutton.h"

#ifndef TOVLETS_RULES_RELATIVE_PATH
#define TOVLETS_RULES_RELATIVE_PATH "../share/tovlets/rules.txt"
#endif

namespace tovlets::ui {

namespace {

const QColor kMaroon(128, 0, 0);
const QColor kPurple(128, 0, 128);
const QColor kNavy(0, 0, 128);

// The layout, in client pixels at 96 dots per inch.
constexpr std::array<QRect, 5> kDisks{{
    {50, 254, 129, 114},
    {155, 254, 129, 114},
    {260, 254, 129, 114},
    {364, 254, 129, 114},
    {469, 254, 129, 114},
}};
constexpr std::array<QRect, 5> kNumberLabels{{
    {57, 252, 112, 111},
    {163, 252, 112, 115},
    {267, 252, 113, 117},
    {373, 253, 114, 115},
    {477, 252, 115, 119},
}};
constexpr std::array<QRect, 6> kHeaders{{
    {115, 82, 54, 13},
    {185, 82, 60, 13},
    {255, 82, 47, 13},
    {326, 82, 59, 13},
    {396, 82, 60, 13},
    {466, 82, 60, 13},
}};
constexpr std::array<QPoint, 6> kTotals{{
    {115, 201},
    {185, 201},
    {261, 201},
    {329, 201},
    {400, 201},
    {468, 201},
}};
constexpr std::array<QPoint, 5> kFaces{{
    {77, 260},
    {179, 262},
    {284, 262},
    {388, 259},
    {493, 260},
}};
constexpr QSize kFaceSize(81, 106);
constexpr std::array<QRect, 6> kLists{{
    {115, 99, 60, 97},
    {185, 99, 60, 97},
    {255, 99, 60, 97},
    {326, 99, 60, 97},
    {396, 99, 60, 97},
    {466, 100, 60, 97},
}};
// The restored window: 648 x 425 outside, less a 4-pixel frame and a
// 19-pixel caption bar. The menu bar is inside, as the client area here.
constexpr QSize kRestoredSize(640, 398);

QString fromStd(const std::string& text) {
    return QString::fromStdString(text);
}

// A message box centred on the screen, not on the window.
class ScreenCentredMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

    // A short text makes a box too narrow for its own title, which the frame
    // then elides ("Infor...tion"). The box sizes itself from its layout, so
    // the room for the title and the frame's buttons goes into the layout.
    void keepTitleVisible() {
        auto* grid = qobject_cast<QGridLayout*>(layout());
        if (grid == nullptr) return;
        const int room =
            fontMetrics().horizontalAdvance(windowTitle()) + 12 * fontMetrics().height();
        grid->addItem(new QSpacerItem(room, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);  // the box takes its final size here
        centreOnScreen(this);
    }
};

void setTextColor(QWidget* widget, const QColor& color) {
    QPalette pal = widget->palette();
    pal.setColor(QPalette::WindowText, color);
    widget->setPalette(pal);
}

// The table's texts are black, purple, navy and maroon, chosen for a light
// window. A dark desktop theme would put them on a dark ground, so the whole
// window keeps a light palette: the style's own, or the classic gray.
QPalette lightPalette() {
    QPalette light = QApplication::style()->standardPalette();
    if (light.color(QPalette::Window).lightness() < 192 ||
        light.color(QPalette::WindowText).lightness() > 64 ||
        light.color(QPalette::Base).lightness() < 192) {
        light = QPalette(QColor(0xF0, 0xF0, 0xF0));
    }
    // Every role is the window's own, so a later change of the desktop's
    // palette does not reach into it.
    light.setResolveMask(~QPalette::ResolveMask{0});
    return light;
}

// A screen reader hears of a name only when it changes.
void setName(QWidget* widget, const QString& name) {
    if (widget->accessibleName() != name) widget->setAccessibleName(name);
}
void setDescription(QWidget* widget, const QString& description) {
    if (widget->accessibleDescription() != description) {
        widget->setAccessibleDescription(description);
    }
}

// The hue of each state of a disk.
QColor diskColour(DiskState state) {
    switch (state) {
        case DiskState::Undealt:
            return {128, 128, 0};  // olive
        case DiskState::Dealt:
            return {0, 128, 0};  // green
        case DiskState::Eligible:
            return {255, 255, 0};  // yellow
        case DiskState::Ineligible:
            return {128, 128, 128};  // gray
        case DiskState::Missed:
            return {255, 0, 0};  // red
    }
    return {};
}

// The name of that hue, for a screen reader.
QString colourName(DiskState state) {
    switch (state) {
        case DiskState::Undealt:
            return MainWindow::tr("Olive");
        case DiskState::Dealt:
            return MainWindow::tr("Green");
        case DiskState::Eligible:
            return MainWindow::tr("Yellow");
        case DiskState::Ineligible:
            return MainWindow::tr("Gray");
        case DiskState::Missed:
            return MainWindow::tr("Red");
    }
    return {};
}

QString totalText(const Seat& seat) {
    return seat.total ? MainWindow::tr("Total : %1").arg(*seat.total) : MainWindow::tr("Total : ");
}

// Score lists show one line per 13 pixels.
class ItemHeightDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), 13};
    }
};

}  // namespace

// ---------------------------------------------------------------- building

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent), game_(table_, *this), rulesFile_(defaultRulesFile()) {
    clock_.start();
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(tr("Tovlets for Windows"));
    setPalette(lightPalette());
    buildTable();
    buildMenus();
    table_.setObserver(this);
    showWholeTable();

    resize(kRestoredSize);
    if (const QScreen* screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(kRestoredSize.width() / 2, kRestoredSize.height() / 2));
    }
    // Input is previewed before any control of the window sees it.
    qApp->installEventFilter(this);

    connect(playToBox_, &PlayToBox::changed, this, &MainWindow::playToChanged);
    connect(playToBox_, &PlayToBox::refused, this, [this] { beep(); });
    game_.initialise(playToBox_->value());
}

MainWindow::~MainWindow() {
    qApp->removeEventFilter(this);
    table_.setObserver(nullptr);
}

QString MainWindow::defaultRulesFile() {
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') +
           QStringLiteral(TOVLETS_RULES_RELATIVE_PATH);
}

void MainWindow::buildTable() {
    surface_ = new QWidget(this);
    surface_->setObjectName(QStringLiteral("surface"));
    surface_->setFont(sansFont(11, true));
    setTextColor(surface_, Qt::black);
    setCentralWidget(surface_);

    auto label = [this](const QString& name, const QRect& bounds, const QString& caption) {
        auto* l = new QLabel(surface_);
        l->setObjectName(name);
        l->setTextFormat(Qt::PlainText);
        l->setGeometry(bounds);
        l->setText(caption);
        return l;
    };
    // Opaque labels fill their rectangle with the window colour first.
    auto opaque = [](QLabel* l) {
        l->setAutoFillBackground(true);
        l->setBackgroundRole(QPalette::Window);
    };

    // 1, 2: the toolbar strip and the frame around the table.
    toolbarFrame_ = new SunkenFrame(surface_);
    toolbarFrame_->setObjectName(QStringLiteral("toolbarFrame"));
    toolbarFrame_->setGeometry(0, 0, 624, 50);
    tableFrame_ = new SunkenFrame(surface_);
    tableFrame_->setObjectName(QStringLiteral("tableFrame"));
    tableFrame_->setGeometry(26, 78, 595, 309);

    // 3 .. 7: the disks.
    for (int p = 1; p <= 5; ++p) {
        auto* disk = new DiskWidget(p, surface_);
        disk->setObjectName(QStringLiteral("disk%1").arg(p));
        disk->setGeometry(kDisks.at(static_cast<std::size_t>(p - 1)));
        disk->setDiskSize(129, 114);
        disks_.at(static_cast<std::size_t>(p - 1)) = disk;
    }
    // 8 .. 12: the number labels, transparent over their disks.
    for (int p = 1; p <= 5; ++p) {
        QLabel* l = label(QStringLiteral("number%1").arg(p),
                          kNumberLabels.at(static_cast<std::size_t>(p - 1)), QString::number(p));
        l->setFont(numberFont());
        l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        l->hide();
        numbers_.at(static_cast<std::size_t>(p - 1)) = l;
    }
    // 13: the status line, growing to the right with its text.
    statusLabel_ = label(QStringLiteral("status"), {68, 221, 107, 24}, tr("Game Over"));
    statusLabel_->setFont(sansFont(19, true));
    setTextColor(statusLabel_, kMaroon);
    opaque(statusLabel_);
    statusLabel_->adjustSize();
    // Read out whenever its text changes.
    statusLabel_->setAccessibleDescription(tr("Status"));
    // 14 .. 19: the headers of the six seats.
    for (int seat = 0; seat < 6; ++seat) {
        const QString name =
            seat == 0 ? QStringLiteral("seatName0") : QStringLiteral("seatName%1").arg(seat);
        const QString caption = seat == 0 ? tr("Computer") : tr("Player %1").arg(seat);
        QLabel* l = label(name, kHeaders.at(static_cast<std::size_t>(seat)), caption);
        l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        setTextColor(l, kPurple);
        opaque(l);
        seatNames_.at(static_cast<std::size_t>(seat)) = l;
    }
    // 20 .. 25: the totals, sized to their text.
    for (int seat = 0; seat < 6; ++seat) {
        const QString name =
            seat == 0 ? QStringLiteral("total0") : QStringLiteral("total%1").arg(seat);
        QLabel* l = label(name, QRect(kTotals.at(static_cast<std::size_t>(seat)), QSize(42, 13)),
                          tr("Total : "));
        setTextColor(l, kNavy);
        opaque(l);
        l->adjustSize();
        totals_.at(static_cast<std::size_t>(seat)) = l;
    }
    // 26: the caption of the play-to box.
    playToCaption_ = label(QStringLiteral("playToCaption"), {524, 59, 44, 13}, tr("Play to:"));
    opaque(playToCaption_);
    playToCaption_->adjustSize();
    // 27 .. 31: the faces, on top of disks and numbers.
    for (int p = 1; p <= 5; ++p) {
        auto* face = new FaceWidget(p, surface_);
        face->setObjectName(QStringLiteral("face%1").arg(p));
        face->setGeometry(QRect(kFaces.at(static_cast<std::size_t>(p - 1)), kFaceSize));
        faces_.at(static_cast<std::size_t>(p - 1)) = face;
    }
    // 32 .. 37: the score lists.
    for (int seat = 0; seat < 6; ++seat) {
        auto* list = new QListWidget(surface_);
        list->setObjectName(seat == 0 ? QStringLiteral("scores0")
                                      : QStringLiteral("scores%1").arg(seat));
        list->setGeometry(kLists.at(static_cast<std::size_t>(seat)));
        list->setItemDelegate(new ItemHeightDelegate(list));
        list->setUniformItemSizes(true);
        scoreLists_.at(static_cast<std::size_t>(seat)) = list;
    }
    // 38 .. 40: the toolbar buttons, glyph above caption. Their letters are
    // handled by the window, so that they click without taking the focus.
    auto button = [this](const QString& name, const QRect& bounds, const QString& caption,
                         const QString& glyph, int glyphSize) {
        auto* b = new ToolbarButton(caption, glyph, glyphSize, surface_);
        b->setObjectName(name);
        b->setGeometry(bounds);
        // On a screen scaled above 1 the glyph is its twice-as-fine picture,
        // drawn at 2 or smoothly reduced, rather than the small bitmap
        // stretched.
        if (qApp->devicePixelRatio() > 1.0) {
            QString fine = glyph;
            fine.insert(fine.lastIndexOf(QLatin1Char('.')), QLatin1String("@2x"));
            b->setIcon(QIcon(storedPicture(fine)));
        }
        return b;
    };
    playButton_ = button(QStringLiteral("playButton"), {49, 2, 48, 45}, tr("&Play"),
                         QStringLiteral(":/tovlets/glyphs/play.png"), 17);
    quitButton_ = button(QStringLiteral("quitButton"), {2, 2, 48, 45}, tr("&Quit"),
                         QStringLiteral(":/tovlets/glyphs/quit.png"), 20);
    humansButton_ = button(QStringLiteral("humansButton"), {96, 2, 48, 45}, tr("&Humans"),
                           QStringLiteral(":/tovlets/glyphs/humans.png"), 24);
    connect(playButton_, &QToolButton::clicked, this, &MainWindow::play);
    // Quit and Humans run their menu commands.
    connect(quitButton_, &QToolButton::clicked, this, [this] { exitAction_->trigger(); });
    connect(humansButton_, &QToolButton::clicked, this, [this] { changeHumansAction_->trigger(); });
    // 41: the play-to box.
    playToBox_ = new PlayToBox(surface_);
    playToBox_->setObjectName(QStringLiteral("playTo"));
    playToBox_->setGeometry(577, 53, 43, 22);
    playToBox_->setValue(25);
    playToCaption_->setBuddy(playToBox_);
    for (std::size_t i = 0; i < disks_.size(); ++i) {
        DiskWidget* disk = disks_.at(i);
        connect(disk, &DiskWidget::clicked, this, [this, disk] { diskReleased(disk); });
        FaceWidget* face = faces_.at(i);
        connect(face, &FaceWidget::clicked, this, [this, face] { faceClicked(face); });
    }
}

void MainWindow::buildMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("menuBar"));
    auto item = [](QMenu* menu, const QString& name, const QString& caption) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(name);
        return action;
    };

    fileMenu_ = bar->addMenu(tr("&File"));
    fileMenu_->setObjectName(QStringLiteral("fileMenu"));
    fileMenu_->menuAction()->setObjectName(QStringLiteral("fileMenuAction"));
    newGameAction_ = item(fileMenu_, QStringLiteral("newGameAction"), tr("&New Game"));
    fileMenu_->addSeparator();
    exitAction_ = item(fileMenu_, QStringLiteral("exitAction"), tr("E&xit"));

    optionsMenu_ = bar->addMenu(tr("&Options"));
    optionsMenu_->setObjectName(QStringLiteral("optionsMenu"));
    optionsMenu_->menuAction()->setObjectName(QStringLiteral("optionsMenuAction"));
    changeHumansAction_ =
        item(optionsMenu_, QStringLiteral("changeHumansAction"), tr("Change &Humans"));
    optionsMenu_->addSeparator();
    computerPlaysAction_ =
        item(optionsMenu_, QStringLiteral("computerPlaysAction"), tr("&Computer Plays"));
    computerPlaysAction_->setCheckable(true);
    computerPlaysAction_->setChecked(true);

    helpMenu_ = bar->addMenu(tr("&Help"));
    helpMenu_->setObjectName(QStringLiteral("helpMenu"));
    helpMenu_->menuAction()->setObjectName(QStringLiteral("helpMenuAction"));
    aboutAction_ = item(helpMenu_, QStringLiteral("aboutAction"), tr("&About"));
    helpMenu_->addSeparator();
    rulesAction_ = item(helpMenu_, QStringLiteral("rulesAction"), tr("&Rules of the Game"));

    connect(newGameAction_, &QAction::triggered, this, &MainWindow::play);
    connect(exitAction_, &QAction::triggered, this, &MainWindow::quit);
    connect(changeHumansAction_, &QAction::triggered, this, &MainWindow::changeHumans);
    connect(computerPlaysAction_, &QAction::triggered, this, &MainWindow::toggleComputerPlays);
    connect(aboutAction_, &QAction::triggered, this, &MainWindow::showAbout);
    connect(rulesAction_, &QAction::triggered, this, &MainWindow::showRules);
}

void MainWindow::showWholeTable() {
    for (int p = 1; p <= Table::kPositions; ++p) tableChanged(TablePart::Disk, p);
    for (int seat = 0; seat < Table::kSeats; ++seat) tableChanged(TablePart::Seat, seat);
    tableChanged(TablePart::Status, 0);
    tableChanged(TablePart::ComputerPlays, 0);
}

// ---------------------------------------------------------------- the mirror

void MainWindow::tableChanged(TablePart part, int index) {
    const auto i = static_cast<std::size_t>(index);
    switch (part) {
        case TablePart::Disk: {
            const Disk& d = table_.disk(index);
            DiskWidget* disk = disks_.at(i - 1);
            disk->setFillColour(diskColour(d.state));
            disk->setShape(d.shape);
            disk->setDiskSize(d.width, d.height);
            disk->setVisible(d.shown);
            QLabel* number = numbers_.at(i - 1);
            number->setText(QString::number(d.value));
            number->setVisible(d.revealed);
            FaceWidget* face = faces_.at(i - 1);
            face->setMood(d.mood);
            face->setVisible(d.faceShown);
            describeDisks(index);
            break;
        }
        case TablePart::Seat: {
            const Seat& s = table_.seat(index);
            const QString name = fromStd(s.name);
            QLabel* seatName = seatNames_.at(i);
            seatName->setFont(fitted(surface_->font(), name, seatName->width()));
            seatName->setText(name);
            seatName->setVisible(s.shown);

            QListWidget* list = scoreLists_.at(i);
            const int have = list->count();
            const auto want = static_cast<int>(s.scores.size());
            // Scores are only ever added one by one or cleared together;
            // anything else is copied over whole.
            bool prefix = have <= want;
            for (int k = 0; prefix && k < have; ++k) {
                prefix = list->item(k)->text() ==
                         QString::number(s.scores.at(static_cast<std::size_t>(k)));
            }
            if (!prefix) list->clear();
            for (int k = list->count(); k < want; ++k) {
                list->addItem(QString::number(s.scores.at(static_cast<std::size_t>(k))));
            }
            list->setVisible(s.shown);

            QLabel* total = totals_.at(i);
            total->setText(totalText(s));
            total->adjustSize();
            total->setVisible(s.shown);
            describeSeat(index);
            break;
        }
        case TablePart::Status: {
            const QString text = fromStd(table_.status());
            statusLabel_->setText(text);
            statusLabel_->adjustSize();
            setName(statusLabel_, text);
            break;
        }
        case TablePart::ComputerPlays:
            computerPlaysAction_->setChecked(table_.computerPlays());
            break;
    }
}

// ---------------------------------------------------------------- for screen readers

QString MainWindow::diskName(int p) const {
    const Disk& d = table_.disk(p);
    if (d.state == DiskState::Undealt) return tr("Disk %1, not dealt").arg(p);
    if (d.revealed) return tr("Disk %1, number %2 shown").arg(p).arg(d.value);
    // Any hidden disk takes the first flip of a hand; after it, the eligible ones.
    const bool eligible =
        d.state == DiskState::Eligible || (d.state == DiskState::Dealt && game_.firstFlip);
    return eligible ? tr("Disk %1, number hidden, can be flipped").arg(p)
                    : tr("Disk %1, number hidden").arg(p);
}

void MainWindow::describeDisks(int changed) {
    // The first flip of a hand changes what every dealt disk may do, but
    // the game variable announces nothing of its own.
    const bool all = game_.firstFlip != describedFirstFlip_;
    describedFirstFlip_ = game_.firstFlip;
    for (int p = 1; p <= Table::kPositions; ++p) {
        if (!all && p != changed) continue;
        DiskWidget* disk = disks_.at(static_cast<std::size_t>(p - 1));
        setName(disk, diskName(p));
        setDescription(disk, tr("%1 disk").arg(colourName(table_.disk(p).state)));
    }
}

void MainWindow::describeSeat(int seat) {
    const auto i = static_cast<std::size_t>(seat);
    const Seat& s = table_.seat(seat);
    const QString player = fromStd(s.name);
    setName(seatNames_.at(i), player);
    QStringList scores;
    for (const int score : s.scores) scores << QString::number(score);
    setName(scoreLists_.at(i),
            tr("%1's scores: %2").arg(player, scores.isEmpty() ? tr("none") : scores.join(u", ")));
    setName(totals_.at(i), totalText(s));
    setDescription(totals_.at(i), tr("%1's total").arg(player));
}

// ---------------------------------------------------------------- commands

void MainWindow::play() {
    game_.requestPlay();
}

void MainWindow::quit() {
    quitRequested_ = true;
    // Ends every running loop, nested ones included; modal boxes then
    // return at once and the rules stop at their next look at quitRequested().
    QCoreApplication::exit(0);
}

void MainWindow::changeHumans() {
    game_.changePlayers();
}

void MainWindow::toggleComputerPlays() {
    // The action has toggled its own mark already; the model decides it.
    game_.toggleComputerPlays();
    computerPlaysAction_->setChecked(table_.computerPlays());
}

void MainWindow::showAbout() {
    if (aboutBox_ == nullptr || quitRequested_) return;
    aboutBox_->exec();
    if (quitRequested_) aboutBox_->hide();
}

void MainWindow::showRules() {
    if (!rulesWindow_) rulesWindow_ = std::make_unique<RulesWindow>();
    rulesWindow_->load(rulesFile_);
    rulesWindow_->show();
    rulesWindow_->raise();
    rulesWindow_->activateWindow();
}

void MainWindow::playToChanged() {
    game_.setPlayTo(playToBox_->value());
}

void MainWindow::closeEvent(QCloseEvent* event) {
    quit();
    event->accept();
}

// The dialogs' texts are black and navy as well: the same light ground.
void MainWindow::setPlayersDialog(PlayersDialog* dialog) {
    playersDialog_ = dialog;
    if (playersDialog_ != nullptr) playersDialog_->setPalette(lightPalette());
}

void MainWindow::setAboutBox(AboutBox* box) {
    aboutBox_ = box;
    if (aboutBox_ != nullptr) aboutBox_->setPalette(lightPalette());
}

// ---------------------------------------------------------------- platform

void MainWindow::processEvents() {
    QCoreApplication::processEvents();
}

void MainWindow::beep() {
    defaultBeep();
}

std::uint32_t MainWindow::elapsedMs() {
    return static_cast<std::uint32_t>(clock_.elapsed());
}

void MainWindow::reseed() {
    rng_.seed(static_cast<std::mt19937::result_type>(QTime::currentTime().msecsSinceStartOfDay()));
}

int MainWindow::randomBelow(int n) {
    if (n <= 1) return 0;
    return std::uniform_int_distribution<int>(0, n - 1)(rng_);
}

void MainWindow::showMessage(MessageKind kind, const std::string& text) {
    if (quitRequested_) return;
    const bool error = kind == MessageKind::Error;
    // No parent: the box is centred on the screen rather than on the window.
    ScreenCentredMessageBox box(error ? QMessageBox::Critical : QMessageBox::Information,
                                error ? tr("Error") : tr("Information"), QString(),
                                QMessageBox::NoButton);
    box.setObjectName(QStringLiteral("messageBox"));
    box.setTextFormat(Qt::PlainText);
    QString shown = fromStd(text);
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    box.setText(shown);
    QPushButton* ok = box.addButton(tr("&OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.keepTitleVisible();
    box.exec();
}

void MainWindow::post(std::function<void()> step) {
    QTimer::singleShot(0, this, [step = std::move(step)] { step(); });
}

std::array<std::string, 5> MainWindow::typedNames() {
    if (playersDialog_ == nullptr) return {};
    return playersDialog_->names();
}

bool MainWindow::showPlayersDialog() {
    if (playersDialog_ == nullptr || quitRequested_) return false;
    const int result = playersDialog_->exec();
    if (quitRequested_) {
        playersDialog_->hide();
        return false;
    }
    return result == QDialog::Accepted;
}

void MainWindow::focusPlayTo() {
    playToBox_->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- input

bool MainWindow::isTableControl(const QObject* object) const {
    if (object == surface_) return true;
    if (object == nullptr || object->parent() != surface_) return false;
    // The controls drawn on the surface; the lists, buttons and the play-to
    // box are windows of their own with their own handling.
    return qobject_cast<const DiskWidget*>(object) != nullptr ||
           qobject_cast<const FaceWidget*>(object) != nullptr ||
           qobject_cast<const QLabel*>(object) != nullptr ||
           qobject_cast<const SunkenFrame*>(object) != nullptr;
}

QWidget* MainWindow::controlAt(const QPoint& globalPos) const {
    QWidget* w = surface_->childAt(surface_->mapFromGlobal(globalPos));
    while (w != nullptr && w->parentWidget() != surface_) w = w->parentWidget();
    return w;
}

void MainWindow::mousePressed(const QMouseEvent* event, bool doubleClick) {
    if (event->button() != Qt::LeftButton) return;
    // The control under the pointer keeps the mouse until the left button
    // comes up, wherever that happens.
    leftTarget_ = controlAt(event->globalPosition().toPoint());
    // The second press of a double click makes no click of its own.
    leftClick_ = !doubleClick;
}

void MainWindow::mouseReleased(const QMouseEvent* event) {
    const QPoint global = event->globalPosition().toPoint();
    const bool left = event->button() == Qt::LeftButton;
    QWidget* target = nullptr;
    bool click = false;
    if (left) {
        target = leftTarget_;
        click = leftClick_;
        leftTarget_ = nullptr;
    } else {
        // Other buttons go to the control under the pointer, unless the left
        // button is still down and holds the mouse.
        target = (event->buttons() & Qt::LeftButton) ? leftTarget_.data() : controlAt(global);
    }
    if (const auto* disk = qobject_cast<const DiskWidget*>(target)) {
        diskReleased(disk);
        return;
    }
    const auto* face = qobject_cast<const FaceWidget*>(target);
    if (left && click && face != nullptr && face->rect().contains(face->mapFromGlobal(global))) {
        faceClicked(face);
    }
}

void MainWindow::diskReleased(const DiskWidget* disk) {
    game_.playerFlip(disk->position());
}

void MainWindow::faceClicked(const FaceWidget* face) {
    game_.playerFlip(face->position());
}

QObject* MainWindow::keyReceiver() const {
    // The first receiver of a key in this window: its focus widget, or the
    // window itself. Parents that a key travels to afterwards are not asked
    // again.
    QWidget* focus = focusWidget();
    return focus != nullptr ? static_cast<QObject*>(focus) : const_cast<MainWindow*>(this);
}

ToolbarButton* MainWindow::toolbarButtonFor(const QKeyEvent* event) const {
    ToolbarButton* button = nullptr;
    switch (event->key()) {
        case Qt::Key_P:
            button = playButton_;
            break;
        case Qt::Key_Q:
            button = quitButton_;
            break;
        case Qt::Key_H:
            button = humansButton_;
            break;
        default:
            return nullptr;
    }
    const auto mods = event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (mods == Qt::AltModifier) return button;
    const QWidget* focus = focusWidget();
    const bool onButton = focus == playButton_ || focus == quitButton_ || focus == humansButton_;
    if (mods == Qt::NoModifier && onButton) return button;
    return nullptr;
}

bool MainWindow::previewKey(QKeyEvent* event) {
    ToolbarButton* button = toolbarButtonFor(event);
    if (event->type() == QEvent::ShortcutOverride) {
        // Claims the letter before the menu bar's own Alt+H can take it.
        if (button == nullptr) return false;
        event->accept();
        return true;
    }
    if (button != nullptr) {
        event->accept();
        button->click();  // the handler runs; the focus stays where it is
        return true;
    }
    const QString text = event->text();
    const auto mods =
        event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (text.size() == 1 && mods == Qt::NoModifier) {
        const QChar c = text.at(0);
        if (c.unicode() < 128) game_.keyTyped(static_cast<char>(c.unicode()));
    }
    // The character goes on to the focused control.
    return false;
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (isTableControl(watched)) {
                mousePressed(static_cast<QMouseEvent*>(event),
                             event->type() == QEvent::MouseButtonDblClick);
                event->accept();
                return true;
            }
            break;
        case QEvent::MouseButtonRelease:
            if (isTableControl(watched)) {
                event->accept();
                mouseReleased(static_cast<QMouseEvent*>(event));
                return true;
            }
            break;
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
            if (watched == keyReceiver() && isVisible()) {
                return previewKey(static_cast<QKeyEvent*>(event));
            }
            break;
        case QEvent::Resize:
            // Only the toolbar strip follows the width of the window.
            if (watched == surface_)
                toolbarFrame_->resize(surface_->width(), toolbarFrame_->height());
            break;
        default:
            break;
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace tovlets::ui
