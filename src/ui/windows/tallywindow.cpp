// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/tallywindow.h"

#include <QApplication>
#include <QDate>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "desktop/fonts.h"
#include "desktop/language.h"
#include "desktop/palette.h"
#include "desktop/placement.h"
#include "kept/beertally.h"
#include "windows/tallypicture.h"
#include "words/names.h"

namespace tovlets::ui {

namespace {

// The beers bought, as a number (Qt::DisplayRole, for reading and for
// assistive tools) and as a bar drawn beside it, as long against the cell
// as the beers against the most any name bought.
class BeerBarDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Sets the scale that paint() measures every bar against. It only stores the number and asks
    // for no repaint, so showRows() calls it before it refills the rows. While it is 0 no bar is
    // drawn.
    void setMostBeers(qint64 most) { most_ = most; }

    // Draws in two passes: the style paints the cell with its text removed, which keeps the
    // selection and the alternating row colours, then the bar and the number go on top.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        // initStyleOption() has already written the count in the table's locale; it is kept for
        // the end and cleared here, or the style would draw it under the bar as well.
        const QString count = cell.text;
        cell.text.clear();
        const QWidget* widget = option.widget;
        QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);

        // The length comes from the number in the model, not from the text, whose digits may be
        // grouped the locale's way.
        const qint64 beers = index.data(Qt::DisplayRole).toLongLong();
        const QFontMetrics metrics(cell.font);
        const int margin = 6;
        // Room for the widest count any row may show, so that the bars start
        // and end on the same lines down the column.
        const int countWidth = metrics.horizontalAdvance(QString::number(most_)) + margin;
        const QRect area = option.rect.adjusted(margin, 0, -margin, 0);
        // What is left for the longest bar. In a cell 200 wide the area is 188; with a countWidth
        // of 13 that leaves 188 - 13 - 6 = 169. A very narrow column gives 0, not a negative
        // width.
        const int barRoom = std::max(0, area.width() - countWidth - margin);
        // As tall as the text, with at least 4 pixels free above and below, but never under 6: a
        // row of 31 with a font height of 17 gives min(23, 17) = 17.
        const int barHeight = std::max(6, std::min(area.height() - 8, metrics.height()));
        const int top = area.top() + (area.height() - barHeight) / 2;

        // The view goes on using this painter for other cells, so the hint, pen and font set below
        // are undone by restore().
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, true);
        int barWidth = 0;
        // Keeps the division below from a zero most_, and leaves a name without beers with no bar,
        // its number at the left edge.
        if (most_ > 0 && beers > 0) {
            // Multiplies before dividing, in 64 bits: 2 beers of 8 in a room of 169 give 338 / 8 =
            // 42. A small share still shows as half the bar's height: 1 of 100 would be 1 pixel,
            // and becomes 8 when the bar is 17 tall.
            barWidth = std::max(barHeight / 2, static_cast<int>(barRoom * beers / most_));
            // The half pixel puts the one-pixel outline on whole pixels, so antialiasing doesn't
            // smear its straight edges over two.
            const QRectF bar(area.left() + 0.5, top + 0.5, barWidth, barHeight);
            QLinearGradient glass(bar.topLeft(), bar.bottomLeft());
            glass.setColorAt(0.0, QColor(0xF7, 0xC6, 0x4A));
            glass.setColorAt(1.0, QColor(0xD9, 0x8A, 0x0B));
            QPainterPath path;
            path.addRoundedRect(bar, 3, 3);
            painter->fillPath(path, glass);
            painter->setPen(QPen(QColor(0x9A, 0x5B, 0x00), 1));
            painter->drawPath(path);
        }
        painter->setPen(cell.palette.color(
            option.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        painter->setFont(cell.font);
        // The number follows the end of its own bar. For the longest bar, 169 + 6 + 13 = 188 fills
        // the area exactly, which is why barRoom set countWidth and a margin aside.
        const QRect text(area.left() + barWidth + margin, area.top(), countWidth, area.height());
        painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter, count);
        painter->restore();
    }

private:
    qint64 most_ = 0;
};

// Takes text already formatted for the locale. The item has no owner until the caller hands it to
// the table with setItem().
QTableWidgetItem* numberItem(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

}  // namespace

