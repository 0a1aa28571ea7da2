#include "tmain.h"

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

#include "bitbtn.h"
#include "fonts.h"
#include "placement.h"
#include "ruleswindow.h"
#include "sound.h"
#include "spinedit.h"
#include "tablewidgets.h"
#include "taboutbox.h"
#include "tform2.h"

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
class TMessageBox : public QMessageBox {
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

QString colourName(TColor colour) {
    switch (colour) {
        case clOlive:
            return Tmain::tr("Olive");
        case clGreen:
            return Tmain::tr("Green");
        case clYellow:
            return Tmain::tr("Yellow");
        case clGray:
            return Tmain::tr("Gray");
        case clRed:
            return Tmain::tr("Red");
        default:
            return QColor::fromRgb(colour).name();
    }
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

Tmain::Tmain(QWidget* parent)
    : QMainWindow(parent), game_(table_, *this), rulesFile_(defaultRulesFile()) {
    clock_.start();
    setObjectName(QStringLiteral("main"));
    setWindowTitle(tr("Tovlets for Windows"));
    setPalette(lightPalette());
    createControls();
    createMenu();
    table_.setObserver(this);
    syncAll();

    resize(kRestoredSize);
    if (const QScreen* screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(kRestoredSize.width() / 2, kRestoredSize.height() / 2));
    }
    // Input is previewed before any control of the window sees it.
    qApp->installEventFilter(this);

    connect(SpinEdit1, &TSpinEdit::changed, this, &Tmain::SpinEdit1Change);
    connect(SpinEdit1, &TSpinEdit::refused, this, [this] { beep(); });
    game_.FormCreate(SpinEdit1->value());
}

Tmain::~Tmain() {
    qApp->removeEventFilter(this);
    table_.setObserver(nullptr);
}

QString Tmain::defaultRulesFile() {
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') +
           QStringLiteral(TOVLETS_RULES_RELATIVE_PATH);
}

void Tmain::createControls() {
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
    Bevel2 = new TBevel(surface_);
    Bevel2->setObjectName(QStringLiteral("Bevel2"));
    Bevel2->setGeometry(0, 0, 624, 50);
    Bevel1 = new TBevel(surface_);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setGeometry(26, 78, 595, 309);

    // 3 .. 7: the disks.
    for (int p = 1; p <= 5; ++p) {
        auto* disk = new TShape(p, surface_);
        disk->setObjectName(QStringLiteral("tovlet%1").arg(p));
        disk->setGeometry(kDisks.at(static_cast<std::size_t>(p - 1)));
        disk->setShapeSize(129, 114);
        tovlet_.at(static_cast<std::size_t>(p - 1)) = disk;
    }
    // 8 .. 12: the number labels, transparent over their disks.
    for (int p = 1; p <= 5; ++p) {
        QLabel* l = label(QStringLiteral("Label%1").arg(p),
                          kNumberLabels.at(static_cast<std::size_t>(p - 1)), QString::number(p));
        l->setFont(numberFont());
        l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        l->setProperty("Tag", p);
        l->hide();
        Label_.at(static_cast<std::size_t>(p - 1)) = l;
    }
    // 13: the status line, growing to the right with its text.
    Label6 = label(QStringLiteral("Label6"), {68, 221, 107, 24}, tr("Game Over"));
    Label6->setFont(sansFont(19, true));
    setTextColor(Label6, kMaroon);
    opaque(Label6);
    Label6->adjustSize();
    // Read out whenever its text changes.
    Label6->setAccessibleDescription(tr("Status"));
    // 14 .. 19: the headers of the six seats.
    for (int seat = 0; seat < 6; ++seat) {
        const QString name =
            seat == 0 ? QStringLiteral("Label7") : QStringLiteral("playerlabel%1").arg(seat);
        const QString caption = seat == 0 ? tr("Computer") : tr("Player %1").arg(seat);
        QLabel* l = label(name, kHeaders.at(static_cast<std::size_t>(seat)), caption);
        l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        setTextColor(l, kPurple);
        opaque(l);
        header_.at(static_cast<std::size_t>(seat)) = l;
    }
    // 20 .. 25: the totals, sized to their text.
    for (int seat = 0; seat < 6; ++seat) {
        const QString name =
            seat == 0 ? QStringLiteral("total") : QStringLiteral("total%1").arg(seat);
        QLabel* l = label(name, QRect(kTotals.at(static_cast<std::size_t>(seat)), QSize(42, 13)),
                          tr("Total : "));
        setTextColor(l, kNavy);
        opaque(l);
        l->adjustSize();
        total_.at(static_cast<std::size_t>(seat)) = l;
    }
    // 26: the caption of the play-to box.
    Label8 = label(QStringLiteral("Label8"), {524, 59, 44, 13}, tr("Play to:"));
    opaque(Label8);
    Label8->adjustSize();
    // 27 .. 31: the faces, on top of disks and numbers.
    for (int p = 1; p <= 5; ++p) {
        auto* face = new TFaceLabel(p, surface_);
        face->setObjectName(QStringLiteral("face%1").arg(p));
        face->setGeometry(QRect(kFaces.at(static_cast<std::size_t>(p - 1)), kFaceSize));
        face->setCaption(QStringLiteral("J"));
        face_.at(static_cast<std::size_t>(p - 1)) = face;
    }
    // 32 .. 37: the score lists.
    for (int seat = 0; seat < 6; ++seat) {
        auto* list = new QListWidget(surface_);
        list->setObjectName(seat == 0 ? QStringLiteral("ListBox1")
                                      : QStringLiteral("player%1").arg(seat));
        list->setGeometry(kLists.at(static_cast<std::size_t>(seat)));
        list->setItemDelegate(new ItemHeightDelegate(list));
        list->setUniformItemSizes(true);
        list->setProperty("Tag", seat);
        list_.at(static_cast<std::size_t>(seat)) = list;
    }
    // 38 .. 40: the toolbar buttons, glyph above caption. Their letters are
    // handled by the window, so that they click without taking the focus.
    auto button = [this](const QString& name, const QRect& bounds, const QString& caption,
                         const QString& glyph, int glyphSize) {
        auto* b = new TBitBtn(caption, glyph, glyphSize, surface_);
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
    BitBtn1 = button(QStringLiteral("BitBtn1"), {49, 2, 48, 45}, tr("&Play"),
                     QStringLiteral(":/tovlets/glyphs/play.png"), 17);
    btnquit = button(QStringLiteral("btnquit"), {2, 2, 48, 45}, tr("&Quit"),
                     QStringLiteral(":/tovlets/glyphs/quit.png"), 20);
    BitBtn3 = button(QStringLiteral("BitBtn3"), {96, 2, 48, 45}, tr("&Humans"),
                     QStringLiteral(":/tovlets/glyphs/humans.png"), 24);
    connect(BitBtn1, &QToolButton::clicked, this, &Tmain::BitBtn1Click);
    connect(btnquit, &QToolButton::clicked, this, &Tmain::btnquitClick);
    connect(BitBtn3, &QToolButton::clicked, this, &Tmain::BitBtn3Click);
    // 41: the play-to box.
    SpinEdit1 = new TSpinEdit(surface_);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    SpinEdit1->setGeometry(577, 53, 43, 22);
    SpinEdit1->setValue(25);
    Label8->setBuddy(SpinEdit1);
    for (std::size_t i = 0; i < tovlet_.size(); ++i) {
        TShape* disk = tovlet_.at(i);
        connect(disk, &TShape::clicked, this, [this, disk] { tovlet1MouseUp(disk); });
        TFaceLabel* face = face_.at(i);
        connect(face, &TFaceLabel::clicked, this, [this, face] { face1Click(face); });
    }
}

void Tmain::createMenu() {
    QMenuBar* MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    auto item = [](QMenu* menu, const QString& name, const QString& caption) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(name);
        return action;
    };
    auto separator = [](QMenu* menu, const QString& name) {
        menu->addSeparator()->setObjectName(name);
    };

    File1 = MainMenu1->addMenu(tr("&File"));
    File1->setObjectName(QStringLiteral("File1"));
    File1->menuAction()->setObjectName(QStringLiteral("File1Action"));
    NewGame1 = item(File1, QStringLiteral("NewGame1"), tr("&New Game"));
    separator(File1, QStringLiteral("N1"));
    Exit1 = item(File1, QStringLiteral("Exit1"), tr("E&xit"));

    Options1 = MainMenu1->addMenu(tr("&Options"));
    Options1->setObjectName(QStringLiteral("Options1"));
    Options1->menuAction()->setObjectName(QStringLiteral("Options1Action"));
    ChangePlayers1 = item(Options1, QStringLiteral("ChangePlayers1"), tr("Change &Humans"));
    separator(Options1, QStringLiteral("N2"));
    ComputerPlays1 = item(Options1, QStringLiteral("ComputerPlays1"), tr("&Computer Plays"));
    ComputerPlays1->setCheckable(true);
    ComputerPlays1->setChecked(true);

    Help1 = MainMenu1->addMenu(tr("&Help"));
    Help1->setObjectName(QStringLiteral("Help1"));
    Help1->menuAction()->setObjectName(QStringLiteral("Help1Action"));
    About1 = item(Help1, QStringLiteral("About1"), tr("&About"));
    separator(Help1, QStringLiteral("N3"));
    RulesoftheGame1 = item(Help1, QStringLiteral("RulesoftheGame1"), tr("&Rules of the Game"));

    connect(NewGame1, &QAction::triggered, this, &Tmain::NewGame1Click);
    connect(Exit1, &QAction::triggered, this, &Tmain::Exit1Click);
    connect(ChangePlayers1, &QAction::triggered, this, &Tmain::ChangePlayers1Click);
    connect(ComputerPlays1, &QAction::triggered, this, &Tmain::ComputerPlays1Click);
    connect(About1, &QAction::triggered, this, &Tmain::About1Click);
    connect(RulesoftheGame1, &QAction::triggered, this, &Tmain::RulesoftheGame1Click);
}

void Tmain::syncAll() {
    for (int p = 1; p <= Table::kPositions; ++p) {
        tableChanged(Element::Disk, p);
        tableChanged(Element::NumberLabel, p);
        tableChanged(Element::Face, p);
    }
    for (int seat = 0; seat < Table::kSeats; ++seat) {
        tableChanged(Element::Header, seat);
        tableChanged(Element::ScoreList, seat);
        tableChanged(Element::Total, seat);
    }
    tableChanged(Element::Status, 0);
    tableChanged(Element::ComputerPlays, 0);
}

// ---------------------------------------------------------------- the mirror

void Tmain::tableChanged(Element what, int index) {
    const auto i = static_cast<std::size_t>(index);
    switch (what) {
        case Element::Disk: {
            const Disk& d = table_.tovlet(index);
            TShape* disk = tovlet_.at(i - 1);
            disk->setTag(d.Tag);
            disk->setBrushColor(QColor::fromRgb(d.Color));
            disk->setShape(d.Shape);
            disk->setShapeSize(d.Width, d.Height);
            disk->setEnabled(d.Enabled);
            disk->setVisible(d.Visible);
            describeDisks(index);
            break;
        }
        case Element::NumberLabel: {
            const TextLabel& n = table_.numberLabel(index);
            QLabel* l = Label_.at(i - 1);
            l->setProperty("Tag", n.Tag);
            l->setText(fromStd(n.Caption));
            l->setVisible(n.Visible);
            describeDisks(index);
            break;
        }
        case Element::Face: {
            const TextLabel& f = table_.face(index);
            TFaceLabel* face = face_.at(i - 1);
            face->setCaption(fromStd(f.Caption));
            face->setVisible(f.Visible);
            break;
        }
        case Element::Header: {
            const TextLabel& h = table_.header(index);
            const QString caption = fromStd(h.Caption);
            header_.at(i)->setFont(fitted(surface_->font(), caption, header_.at(i)->width()));
            header_.at(i)->setText(caption);
            header_.at(i)->setVisible(h.Visible);
            describeSeat(index);
            break;
        }
        case Element::ScoreList: {
            const ScoreList& s = table_.scoreList(index);
            QListWidget* list = list_.at(i);
            const int have = list->count();
            const auto want = static_cast<int>(s.Items.size());
            // Lines are only ever appended one by one or cleared together;
            // anything else is copied over whole.
            bool prefix = have <= want;
            for (int k = 0; prefix && k < have; ++k) {
                prefix = list->item(k)->text() == fromStd(s.Items.at(static_cast<std::size_t>(k)));
            }
            if (!prefix) list->clear();
            for (int k = list->count(); k < want; ++k) {
                list->addItem(fromStd(s.Items.at(static_cast<std::size_t>(k))));
            }
            list->setVisible(s.Visible);
            describeSeat(index);
            break;
        }
        case Element::Total: {
            const TextLabel& t = table_.totalLabel(index);
            total_.at(i)->setText(fromStd(t.Caption));
            total_.at(i)->adjustSize();
            total_.at(i)->setVisible(t.Visible);
            describeSeat(index);
            break;
        }
        case Element::Status: {
            const QString caption = fromStd(table_.status().Caption);
            Label6->setText(caption);
            Label6->adjustSize();
            setName(Label6, caption);
            break;
        }
        case Element::ComputerPlays:
            ComputerPlays1->setChecked(table_.computerPlays());
            break;
    }
}

// ---------------------------------------------------------------- for screen readers

QString Tmain::diskName(int p) const {
    const Disk& d = table_.tovlet(p);
    const TextLabel& number = table_.numberLabel(p);
    if (d.Color == clOlive) return tr("Disk %1, not dealt").arg(p);
    if (number.Visible) return tr("Disk %1, number %2 shown").arg(p).arg(fromStd(number.Caption));
    // Any hidden disk takes the first flip of a hand; after it, the yellow ones.
    const bool eligible = d.Color == clYellow || (d.Color == clGreen && game_.firstflip);
    return eligible ? tr("Disk %1, number hidden, can be flipped").arg(p)
                    : tr("Disk %1, number hidden").arg(p);
}

void Tmain::describeDisks(int changed) {
    // The first flip of a hand changes what every green disk may do, but
    // the game variable announces nothing of its own.
    const bool all = game_.firstflip != describedFirstFlip_;
    describedFirstFlip_ = game_.firstflip;
    for (int p = 1; p <= Table::kPositions; ++p) {
        if (!all && p != changed) continue;
        TShape* disk = tovlet_.at(static_cast<std::size_t>(p - 1));
        setName(disk, diskName(p));
        setDescription(disk, tr("%1 disk").arg(colourName(table_.tovlet(p).Color)));
    }
}

void Tmain::describeSeat(int seat) {
    const auto i = static_cast<std::size_t>(seat);
    const QString player = fromStd(table_.header(seat).Caption);
    setName(header_.at(i), player);
    const auto& items = table_.scoreList(seat).Items;
    QStringList scores;
    for (const std::string& line : items) scores << fromStd(line);
    setName(list_.at(i),
            tr("%1's scores: %2").arg(player, scores.isEmpty() ? tr("none") : scores.join(u", ")));
    setName(total_.at(i), fromStd(table_.totalLabel(seat).Caption));
    setDescription(total_.at(i), tr("%1's total").arg(player));
}

// ---------------------------------------------------------------- commands

void Tmain::BitBtn1Click() {
    game_.requestPlay();
}

// New Game runs the same steps as Play: a player who picks it expects one.
void Tmain::NewGame1Click() {
    game_.requestPlay();
}

void Tmain::btnquitClick() {
    Exit1->trigger();
}

void Tmain::Exit1Click() {
    terminating_ = true;
    // Ends every running loop, nested ones included; modal boxes then
    // return at once and the rules stop at their next look at terminating().
    QCoreApplication::exit(0);
}

void Tmain::BitBtn3Click() {
    ChangePlayers1->trigger();
}

void Tmain::ChangePlayers1Click() {
    game_.ChangePlayers1Click();
}

void Tmain::ComputerPlays1Click() {
    // The action has toggled its own mark already; the model decides it.
    game_.ComputerPlays1Click();
    ComputerPlays1->setChecked(table_.computerPlays());
}

void Tmain::About1Click() {
    if (AboutBox_ == nullptr || terminating_) return;
    AboutBox_->exec();
    if (terminating_) AboutBox_->hide();
}

void Tmain::RulesoftheGame1Click() {
    if (!rulesWindow_) rulesWindow_ = std::make_unique<RulesWindow>();
    rulesWindow_->load(rulesFile_);
    rulesWindow_->show();
    rulesWindow_->raise();
    rulesWindow_->activateWindow();
}

void Tmain::SpinEdit1Change() {
    game_.SpinEdit1Change(SpinEdit1->value());
}

void Tmain::closeEvent(QCloseEvent* event) {
    Exit1Click();
    event->accept();
}

// The dialogs' texts are black and navy as well: the same light ground.
void Tmain::setPlayersDialog(TForm2* dialog) {
    Form2_ = dialog;
    if (Form2_ != nullptr) Form2_->setPalette(lightPalette());
}

void Tmain::setAboutBox(TAboutBox* box) {
    AboutBox_ = box;
    if (AboutBox_ != nullptr) AboutBox_->setPalette(lightPalette());
}

// ---------------------------------------------------------------- platform

void Tmain::processMessages() {
    QCoreApplication::processEvents();
}

void Tmain::beep() {
    defaultBeep();
}

std::uint32_t Tmain::tickCount() {
    return static_cast<std::uint32_t>(clock_.elapsed());
}

void Tmain::randomize() {
    rng_.seed(static_cast<std::mt19937::result_type>(QTime::currentTime().msecsSinceStartOfDay()));
}

int Tmain::random(int n) {
    if (n <= 1) return 0;
    return std::uniform_int_distribution<int>(0, n - 1)(rng_);
}

void Tmain::showMessage(MessageKind kind, const std::string& text) {
    if (terminating_) return;
    const bool error = kind == MessageKind::Error;
    // No parent: the box is centred on the screen rather than on the window.
    TMessageBox box(error ? QMessageBox::Critical : QMessageBox::Information,
                    error ? tr("Error") : tr("Information"), QString(), QMessageBox::NoButton);
    box.setObjectName(QStringLiteral("MessageBox"));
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

void Tmain::post(std::function<void()> step) {
    QTimer::singleShot(0, this, [step = std::move(step)] { step(); });
}

std::array<std::string, 5> Tmain::nameBoxes() {
    if (Form2_ == nullptr) return {};
    return Form2_->names();
}

bool Tmain::showPlayersDialog() {
    if (Form2_ == nullptr || terminating_) return false;
    const int result = Form2_->exec();
    if (terminating_) {
        Form2_->hide();
        return false;
    }
    return result == QDialog::Accepted;
}

void Tmain::focusPlayTo() {
    SpinEdit1->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- input

bool Tmain::isSurfaceControl(const QObject* object) const {
    if (object == surface_) return true;
    if (object == nullptr || object->parent() != surface_) return false;
    // The controls drawn on the surface; the lists, buttons and the play-to
    // box are windows of their own with their own handling.
    return qobject_cast<const TShape*>(object) != nullptr ||
           qobject_cast<const TFaceLabel*>(object) != nullptr ||
           qobject_cast<const QLabel*>(object) != nullptr ||
           qobject_cast<const TBevel*>(object) != nullptr;
}

QWidget* Tmain::controlAt(const QPoint& globalPos) const {
    QWidget* w = surface_->childAt(surface_->mapFromGlobal(globalPos));
    while (w != nullptr && w->parentWidget() != surface_) w = w->parentWidget();
    return w;
}

void Tmain::mousePressed(const QMouseEvent* event, bool doubleClick) {
    if (event->button() != Qt::LeftButton) return;
    // The control under the pointer keeps the mouse until the left button
    // comes up, wherever that happens.
    leftTarget_ = controlAt(event->globalPosition().toPoint());
    // The second press of a double click makes no click of its own.
    leftClick_ = !doubleClick;
}

void Tmain::mouseReleased(const QMouseEvent* event) {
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
    if (const auto* disk = qobject_cast<const TShape*>(target)) {
        tovlet1MouseUp(disk);
        return;
    }
    const auto* face = qobject_cast<const TFaceLabel*>(target);
    if (left && click && face != nullptr && face->rect().contains(face->mapFromGlobal(global))) {
        face1Click(face);
    }
}

void Tmain::tovlet1MouseUp(const TShape* disk) {
    game_.diskMouseUp(disk->position());
}

void Tmain::face1Click(const TFaceLabel* face) {
    game_.face1Click(face->tag());
}

QObject* Tmain::keyReceiver() const {
    // The first receiver of a key in this window: its focus widget, or the
    // window itself. Parents that a key travels to afterwards are not asked
    // again.
    QWidget* focus = focusWidget();
    return focus != nullptr ? static_cast<QObject*>(focus) : const_cast<Tmain*>(this);
}

TBitBtn* Tmain::commandButtonFor(const QKeyEvent* event) const {
    TBitBtn* button = nullptr;
    switch (event->key()) {
        case Qt::Key_P:
            button = BitBtn1;
            break;
        case Qt::Key_Q:
            button = btnquit;
            break;
        case Qt::Key_H:
            button = BitBtn3;
            break;
        default:
            return nullptr;
    }
    const auto mods = event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (mods == Qt::AltModifier) return button;
    const QWidget* focus = focusWidget();
    const bool onButton = focus == BitBtn1 || focus == btnquit || focus == BitBtn3;
    if (mods == Qt::NoModifier && onButton) return button;
    return nullptr;
}

bool Tmain::previewKey(QKeyEvent* event) {
    TBitBtn* button = commandButtonFor(event);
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
        if (c.unicode() < 128) game_.FormKeyPress(static_cast<char>(c.unicode()));
    }
    // The character goes on to the focused control.
    return false;
}

bool Tmain::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (isSurfaceControl(watched)) {
                mousePressed(static_cast<QMouseEvent*>(event),
                             event->type() == QEvent::MouseButtonDblClick);
                event->accept();
                return true;
            }
            break;
        case QEvent::MouseButtonRelease:
            if (isSurfaceControl(watched)) {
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
            if (watched == surface_) Bevel2->resize(surface_->width(), Bevel2->height());
            break;
        default:
            break;
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace tovlets::ui
