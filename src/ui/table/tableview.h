// SPDX-License-Identifier: GPL-3.0-or-later
// The table on the screen: the disks with their numbers and faces, the six
// seats' columns, the status line, the toolbar buttons and the play-to box.
// It builds them in painting order from the layout, and mirrors the table
// model into them at every announced change, so that the next pump shows
// exactly what the rules have set so far. It also keeps the names a screen
// reader reads up with the table.
#pragma once

#include <QWidget>
#include <array>

#include "desktop/appearance.h"
#include "game/table.h"
#include "table/layout.h"

class QLabel;

namespace tovlets::ui {

class DiskWidget;
class FaceWidget;
class FittedLabel;
class PhoneMark;
class PlayToBox;
class ScoreList;
class SunkenFrame;
class ToolbarButton;

class TableView : public QWidget, public TableObserver {
    Q_OBJECT
public:
    // Reads the table; never changes it.
    TableView(const Table& table, QWidget* parent);

    // Shows every part of the table as it stands now.
    void showWholeTable();
    void tableChanged(TablePart part, int index) override;

    // Positions are 1..5.
    DiskWidget* disk(int position) const { return positions_.at(slot(position)).disk; }
    FaceWidget* face(int position) const { return positions_.at(slot(position)).face; }
    ToolbarButton* playButton() const { return playButton_; }
    ToolbarButton* quitButton() const { return quitButton_; }
    ToolbarButton* humansButton() const { return humansButton_; }
    PlayToBox* playToBox() const { return playToBox_; }

    // A phone holds the human seat 1..5, or no longer does: a small phone
    // beside its column says so.
    void setHeldByPhone(int seat, bool held);
    bool heldByPhone(int seat) const;

    // Fitted, the whole design area is drawn at the largest factor the view
    // allows, centred across it at its top, and follows every resize; otherwise the design's own
    // places and sizes hold, and only the toolbar strip follows the width.
    bool isFitted() const { return fitted_; }
    void setFitted(bool fitted);
    // The factor and origin the table is placed at now.
    const layout::Scaling& scaling() const { return scaling_; }

    // Each disk that may be flipped now shows its expected penalty and its
    // chance of a clean hand, and a screen reader hears them with its name.
    // Off, the disks show nothing more than their colour.
    bool showsOdds() const { return showOdds_; }
    void setShowOdds(bool show);

    // The inks of the status line, the names, the totals and the plain
    // texts, and the faces' colour: those of the scheme. The disks keep
    // their colours in every scheme, and the numbers stay black on them.
    Scheme scheme() const { return scheme_; }
    void setScheme(Scheme scheme);

signals:
    // Whether the computer plays, as the table now says.
    void computerPlaysChanged(bool plays);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // What lies over each position, from the bottom up, as layout's
    // PositionPlaces places it.
    struct PositionWidgets {
        DiskWidget* disk = nullptr;
        QLabel* number = nullptr;
        FaceWidget* face = nullptr;
    };
    // Each seat's column, as layout's SeatPlaces places it, and the phone
    // mark beside it (made at the first time a phone takes the seat).
    struct SeatWidgets {
        FittedLabel* name = nullptr;
        QLabel* total = nullptr;
        ScoreList* scores = nullptr;
        PhoneMark* phoneMark = nullptr;
        bool heldByPhone = false;
    };

    static std::size_t slot(int position) { return static_cast<std::size_t>(position - 1); }
    PositionWidgets& at(int position) { return positions_.at(slot(position)); }
    SeatWidgets& seatWidgets(int seat) { return seats_.at(static_cast<std::size_t>(seat)); }
    const SeatWidgets& seatWidgets(int seat) const {
        return seats_.at(static_cast<std::size_t>(seat));
    }
    void build();
    void place(const layout::Scaling& scaling);
    void fitPlayToCaption();
    void placeOddsLegend();
    void showStatus();
    void showDisk(int position);
    void showSeat(int seat);
    void fitTotals();
    void showPhoneMark(int seat);
    void colourTexts();
    // The face's colour and the ring of the disk at position.
    void showDiskSigns(int position);
    // The screen readers' names of the disk at position changed, or of
    // every disk.
    static constexpr int kEveryDisk = 0;
    // With the odds shown, every disk's odds are written with them.
    void describeDisks(int changed);
    void describeSeat(int seat);

    const Table& table_;
    bool fitted_ = false;
    bool showOdds_ = false;
    Scheme scheme_ = Scheme::Light;
    layout::Scaling scaling_;

    SunkenFrame* toolbarFrame_ = nullptr;
    SunkenFrame* tableFrame_ = nullptr;
    std::array<PositionWidgets, Table::kPositions> positions_{};
    std::array<SeatWidgets, Table::kSeats> seats_{};
    QLabel* statusLabel_ = nullptr;
    QLabel* playToCaption_ = nullptr;
    QLabel* oddsLegend_ = nullptr;  // shown with the odds
    ToolbarButton* playButton_ = nullptr;
    ToolbarButton* quitButton_ = nullptr;
    ToolbarButton* humansButton_ = nullptr;
    PlayToBox* playToBox_ = nullptr;
};

}  // namespace tovlets::ui