// Builds the widgets first and fills them last, because showRows() touches the table, its
// delegate, the picture, the pages and the reset button. The tally is only pointed to, not owned.
TallyWindow::TallyWindow(BeerTally* tally, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      tally_(tally) {
    setObjectName(QStringLiteral("TallyWindow"));
    setWindowTitle(tr("Beer Tally"));
    setFont(sansFont(13, false));

    tallyTable_ = new QTableWidget(0, ColumnCount, this);
    tallyTable_->setObjectName(QStringLiteral("tallyTable"));
    tallyTable_->setHorizontalHeaderLabels({tr("Player"), tr("Beers Bought"), tr("Games Played"),
                                            tr("Hands Played"), tr("Average Penalty")});
    tallyTable_->setAccessibleName(tr("Beer tally"));
    tallyTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tallyTable_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tallyTable_->setSelectionMode(QAbstractItemView::SingleSelection);
    tallyTable_->setAlternatingRowColors(true);
    tallyTable_->setShowGrid(false);
    tallyTable_->setWordWrap(false);
    tallyTable_->setTextElideMode(Qt::ElideRight);
    // The rows stand in the tally's order. With sorting on, the table could move a row as soon as
    // an item is set, and the rest of showRows()'s items for it would land in another row.
    tallyTable_->setSortingEnabled(false);
    tallyTable_->verticalHeader()->setVisible(false);
    tallyTable_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Measured from the window's font, so setFont() has to come before this.
    tallyTable_->verticalHeader()->setDefaultSectionSize(QFontMetrics(font()).height() + 14);
    QHeaderView* header = tallyTable_->horizontalHeader();
    header->setHighlightSections(false);
    // The names take whatever width the other columns leave; the beers' column is Fixed, so it
    // changes only through resizeSection(), as in fitColumns().
    header->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    header->setSectionResizeMode(BeersColumn, QHeaderView::Fixed);
    header->resizeSection(BeersColumn, 200);
    for (int column : {GamesColumn, HandsColumn, PenaltyColumn}) {
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Counts stand right-aligned, under headers aligned with them.
    for (int column : {GamesColumn, HandsColumn, PenaltyColumn}) {
        tallyTable_->horizontalHeaderItem(column)->setTextAlignment(Qt::AlignRight |
                                                                    Qt::AlignVCenter);
    }
    // A view doesn't own its delegate, so the table is made its parent. showRows() casts this
    // column's delegate back to BeerBarDelegate without a check, so no other type may be set here.
    tallyTable_->setItemDelegateForColumn(BeersColumn, new BeerBarDelegate(tallyTable_));

    emptyLabel_ = new QLabel(tr("No game has reached game over yet.\n"
                                "Every finished game and every hand will be counted here."),
                             this);
    emptyLabel_->setObjectName(QStringLiteral("emptyLabel"));
    emptyLabel_->setTextFormat(Qt::PlainText);
    emptyLabel_->setAlignment(Qt::AlignCenter);
    emptyLabel_->setWordWrap(true);

    pages_ = new QStackedWidget(this);
    pages_->addWidget(tallyTable_);
    pages_->addWidget(emptyLabel_);
    tallyTable_->installEventFilter(this);

    picture_ = new TallyPicture(this);
    splitter_ = new QSplitter(Qt::Vertical, this);
    splitter_->setObjectName(QStringLiteral("tallySplitter"));
    splitter_->setChildrenCollapsible(false);
    splitter_->addWidget(picture_);
    splitter_->addWidget(pages_);
    // These factors share out later changes of height; the split at the first showing is set in
    // showEvent().
    splitter_->setStretchFactor(0, 3);
    splitter_->setStretchFactor(1, 2);

    auto* buttons = new QDialogButtonBox(this);
    savePictureButton_ = buttons->addButton(tr("&Save Picture..."), QDialogButtonBox::ActionRole);
    savePictureButton_->setObjectName(QStringLiteral("savePictureButton"));
    resetButton_ = buttons->addButton(tr("&Reset Tally"), QDialogButtonBox::ResetRole);
    resetButton_->setObjectName(QStringLiteral("resetButton"));
    closeButton_ = buttons->addButton(QDialogButtonBox::Close);
    closeButton_->setObjectName(QStringLiteral("closeButton"));
    closeButton_->setText(tr("&Close"));
    closeButton_->setDefault(true);
    connect(resetButton_, &QPushButton::clicked, this, &TallyWindow::askToReset);
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::accept);
    connect(savePictureButton_, &QPushButton::clicked, this, &TallyWindow::askToSavePicture);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(10);
    layout->addWidget(splitter_, 1);
    layout->addWidget(buttons);

    // As large as the screen allows, up to room for the picture and a few
    // rows; on a 640 x 480 screen the window and its frame fit it.
    fit_ = new ScreenFit(this, QSize(880, 680));
    resize(880, 680);
    connect(tally_, &BeerTally::changed, this, &TallyWindow::showRows);
    showRows();
}

// Closing the box or pressing Escape counts as No. The table isn't touched here; it follows
// through the tally's changed signal.
void TallyWindow::askToReset() {
    QMessageBox box(QMessageBox::Question, tr("Beer Tally"),
                    tr("Reset the beer tally?\n\n"
                       "The games, beers and hands of every player will be forgotten."),
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::No);
    if (box.exec() == QMessageBox::Yes) tally_->reset();
}

void TallyWindow::showGame(const GameLines& game) {
    picture_->showGame(game);
}

void TallyWindow::askToSavePicture() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // Falls back to the home folder when the system names no pictures folder. The ISO date puts
    // the year first, so the saved evenings sort by day.
    const QString suggested =
        QDir(folder.isEmpty() ? QDir::homePath() : folder)
            .filePath(tr("tovlets-evening-%1.png").arg(QDate::currentDate().toString(Qt::ISODate)));
    const QString path = QFileDialog::getSaveFileName(this, tr("Save Picture"), suggested,
                                                      tr("PNG pictures (*.png)"));
    // An empty path means the dialog was cancelled, which is no failure and gets no box.
    if (path.isEmpty()) return;
    QString why;
    if (picture_->save(path, why)) return;
    QMessageBox box(
        QMessageBox::Warning, tr("Save Picture"),
        tr("The picture could not be saved as %1:\n%2").arg(QDir::toNativeSeparators(path), why),
        QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("savePictureProblemBox"));
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool TallyWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == tallyTable_ && event->type() == QEvent::Resize) fitColumns();
    return QDialog::eventFilter(watched, event);
}

