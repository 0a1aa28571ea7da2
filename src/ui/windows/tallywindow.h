// SPDX-License-Identifier: GPL-3.0-or-later
// The beer tally's window: one row a name, most beers bought first, with a
// bar for the beers, and a button that forgets the whole tally after asking;
// above them the evening's picture (windows/tallypicture.h), which Save
// Picture... writes as a PNG.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QSplitter;
class QStackedWidget;
class QTableWidget;

namespace tovlets::ui {

class BeerTally;
class ScreenFit;
class TallyPicture;
struct GameLines;

class TallyWindow : public QDialog {
    Q_OBJECT

public:
    // The columns, left to right.
    enum Column { NameColumn, BeersColumn, GamesColumn, HandsColumn, PenaltyColumn, ColumnCount };

    // Shows tally's rows; the tally outlives the window.
    explicit TallyWindow(BeerTally* tally, QWidget* parent = nullptr);

    QTableWidget* tallyTable() const { return tallyTable_; }
    QLabel* emptyLabel() const { return emptyLabel_; }
    QPushButton* resetButton() const { return resetButton_; }
    QPushButton* closeButton() const { return closeButton_; }
    QPushButton* savePictureButton() const { return savePictureButton_; }
    TallyPicture* picture() const { return picture_; }

    // The game under way, as the picture draws it.
    void showGame(const GameLines& game);

    // Asks whether to forget every name, and does so on Yes.
    void askToReset();
    // Asks where to save the picture, and writes it there as a PNG; a
    // failure is told in a box.
    void askToSavePicture();

protected:
    // Each showing reads the file again, for games other instances finished.
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showRows();
    // The beers' column as wide as the window leaves it, so that every
    // column shows on a small screen.
    void fitColumns();

    BeerTally* tally_;
    QStackedWidget* pages_;
    QTableWidget* tallyTable_;
    QLabel* emptyLabel_;
    QPushButton* resetButton_;
    QPushButton* closeButton_;
    QPushButton* savePictureButton_;
    TallyPicture* picture_;
    QSplitter* splitter_;
    ScreenFit* fit_;
    bool sized_ = false;
};

}  // namespace tovlets::ui
