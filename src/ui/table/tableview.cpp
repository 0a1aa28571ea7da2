// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/tableview.h"

#include <QLabel>
#include <QResizeEvent>
#include <algorithm>

#include "desktop/fonts.h"
#include "desktop/language.h"
#include "desktop/palette.h"
#include "game/limits.h"
#include "game/odds.h"
#include "table/layout.h"
#include "table/phonemark.h"
#include "table/playtobox.h"
#include "table/scorelist.h"
#include "table/tablewidgets.h"
#include "table/toolbarbutton.h"
#include "words/tabletexts.h"

namespace tovlets::ui {

namespace {

// Score lists show one line per 13 pixels of the design.
constexpr int kScoreLineHeight = 13;

// Font sizes are pixels of the design: build() uses them as they stand, and place() passes them
// through Scaling::length() first.
constexpr int kSurfaceFontSize = 11;
constexpr int kStatusFontSize = 19;
constexpr int kNumberFontSize = 96;

// A screen reader hears of a name only when it changes.
void setName(QWidget* widget, const QString& name) {
    if (widget->accessibleName() != name) widget->setAccessibleName(name);
}
// describeDisks() runs at nearly every change of the table, so the comparison spares the widget a
// tool tip event when the words are the same.
void setTip(QWidget* widget, const QString& tip) {
    if (widget->toolTip() != tip) widget->setToolTip(tip);
}
void setDescription(QWidget* widget, const QString& description) {
    if (widget->accessibleDescription() != description) {
        widget->setAccessibleDescription(description);
    }
}

}  // namespace

TableView::TableView(const Table& table, QWidget* parent) : QWidget(parent), table_(table) {
    setObjectName(QStringLiteral("tableView"));
    setFont(sansFont(kSurfaceFontSize, true));
    build();
    colourTexts();
}

void TableView::setScheme(Scheme scheme) {
    if (scheme_ == scheme) return;
    scheme_ = scheme;
    colourTexts();
    for (int p = 1; p <= Table::kPositions; ++p) showDiskSigns(p);
}

void TableView::colourTexts() {
    const TableInks& inks = tableInks(scheme_);
    setTextColour(this, inks.text);
    // On their disks, whose colours stay.
    for (const PositionWidgets& position : positions_) setTextColour(position.number, Qt::black);
    setTextColour(statusLabel_, inks.status);
    for (const SeatWidgets& seat : seats_) {
        setTextColour(seat.name, inks.seatName);
        setTextColour(seat.total, inks.total);
    }
}

// Siblings paint and take the mouse in the order they are made: the frames
// and disks at the bottom, the numbers over the disks, the faces over both,
// and the lists, buttons and play-to box, which are windows of their own,
// over everything drawn.
void TableView::build() {
    using namespace layout;
    auto label = [this](const QString& name, const QRect& bounds, const QString& text) {
        auto* l = new QLabel(this);
        l->setObjectName(name);
        l->setTextFormat(Qt::PlainText);
        l->setGeometry(bounds);
        l->setText(text);
        return l;
    };
    // Opaque labels fill their rectangle with the window colour first.
    auto opaque = [](QLabel* l) {
        l->setAutoFillBackground(true);
        l->setBackgroundRole(QPalette::Window);
    };

    toolbarFrame_ = new SunkenFrame(this);
    toolbarFrame_->setObjectName(QStringLiteral("toolbarFrame"));
    toolbarFrame_->setGeometry(kToolbarFrame);
    tableFrame_ = new SunkenFrame(this);
    tableFrame_->setObjectName(QStringLiteral("tableFrame"));
    tableFrame_->setGeometry(kTableFrame);

    for (int p = 1; p <= Table::kPositions; ++p) {
        auto* disk = new DiskWidget(p, this);
        disk->setObjectName(QStringLiteral("disk%1").arg(p));
        disk->setGeometry(kPositionPlaces.at(slot(p)).disk);
        disk->setDiskSize(Table::kDiskWidth, Table::kDiskHeight);
        at(p).disk = disk;
    }
    // Transparent over their disks.
    for (int p = 1; p <= Table::kPositions; ++p) {
        QLabel* l = label(QStringLiteral("number%1").arg(p), kPositionPlaces.at(slot(p)).number,
                          QString::number(p));
        l->setFont(numberFont());
        l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        l->hide();
        at(p).number = l;
    }
    statusLabel_ = label(QStringLiteral("status"), kStatus, QString());
    statusLabel_->setFont(sansFont(kStatusFontSize, true));
    opaque(statusLabel_);
    showStatus();
    // Read out whenever its text changes.
    statusLabel_->setAccessibleDescription(tr("Status"));
    for (int seat = 0; seat < Table::kSeats; ++seat) {
        const auto i = static_cast<std::size_t>(seat);
        auto* l = new FittedLabel(this);
        l->setObjectName(QStringLiteral("seatName%1").arg(seat));
        l->setTextFormat(Qt::PlainText);
        l->setGeometry(kSeatPlaces.at(i).name);
        l->setText(seatName(table_, seat));
        l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        opaque(l);
        seats_.at(i).name = l;
    }
    QList<FittedLabel*> names;
    for (const SeatWidgets& w : seats_) names << w.name;
    for (FittedLabel* l : names) l->setRow(names);
    for (int seat = 0; seat < Table::kSeats; ++seat) {
        const auto i = static_cast<std::size_t>(seat);
        QLabel* l = label(QStringLiteral("total%1").arg(seat),
                          QRect(kSeatPlaces.at(i).total, kTotalSize), tr("Total : "));
        opaque(l);
        l->adjustSize();
        seats_.at(i).total = l;
    }
    playToCaption_ = label(QStringLiteral("playToCaption"), kPlayToCaption, tr("Play to:"));
    opaque(playToCaption_);
    fitPlayToCaption();
    oddsLegend_ = label(QStringLiteral("oddsLegend"), kOddsLegend, oddsLegend());
    oddsLegend_->setAccessibleName(oddsLegend_->text());
    oddsLegend_->hide();
    placeOddsLegend();
    for (int p = 1; p <= Table::kPositions; ++p) {
        auto* face = new FaceWidget(p, this);
        face->setObjectName(QStringLiteral("face%1").arg(p));
        face->setGeometry(kPositionPlaces.at(slot(p)).face);
        at(p).face = face;
    }
    for (int seat = 0; seat < Table::kSeats; ++seat) {
        const auto i = static_cast<std::size_t>(seat);
        auto* list = new ScoreList(this);
        list->setObjectName(QStringLiteral("scores%1").arg(seat));
        list->setGeometry(kSeatPlaces.at(i).scores);
        list->setLineHeight(kScoreLineHeight);
        seats_.at(i).scores = list;
    }
    // Glyph above caption. Their letters are handled by the table's input,
    // so that they click without taking the focus.
    auto button = [this](const QString& name, const QRect& bounds, const QString& caption,
                         const QString& glyph, int glyphSize) {
        auto* b = new ToolbarButton(caption, glyph, glyphSize, this);
        b->setObjectName(name);
        b->setGeometry(bounds);
        return b;
    };
    playButton_ = button(QStringLiteral("playButton"), kPlayButton, tr("&Play"),
                         QStringLiteral(":/tovlets/glyphs/play.png"), 17);
    quitButton_ = button(QStringLiteral("quitButton"), kQuitButton, tr("&Quit"),
                         QStringLiteral(":/tovlets/glyphs/quit.png"), 20);
    humansButton_ = button(QStringLiteral("humansButton"), kHumansButton, tr("&Humans"),
                           QStringLiteral(":/tovlets/glyphs/humans.png"), 24);
    playToBox_ = new PlayToBox(this);
    playToBox_->setObjectName(QStringLiteral("playTo"));
    playToBox_->setGeometry(kPlayToBox);
    playToBox_->setValue(kPlayToDefault);
    playToCaption_->setBuddy(playToBox_);
}

// place() moves and sizes the children but not the view itself, so calling it from here does not
// bring on another resize.
void TableView::resizeEvent(QResizeEvent* event) {
    if (fitted_) {
        place(layout::Scaling::fitting(size()));
    } else {
        // Only the toolbar strip follows the width of the window.
        toolbarFrame_->resize(width(), toolbarFrame_->height());
    }
    QWidget::resizeEvent(event);
}

// Leaving the fitted state goes back to a default Scaling, which puts everything at the design's
// places again. Repeating the present state does nothing, so the table is not laid out twice.
void TableView::setFitted(bool fitted) {
    if (fitted_ == fitted) return;
    fitted_ = fitted;
    place(fitted_ ? layout::Scaling::fitting(size()) : layout::Scaling{});
}

// Every widget from the design's places at one factor, and every font at
// its pixel size times that factor, so that texts are drawn at the size
// they are shown rather than stretched.
void TableView::place(const layout::Scaling& s) {
    using namespace layout;
    scaling_ = s;
    const qreal f = s.factor;
    const int line = std::max(1, s.length(1));
    setFont(sansFont(s.length(kSurfaceFontSize), true));

    toolbarFrame_->setLineWidth(line);
    tableFrame_->setLineWidth(line);
    if (s.isDesign()) {
        toolbarFrame_->setGeometry(
            QRect(kToolbarFrame.topLeft(), QSize(width(), kToolbarFrame.height())));
    } else {
        toolbarFrame_->setGeometry(
            s.rect(QRect(QPoint(0, 0), QSize(kRestoredSize.width(), kToolbarFrame.height()))));
    }
    tableFrame_->setGeometry(s.rect(kTableFrame));
    for (int p = 1; p <= Table::kPositions; ++p) {
        const PositionPlaces& places = kPositionPlaces.at(slot(p));
        const PositionWidgets& widgets = at(p);
        widgets.disk->move(s.point(places.disk.topLeft()));
        widgets.disk->setScale(f);
        widgets.number->setGeometry(s.rect(places.number));
        widgets.number->setFont(numberFont(s.length(kNumberFontSize)));
        widgets.face->setGeometry(s.rect(places.face));
    }
    for (int seat = 1; seat < Table::kSeats; ++seat) {
        if (PhoneMark* mark = seatWidgets(seat).phoneMark)
            mark->setGeometry(s.rect(PhoneMark::place(seat)));
    }
    statusLabel_->move(s.point(kStatus.topLeft()));
    statusLabel_->setFont(sansFont(s.length(kStatusFontSize), true));
    showStatus();
    for (int seat = 0; seat < Table::kSeats; ++seat) {
        const auto i = static_cast<std::size_t>(seat);
        const SeatWidgets& widgets = seats_.at(i);
        widgets.name->setGeometry(s.rect(kSeatPlaces.at(i).name));
        widgets.total->move(s.point(kSeatPlaces.at(i).total));
        ScoreList* list = widgets.scores;
        list->setGeometry(s.rect(kSeatPlaces.at(i).scores));
        list->setLineHeight(s.length(kScoreLineHeight));
        // The names are fitted to their boxes again, at the new font, and
        // the totals take the size of their text at it.
        showSeat(seat);
    }
    playToCaption_->move(s.point(kPlayToCaption.topLeft()));
    fitPlayToCaption();
    placeOddsLegend();
    for (ToolbarButton* b : {playButton_, quitButton_, humansButton_}) b->setScale(f);
    playButton_->setGeometry(s.rect(kPlayButton));
    quitButton_->setGeometry(s.rect(kQuitButton));
    humansButton_->setGeometry(s.rect(kHumansButton));
    playToBox_->setScale(f);
    playToBox_->setGeometry(s.rect(kPlayToBox));
}

// A longer caption narrows rather than running under the play-to box.
void TableView::fitPlayToCaption() {
    // Each fitting starts from the view's font, not from the caption's own, which an earlier
    // fitting may have narrowed; so a caption can widen again when there is room.
    fitLabel(playToCaption_, font(), scaling_.length(layout::kPlayToCaptionRoom));
}

// In the table's small plain letters, centred under the disks; a longer
// legend narrows rather than running past them.
void TableView::placeOddsLegend() {
    const QRect room = scaling_.rect(layout::kOddsLegend);
    fitLabel(oddsLegend_, sansFont(scaling_.length(kSurfaceFontSize), false), room.width());
    oddsLegend_->move(room.left() + (room.width() - oddsLegend_->width()) / 2, room.top());
}

void TableView::setShowOdds(bool show) {
    if (showOdds_ == show) return;
    showOdds_ = show;
    oddsLegend_->setVisible(show);
    describeDisks(kEveryDisk);
}

// ---------------------------------------------------------------- the mirror

void TableView::showWholeTable() {
    // Goes through tableChanged(), so a full refresh and a single change share one path. Positions
    // count from 1, seats from 0.
    for (int p = 1; p <= Table::kPositions; ++p) tableChanged(TablePart::Disk, p);
    for (int seat = 0; seat < Table::kSeats; ++seat) tableChanged(TablePart::Seat, seat);
    tableChanged(TablePart::Status, 0);
    tableChanged(TablePart::ComputerPlays, 0);
    tableChanged(TablePart::FirstFlip, 0);
}

void TableView::tableChanged(TablePart part, int index) {
    switch (part) {
        case TablePart::Disk:
            showDisk(index);
            break;
        case TablePart::Seat:
            showSeat(index);
            break;
        case TablePart::Status:
            showStatus();
            break;
        case TablePart::ComputerPlays:
            emit computerPlaysChanged(table_.computerPlays());
            break;
        case TablePart::FirstFlip:
            // The first flip of a hand changes what every dealt disk may do.
            for (int p = 1; p <= Table::kPositions; ++p) showDiskSigns(p);
            describeDisks(kEveryDisk);
            break;
    }
}

void TableView::showStatus() {
    // Within the table's frame: a long name is shortened, never the
    // sentence around it.
    const QFontMetrics metrics(statusLabel_->font());
    // The room is worked out in the design's units and then scaled, so it grows with the font. It
    // ends at the last column inside the frame, which is what QRect::right() gives.
    const int room = scaling_.length(layout::kTableFrame.right() - layout::kStatus.left());
    // The test refers to metrics and room on this stack, so statusText() may use it during the
    // call but must not keep it.
    const QString text = statusText(table_, table_.status(), [&](const QString& t) {
        return metrics.horizontalAdvance(t) <= room;
    });
    statusLabel_->setText(text);
    statusLabel_->adjustSize();
    // The reader hears the sentence as shown, with a long name shortened in the same way.
    setName(statusLabel_, text);
}

void TableView::showDisk(int position) {
    const Disk& d = table_.disk(position);
    const PositionWidgets& widgets = at(position);
    DiskWidget* disk = widgets.disk;
    disk->setFillColour(diskColour(d.state));
    disk->setShape(d.shape);
    disk->setDiskSize(d.width, d.height);
    disk->setVisible(d.shown);
    QLabel* number = widgets.number;
    number->setText(QString::number(d.value));
    number->setVisible(d.revealed);
    FaceWidget* face = widgets.face;
    face->setMood(d.mood);
    face->setVisible(d.faceShown);
    showDiskSigns(position);
    // Every disk's odds follow from the whole table.
    describeDisks(showOdds_ ? kEveryDisk : position);
}

void TableView::showDiskSigns(int position) {
    const PositionWidgets& widgets = at(position);
    widgets.disk->setFlippable(canBeFlipped(table_, position));
    widgets.face->setColour(faceColourOn(scheme_, widgets.disk->fillColour()));
}

void TableView::setHeldByPhone(int seat, bool held) {
    if (seat < 1 || seat >= Table::kSeats) return;
    PhoneMark*& mark = seatWidgets(seat).phoneMark;
    if (mark == nullptr) {
        if (!held) return;
        mark = new PhoneMark(this);
        mark->setObjectName(QStringLiteral("phoneMark%1").arg(seat));
        mark->setGeometry(scaling_.rect(PhoneMark::place(seat)));
    }
    seatWidgets(seat).heldByPhone = held;
    showPhoneMark(seat);
}

bool TableView::heldByPhone(int seat) const {
    return seat >= 1 && seat < Table::kSeats && seatWidgets(seat).heldByPhone;
}

void TableView::showPhoneMark(int seat) {
    PhoneMark* mark = seatWidgets(seat).phoneMark;
    if (mark == nullptr) return;
    mark->setAccessibleName(tr("%1's seat is taken by a phone").arg(seatName(table_, seat)));
    mark->setVisible(heldByPhone(seat) && table_.seat(seat).shown);
}

void TableView::showSeat(int seat) {
    const Seat& s = table_.seat(seat);
    const SeatWidgets& widgets = seatWidgets(seat);
    const QString name = seatName(table_, seat);
    FittedLabel* header = widgets.name;
    header->setText(name);
    header->setVisible(s.shown);
    // The names share one font: a change of one may narrow them all.
    for (const SeatWidgets& w : seats_) w.name->refit();
    showPhoneMark(seat);

    ScoreList* list = widgets.scores;
    const int have = list->count();
    const auto want = static_cast<int>(s.scores.size());
    // Scores are only ever added one by one or cleared together; anything
    // else is copied over whole.
    bool prefix = have <= want;
    for (int k = 0; prefix && k < have; ++k) {
        prefix = list->line(k) == QString::number(s.scores.at(static_cast<std::size_t>(k)));
    }
    if (!prefix) list->clear();
    for (int k = list->count(); k < want; ++k) {
        list->addLine(QString::number(s.scores.at(static_cast<std::size_t>(k))));
    }
    list->setVisible(s.shown);

    QLabel* total = widgets.total;
    total->setText(totalText(s));
    total->setVisible(s.shown);
    fitTotals();
    describeSeat(seat);
}

// A total wider than its column narrows rather than running under the next,
// and the others narrow with it: the totals share one font.
void TableView::fitTotals() {
    QFont shared = font();
    int stretch = QFont::Unstretched;
    for (int seat = 0; seat < Table::kSeats; ++seat) {
        const QLabel* total = seatWidgets(seat).total;
        if (total->isHidden()) continue;
        const int room = scaling_.length(layout::totalRoom(seat));
        stretch = std::min(stretch, fitted(font(), total->text(), room).stretch());
    }
    shared.setStretch(stretch);
    for (const SeatWidgets& w : seats_) {
        QLabel* total = w.total;
        if (total->font() != shared) total->setFont(shared);
        total->adjustSize();
    }
}

// ---------------------------------------------------------------- for screen readers

void TableView::describeDisks(int changed) {
    // Worked out from what the table shows, never from the hidden numbers.
    const HandOdds odds = showOdds_ ? handOdds(table_) : HandOdds();
    const QLocale locale = showOdds_ ? languageLocale() : QLocale::c();
    for (int p = 1; p <= Table::kPositions; ++p) {
        if (changed != kEveryDisk && p != changed) continue;
        DiskWidget* disk = at(p).disk;
        const DiskOdds* o = odds.find(p);
        if (o != nullptr) {
            disk->setOdds(oddsPenaltyText(*o, locale), oddsCleanText(*o, locale));
            setName(disk, oddsDiskName(diskName(table_, p), *o, locale));
            setTip(disk, oddsToolTip(*o, locale));
        } else {
            disk->setOdds({}, {});
            setName(disk, diskName(table_, p));
            setTip(disk, {});
        }
        setDescription(disk, diskDescription(table_.disk(p)));
    }
}

void TableView::describeSeat(int seat) {
    const SeatWidgets& widgets = seatWidgets(seat);
    setName(widgets.name, seatName(table_, seat));
    setName(widgets.scores, scoresName(table_, seat));
    setName(widgets.total, totalText(table_.seat(seat)));
    setDescription(widgets.total, totalDescription(table_, seat));
}

}  // namespace tovlets::ui