// Sets only the beers' column; the stretching name column takes up the rest by itself.
void TallyWindow::fitColumns() {
    QHeaderView* header = tallyTable_->horizontalHeader();
    int others = 0;
    for (int column : {GamesColumn, HandsColumn, PenaltyColumn})
        others += header->sectionSize(column);
    // The names keep a third of the width or so; the bars take what is
    // left, up to 200 pixels.
    const int room = tallyTable_->viewport()->width() - others;
    // The column stays wide enough for its header, which may be long in some languages, and for 80
    // pixels at least.
    const int least = std::max(80, header->sectionSizeHint(BeersColumn));
    // With least at 100, a room of 600 leaves 600 - 200 = 400, cut to 200; 240 leaves 240 - 100 =
    // 140; 150 leaves 50, raised to 100. The upper bound grows with least because std::clamp needs
    // its low bound no greater than its high one.
    header->resizeSection(BeersColumn,
                          std::clamp(room - std::max(room / 3, 100), least, std::max(least, 200)));
}

void TallyWindow::showEvent(QShowEvent* event) {
    tally_->reload();
    // Placing and splitting happen at the first showing only, so later ones keep the size and
    // split the player has chosen.
    if (!sized_) {
        sized_ = true;
        fit_->place();
        // Three fifths for the picture, the rest for the rows.
        layout()->activate();
        // Read after the layout has been activated, so that it is the splitter's height in the
        // window as just placed.
        const int room = splitter_->height();
        // The second part is the remainder, so rounding loses no pixel: 602 gives 361 and 241.
        splitter_->setSizes({room * 3 / 5, room - room * 3 / 5});
    }
    QDialog::showEvent(event);
    // Enter or Escape closes the window at once; the rows are a Tab away.
    closeButton_->setFocus();
}

// Rebuilds the whole table from one copy of the rows and gives the same copy to the picture, so
// the two agree. Runs at construction and whenever the tally signals a change.
void TallyWindow::showRows() {
    const QList<BeerTally::Row> rows = tally_->rows();
    // Looks through every row, so the bars' scale doesn't depend on the order of the rows.
    qint64 most = 0;
    for (const BeerTally::Row& row : rows) most = std::max(most, row.gamesLost);
    static_cast<BeerBarDelegate*>(tallyTable_->itemDelegateForColumn(BeersColumn))
        ->setMostBeers(most);

    const QLocale locale = languageLocale();
    // The beers' column writes its counts through the table's locale.
    tallyTable_->setLocale(locale);
    tallyTable_->clearContents();
    tallyTable_->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const BeerTally::Row& row = rows.at(r);
        // Table items show their text as it stands, never as markup; the
        // name in an isolate of its own, whatever direction marks it holds.
        auto* name = new QTableWidgetItem(isolated(row.isComputer() ? computerName() : row.name));
        name->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        tallyTable_->setItem(r, NameColumn, name);
        auto* beers = new QTableWidgetItem;
        // Stored as a number, not as text, because the delegate reads it back with toLongLong(),
        // which would give 0 for grouped digits.
        beers->setData(Qt::DisplayRole, row.gamesLost);
        tallyTable_->setItem(r, BeersColumn, beers);
        tallyTable_->setItem(r, GamesColumn, numberItem(locale.toString(row.gamesPlayed)));
        tallyTable_->setItem(r, HandsColumn, numberItem(locale.toString(row.handsPlayed)));
        // A name without a hand has no average and shows a dash; others get one decimal, so 12.34
        // reads 12.3 where the locale uses a point.
        tallyTable_->setItem(
            r, PenaltyColumn,
            numberItem(row.handsPlayed == 0 ? QStringLiteral("\u2013")
                                            : locale.toString(row.averagePenalty(), 'f', 1)));
    }
    picture_->showBeers(rows);
    // Comes after the rows are filled, since the widths of the three count columns follow their
    // contents and decide what is left for the bars.
    fitColumns();
    // The cast gives both branches one pointer type, without which the conditional wouldn't
    // compile.
    pages_->setCurrentWidget(rows.isEmpty() ? static_cast<QWidget*>(emptyLabel_) : tallyTable_);
    resetButton_->setEnabled(!rows.isEmpty());
}

}  // namespace tovlets::ui
