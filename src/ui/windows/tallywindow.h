// SPDX-License-Identifier: GPL-3.0-or-later
// The beer tally's window: one row a name, most beers bought first, with a
// bar for the beers, and a button that forgets the whole tally after asking.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QStackedWidget;
class QTableWidget;

namespace tovlets::ui {

class BeerTally;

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

    // Asks whether to forget every name, and does so on Yes.
    void askToReset();

protected:
    // Each showing reads the file again, for games other instances finished.
    void showEvent(QShowEvent* event) override;

private:
    void showRows();

    BeerTally* tally_;
    QStackedWidget* pages_;
    QTableWidget* tallyTable_;
    QLabel* emptyLabel_;
    QPushButton* resetButton_;
    QPushButton* closeButton_;
};

}  // namespace tovlets::ui
