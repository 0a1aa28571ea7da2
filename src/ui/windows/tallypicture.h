// SPDX-License-Identifier: GPL-3.0-or-later
// The evening at a glance, drawn for the beer tally's window and saved as a
// PNG: the game under way as one line a seat, its running total hand by hand
// against the play-to limit, the loser marked once the game is over; beside
// it the beers each name has bought, as bars. Each seat has a colour of a set
// that stays apart for colour-blind eyes, and a marker and a dash of its own,
// so that the colour is never the only sign.
#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QString>
#include <QWidget>
#include <Qt>

#include "kept/beertally.h"

namespace tovlets::ui {

// The game under way as the picture shows it.
struct GameLines {
    struct Line {
        int seat = 0;
        QString name;
        QList<int> totals;  // the running total after each of its hands
        bool operator==(const Line&) const = default;
    };
    QList<Line> lines;  // in the seats' order
    int limit = 0;      // the play-to limit; 0 for none
    int loser = -1;     // the seat that bought the beer, once the game is over
    bool operator==(const GameLines&) const = default;
};

// How a seat's line is drawn: its colour on a light or a dark ground, its
// marker and its dash.
struct SeatStyle {
    enum Marker { Circle, Square, TriangleUp, Diamond, TriangleDown, Cross };
    QColor colour;
    Marker marker = Circle;
    Qt::PenStyle dash = Qt::SolidLine;
};
SeatStyle seatStyle(int seat, bool darkGround);

class TallyPicture : public QWidget {
    Q_OBJECT

public:
    explicit TallyPicture(QWidget* parent = nullptr);

    void showGame(const GameLines& game);
    // Most beers first, as the tally gives them.
    void showBeers(const QList<BeerTally::Row>& rows);
    const GameLines& game() const { return game_; }

    // What a screen reader hears: the game's totals against the limit, the
    // loser, and the beers bought.
    QString summary() const;
    // The picture as it is saved: at least 800 x 420, twice as sharp.
    QImage image() const;
    // Writes image() as a PNG at path, whole or not at all; false with the
    // system's words in why when it cannot.
    bool save(const QString& path, QString& why) const;

    // Where the chart puts a total after a hand (0: before the first), in
    // a picture of size; for the tests.
    QPointF chartPoint(QSize size, int hand, int total) const;

    QSize sizeHint() const override { return {600, 260}; }
    QSize minimumSizeHint() const override { return {360, 150}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Frame;
    Frame frame(QSize size) const;
    void paint(QPainter& painter, QSize size) const;
    void paintGame(QPainter& painter, const Frame& f) const;
    void paintBeers(QPainter& painter, QRectF room) const;
    void describe();

    GameLines game_;
    QList<BeerTally::Row> beers_;
};

}  // namespace tovlets::ui
