// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/tallypicture.h"

#include <QEvent>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <algorithm>
#include <array>
#include <cmath>

#include "desktop/language.h"
#include "words/names.h"

namespace tovlets::ui {

namespace {

// Two sets of six that stay apart under each kind of colour blindness
// (tests/ui/tallypicture_test.cpp measures them), each at 3:1 or more
// against its ground: the computer in the text's own black or white.
constexpr std::array<QRgb, 6> kOnLight{0xFF000000, 0xFF0072B2, 0xFF8F6A00,
                                       0xFF882255, 0xFF332288, 0xFFC25A6E};
// Ordered by seat like kOnLight, so the same index finds a seat's colour on either ground.
constexpr std::array<QRgb, 6> kOnDark{0xFFFFFFFF, 0xFF56B4E9, 0xFFE69F00,
                                      0xFFDDCC77, 0xFFF0509A, 0xFF8C78F5};
// There are six seats but five dash patterns: seat 5 is solid again like seat 0, and only its
// colour and marker tell the two lines apart.
constexpr std::array<Qt::PenStyle, 6> kDashes{Qt::SolidLine,   Qt::DashLine,       Qt::DotLine,
                                              Qt::DashDotLine, Qt::DashDotDotLine, Qt::SolidLine};

// A list shows this many names at most; the rest are counted.
constexpr int kMostBars = 8;
// Names are cut to this many pixels in the picture.
constexpr int kNameRoom = 130;

// A share of 0 gives a and 1 gives b; the result is opaque whatever the alpha of the two. A share
// of 0.18 from white towards black leaves each channel at 0.82, a light grey.
QColor mixed(const QColor& a, const QColor& b, double share) {
    return QColor::fromRgbF(static_cast<float>(a.redF() * (1 - share) + b.redF() * share),
                            static_cast<float>(a.greenF() * (1 - share) + b.greenF() * share),
                            static_cast<float>(a.blueF() * (1 - share) + b.blueF() * share));
}

// A step of 1, 2 or 5 times a power of ten that cuts 0..most into at most
// five parts.
int tickStep(int most) {
    for (int power = 1;; power *= 10) {
        // For 25 the steps 1 and 2 leave 25 and 12 parts, and 5 leaves 5, so 5 is returned; 30
        // passes over 5 (6 parts) and gets 10. The bound of 100000000 ends the search before power
        // can overflow an int, at the price of more than five parts for enormous totals.
        for (int step : {power, 2 * power, 5 * power}) {
            if (most / step <= 5 || step >= 100000000) return step;
        }
    }
}

// Draws one marker centred on at, with r as its rough half size. The thin outline in the ground's
// colour lifts it off the lines it sits on, and the painter's pen and brush are given back
// unchanged.
void drawMarker(QPainter& p, SeatStyle::Marker marker, QPointF at, double r, const QColor& colour,
                const QColor& ground) {
    p.save();
    p.setPen(QPen(ground, 1.2));
    p.setBrush(colour);
    QPolygonF shape;
    switch (marker) {
        case SeatStyle::Circle:
            p.drawEllipse(at, r, r);
            break;
        case SeatStyle::Square:
            // With sides of 1.7 r the square covers about 2.9 r², as the diamond does, close to
            // the circle's 3.1 r², so the markers look alike in size.
            p.drawRect(QRectF(at.x() - r * 0.85, at.y() - r * 0.85, r * 1.7, r * 1.7));
            break;
        case SeatStyle::TriangleUp:
            shape << QPointF(at.x(), at.y() - r * 1.15) << QPointF(at.x() + r, at.y() + r * 0.75)
                  << QPointF(at.x() - r, at.y() + r * 0.75);
            p.drawPolygon(shape);
            break;
        case SeatStyle::Diamond:
            shape << QPointF(at.x(), at.y() - r * 1.2) << QPointF(at.x() + r * 1.2, at.y())
                  << QPointF(at.x(), at.y() + r * 1.2) << QPointF(at.x() - r * 1.2, at.y());
            p.drawPolygon(shape);
            break;
        case SeatStyle::TriangleDown:
            shape << QPointF(at.x(), at.y() + r * 1.15) << QPointF(at.x() + r, at.y() - r * 0.75)
                  << QPointF(at.x() - r, at.y() - r * 0.75);
            p.drawPolygon(shape);
            break;
        case SeatStyle::Cross: {
            // An X, drawn twice: the ground around it, then the colour.
            const double d = r * 0.9;
            // Both strokes are drawn in the ground's colour before either is drawn in the seat's;
            // otherwise the second stroke's rim would cut through the first. The widths leave a
            // rim of (4.6 - 2.6) / 2 = 1 on each side.
            for (const auto& [pen, width] : {std::pair{ground, 4.6}, std::pair{colour, 2.6}}) {
                p.setPen(QPen(pen, width, Qt::SolidLine, Qt::RoundCap));
                p.drawLine(QPointF(at.x() - d, at.y() - d), QPointF(at.x() + d, at.y() + d));
                p.drawLine(QPointF(at.x() - d, at.y() + d), QPointF(at.x() + d, at.y() - d));
            }
            break;
        }
    }
    p.restore();
}

// A glass of beer, the mark of the game's loser.
void drawBeer(QPainter& p, QRectF box, const QColor& outline) {
    p.save();
    // Everything is scaled from the box's height, and its width is not looked at: at a height of
    // 20 the glass is 12.4 wide and reaches from 3.6 to 19.6 below the top.
    const double w = box.height() * 0.62;
    const QRectF glass(box.left(), box.top() + box.height() * 0.18, w, box.height() * 0.8);
    p.setPen(QPen(outline, 1.3));
    p.setBrush(Qt::NoBrush);
    // Angles count in sixteenths of a degree, anticlockwise from three o'clock: starting at the
    // bottom and turning 180 degrees draws the right half only, which is the handle.
    p.drawArc(QRectF(glass.right() - w * 0.25, glass.top() + glass.height() * 0.2, w * 0.55,
                     glass.height() * 0.45),
              -90 * 16, 180 * 16);
    p.setBrush(QColor(0xF2, 0xB1, 0x2C));
    p.drawRoundedRect(glass, 1.5, 1.5);
    p.setBrush(Qt::white);
    // The foam comes last because it has to cover the upper edge of the glass, which runs through
    // its middle.
    p.drawEllipse(QRectF(glass.left() - 1, box.top(), w + 2, box.height() * 0.34));
    p.restore();
}

}  // namespace

// A seat outside 0 to 5 takes the style of the nearest valid one instead of failing. The index is
// also cast to the marker, so the order of SeatStyle::Marker decides which seat gets which shape,
// and its values must run from 0 to 5.
SeatStyle seatStyle(int seat, bool darkGround) {
    const auto i = static_cast<std::size_t>(std::clamp(seat, 0, 5));
    return {QColor::fromRgb(darkGround ? kOnDark.at(i) : kOnLight.at(i)),
            static_cast<SeatStyle::Marker>(i), kDashes.at(i)};
}

// The layout for one size, worked out afresh by frame() and used by both the painting and
// chartPoint, so that they agree on where a hand and a total lie.
struct TallyPicture::Frame {
    QRectF gameRoom;
    QRectF beersRoom;
    QRectF chart;  // the plot area: hands across, totals up
    // Starts at 1 and only grows, since positions across the chart are divided by it, even before
    // a hand is played.
    int hands = 1;
    int top = 5;   // the total at the chart's top edge
    int step = 1;  // between the totals written up the side
    // The width kept free to the right of the chart for a line's marker, name and total, and the
    // loser's glass.
    double labelRoom = 0;
};

TallyPicture::TallyPicture(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("tallyPicture"));
    setAccessibleName(tr("Picture of the evening"));
    // Tab reaches it, so a screen reader reads its description.
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Gives a screen reader something to say before showGame or showBeers has been called.
    describe();
}

void TallyPicture::showGame(const GameLines& game) {
    // An unchanged game costs neither a new description nor a repaint. Past this check the game
    // must be stored before describe(), which reads it back through summary().
    if (game == game_) return;
    game_ = game;
    describe();
    update();
}

void TallyPicture::showBeers(const QList<BeerTally::Row>& rows) {
    if (rows == beers_) return;
    beers_ = rows;
    describe();
    update();
}

// Says in words what the picture draws, for example: "This game, to 25: Ann 12 after hand 3, Bob 7
// after hand 3. No beer bought yet."
QString TallyPicture::summary() const {
    const QLocale locale = languageLocale();
    QStringList parts;
    if (game_.lines.isEmpty()) {
        parts << tr("No game under way.");
    } else {
        const QString limit = locale.toString(game_.limit);
        // A negative loser means that nobody has lost yet.
        parts << (game_.loser >= 0 ? tr("The last game, to %1:").arg(limit)
                                   : tr("This game, to %1:").arg(limit));
        QStringList totals;
        QString loser;
        for (const GameLines::Line& line : game_.lines) {
            // Before the first hand a line has no totals, and last() may not be called on an empty
            // list; such a line reads as 0 after hand 0.
            const int total = line.totals.isEmpty() ? 0 : line.totals.last();
            totals << tr("%1 %2 after hand %3")
                          .arg(isolated(line.name), locale.toString(total),
                               locale.toString(line.totals.size()));
            if (line.seat == game_.loser) loser = line.name;
        }
        parts << totals.join(QStringLiteral(", ")) + QLatin1Char('.');
        // The name is found only if the loser's seat has a line in this game; without it the
        // sentence is left out.
        if (!loser.isEmpty()) parts << tr("%1 buys the beer.").arg(isolated(loser));
    }
    if (beers_.isEmpty()) {
        parts << tr("No beer bought yet.");
    } else {
        QStringList beers;
        for (const BeerTally::Row& row : beers_) {
            beers << tr("%1 %2", "a name and the beers it bought")
                         .arg(isolated(row.isComputer() ? computerName() : row.name),
                              locale.toString(row.gamesLost));
        }
        parts << tr("Beers bought, every evening: %1.").arg(beers.join(QStringLiteral(", ")));
    }
    return parts.join(QLatin1Char(' '));
}

void TallyPicture::describe() {
    setAccessibleDescription(summary());
}

// Depends on the size, the font, the language and the stored game, and keeps nothing between
// calls, so no change of these can leave a stale layout behind.
TallyPicture::Frame TallyPicture::frame(QSize size) const {
    Frame f;
    const QFontMetricsF metrics(font());
    const double w = size.width();
    const double h = size.height();
    f.gameRoom = QRectF(0, 0, std::round(w * 0.6), h);
    // Takes what the rounded game room leaves, so the two meet without a gap: a width of 800
    // splits into 480 and 320.
    f.beersRoom = QRectF(f.gameRoom.right(), 0, w - f.gameRoom.width(), h);

    // At least 1, so that the scale has a height even without a limit or a game; totals past the
    // limit raise it further.
    int most = std::max(game_.limit, 1);
    for (const GameLines::Line& line : game_.lines) {
        f.hands = std::max(f.hands, static_cast<int>(line.totals.size()));
        for (int total : line.totals) most = std::max(most, total);
    }
    f.step = tickStep(most);
    // The top is the first multiple of the step above the highest value, never that value itself:
    // 25 with a step of 5 gives 30. This leaves space over the limit's line for its label.
    f.top = (most / f.step + 1) * f.step;

    const QLocale locale = languageLocale();
    double labelRoom = 0;
    for (const GameLines::Line& line : game_.lines) {
        // The cap is the one paintGame shortens names to; if the two differed, labels would run
        // out of their room or waste it.
        labelRoom =
            std::max(labelRoom, std::min<double>(kNameRoom, metrics.horizontalAdvance(line.name)));
    }
    // A blank and about four digits for the total that follows the name.
    labelRoom += metrics.horizontalAdvance(QLatin1String(" 0000"));
    // The marker before the name, and the glass after the loser's.
    f.labelRoom = labelRoom + metrics.height() * 2;
    // Measured on the largest number written up the side, so f.top has to be known by now.
    const double axisRoom = metrics.horizontalAdvance(locale.toString(f.top)) + 8;
    const double titleRoom = metrics.height() + 10;
    const double handsRoom = metrics.height() + 8;
    // From left to right the game room holds a margin of 10, the axis numbers, the chart, the
    // labels and another 10. With 480 in all, 24 for the axis and 130 for the labels, the chart
    // gets 306. The lower bound of 20 keeps both sides positive in a tiny window, where paintGame
    // would otherwise divide by zero or less.
    f.chart = QRectF(f.gameRoom.left() + 10 + axisRoom, titleRoom + 6,
                     std::max(20.0, f.gameRoom.width() - 20 - axisRoom - f.labelRoom),
                     std::max(20.0, h - titleRoom - 6 - handsRoom - 6));
    return f;
}

// Repeats the mapping paintGame draws with, so a change to one belongs in the other. Heights are
// subtracted from the bottom because y grows downwards. The multiplication comes first and is done
// in floating point, so hand / f.hands is never cut to a whole number.
QPointF TallyPicture::chartPoint(QSize size, int hand, int total) const {
    const Frame f = frame(size);
    return {f.chart.left() + f.chart.width() * hand / f.hands,
            f.chart.bottom() - f.chart.height() * total / f.top};
}

// Draws for the size it is given, not the widget's own, which lets image() ask for a larger
// picture than the one on screen.
void TallyPicture::paint(QPainter& p, QSize size) const {
    p.setRenderHint(QPainter::Antialiasing, true);
    p.fillRect(QRect(QPoint(0, 0), size), palette().color(QPalette::Base));
    p.setFont(font());
    const Frame f = frame(size);
    paintGame(p, f);
    paintBeers(p, f.beersRoom);
}

void TallyPicture::paintGame(QPainter& p, const Frame& f) const {
    const QPalette& pal = palette();
    const QColor ground = pal.color(QPalette::Base);
    const QColor ink = pal.color(QPalette::Text);
    // The ground's lightness decides which of the two colour sets seatStyle hands out, so the
    // lines follow the palette in use.
    const bool dark = ground.lightness() < 128;
    const QColor faint = mixed(ground, ink, 0.18);
    const QColor soft = mixed(ground, ink, 0.75);
    const QFontMetricsF metrics(font());
    const QLocale locale = languageLocale();

    QString loserName;
    for (const GameLines::Line& line : game_.lines) {
        // Stays empty while nobody has lost, and the title then falls back to the game under way.
        if (line.seat == game_.loser) loserName = line.name;
    }
    QString title;
    if (game_.lines.isEmpty()) {
        title = tr("No game under way");
    } else if (!loserName.isEmpty()) {
        title = tr("Game over: %1 buys the beer").arg(loserName);
    } else {
        title = tr("This game");
    }
    p.setPen(ink);
    QFont bold = font();
    bold.setBold(true);
    p.setFont(bold);
    const QRectF titleBox(f.gameRoom.left() + 10, 4, f.gameRoom.width() - 20, metrics.height() + 4);
    // Shortened by the bold font's own metrics; those of the normal font would usually come out
    // too narrow, and the title would be cut off without an ellipsis.
    p.drawText(titleBox, Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetricsF(bold).elidedText(title, Qt::ElideRight, titleBox.width()));
    // All that follows is placed by the normal font's metrics, so the bold one must not stay set.
    p.setFont(font());

    // The totals up the side, with faint lines across.
    for (int total = 0; total <= f.top; total += f.step) {
        // The top is a multiple of the step, so the last of these lines lies exactly on the
        // chart's upper edge.
        const double y = f.chart.bottom() - f.chart.height() * total / f.top;
        p.setPen(QPen(faint, 1));
        p.drawLine(QPointF(f.chart.left(), y), QPointF(f.chart.right(), y));
        p.setPen(soft);
        p.drawText(QRectF(f.gameRoom.left(), y - metrics.height() / 2,
                          f.chart.left() - f.gameRoom.left() - 6, metrics.height()),
                   Qt::AlignRight | Qt::AlignVCenter, locale.toString(total));
    }
    // The hands along the bottom, a number at every few.
    const int handStep = std::max(
        1, static_cast<int>(std::ceil(f.hands * metrics.horizontalAdvance(QLatin1String("000")) /
                                      f.chart.width())));
    p.setPen(soft);
    // The step is the number of hands that share the width of three digits: 40 hands at 21 pixels
    // each in a chart 300 wide need 2.8, so every third hand is numbered, 0 to 39. The last hand
    // has a number only when the step divides it.
    for (int hand = 0; hand <= f.hands; hand += handStep) {
        const double x = f.chart.left() + f.chart.width() * hand / f.hands;
        p.drawText(QRectF(x - 20, f.chart.bottom() + 3, 40, metrics.height()), Qt::AlignCenter,
                   locale.toString(hand));
    }
    // The box reaches across the label room, so the word stands right of the chart, away from the
    // numbers.
    p.drawText(QRectF(f.chart.left(), f.chart.bottom() + 3, f.chart.width() + f.labelRoom,
                      metrics.height()),
               Qt::AlignRight | Qt::AlignVCenter, tr("hands"));
    p.setPen(QPen(soft, 1));
    p.drawLine(f.chart.bottomLeft(), f.chart.bottomRight());

    // The limit is always within the scale, since frame() starts its highest value from it. Drawn
    // before the players' lines, it lies beneath them.
    if (game_.limit > 0) {
        const double y = f.chart.bottom() - f.chart.height() * game_.limit / f.top;
        p.setPen(QPen(ink, 1.6, Qt::DashLine));
        p.drawLine(QPointF(f.chart.left(), y), QPointF(f.chart.right(), y));
        p.setPen(ink);
        p.drawText(QRectF(f.chart.left() + 4, y - metrics.height() - 1, f.chart.width() - 8,
                          metrics.height()),
                   Qt::AlignLeft | Qt::AlignBottom,
                   tr("Play to %1").arg(locale.toString(game_.limit)));
    }

    // The lines; a marker on each hand while there is room for one.
    const double spacing = f.chart.width() / f.hands;
    const double r = std::max(4.0, metrics.height() * 0.3);
    struct Label {
        double y;
        QString text;
        int seat;
    };
    QList<Label> labels;
    QPointF loserPoint;
    for (const GameLines::Line& line : game_.lines) {
        const SeatStyle style = seatStyle(line.seat, dark);
        QPolygonF points;
        // Every line starts at hand 0 with nothing. That makes the index of a point its hand
        // number, and last() below valid even for a player without totals.
        points << QPointF(f.chart.left(), f.chart.bottom());
        for (int hand = 1; hand <= line.totals.size(); ++hand) {
            points << QPointF(
                f.chart.left() + spacing * hand,
                f.chart.bottom() - f.chart.height() * line.totals.at(hand - 1) / f.top);
        }
        QPen pen(style.colour, 2.4, style.dash, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(points);
        for (int i = 1; i < points.size(); ++i) {
            // Markers need three radii between hands. With r at 5 in a chart 300 wide, 20 hands
            // are 15 apart and each gets one; with 21 only the last hand does. The starting point
            // never has one.
            if (spacing >= 3 * r || i == points.size() - 1)
                drawMarker(p, style.marker, points.at(i), r, style.colour, ground);
        }
        const int total = line.totals.isEmpty() ? 0 : line.totals.last();
        labels.push_back({points.last().y(), QString(), line.seat});
        // The total is added after the name is shortened, so the ellipsis can never swallow it.
        labels.last().text = metrics.elidedText(line.name, Qt::ElideRight, kNameRoom) +
                             QLatin1Char(' ') + locale.toString(total);
        if (line.seat == game_.loser) loserPoint = points.last();
    }
    // A null point has both coordinates at zero. A real one cannot, as the chart's left edge is at
    // least 10 in, so null means that the loser has no line. Ringed after the loop, the point is
    // not painted over by another line.
    if (!loserPoint.isNull()) {
        p.setPen(QPen(ink, 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(loserPoint, r * 2.4, r * 2.4);
    }

    // Each line's name and total at its end, pushed apart where they would
    // overlap, within the chart's height.
    std::sort(labels.begin(), labels.end(),
              [](const Label& a, const Label& b) { return a.y < b.y; });
    const double gap = metrics.height();
    const double lowest = f.chart.bottom();
    // Going down, each label moves to at least one text height below the one above it. With a gap
    // of 16, heights of 180, 190 and 195 become 180, 196 and 212.
    for (int i = 0; i < labels.size(); ++i) {
        if (i > 0) labels[i].y = std::max(labels[i].y, labels[i - 1].y + gap);
    }
    // Going up, the last label is held at the chart's bottom and pushes the others before it: with
    // the bottom at 200, the same three end at 168, 184 and 200. The order and the gaps of the
    // first pass are kept.
    for (int i = static_cast<int>(labels.size()) - 1; i >= 0; --i) {
        const double limit = i + 1 < labels.size() ? labels[i + 1].y - gap : lowest;
        labels[i].y = std::min(labels[i].y, limit);
    }
    const double x = f.chart.right() + 8;
    for (const Label& label : labels) {
        const SeatStyle style = seatStyle(label.seat, dark);
        drawMarker(p, style.marker, QPointF(x + r, label.y), r, style.colour, ground);
        p.setPen(ink);
        const double textLeft = x + 2 * r + 5;
        p.drawText(QRectF(textLeft, label.y - gap / 2, f.labelRoom, gap),
                   Qt::AlignLeft | Qt::AlignVCenter, label.text);
        if (label.seat == game_.loser) {
            // Placed by the text's real width, so the glass follows a short name closely instead
            // of standing at the edge of the label room.
            const double after = textLeft + metrics.horizontalAdvance(label.text) + 4;
            drawBeer(p, QRectF(after, label.y - gap / 2, gap, gap), ink);
        }
    }
}

void TallyPicture::paintBeers(QPainter& p, QRectF room) const {
    const QPalette& pal = palette();
    const QColor ink = pal.color(QPalette::Text);
    const QFontMetricsF metrics(font());
    const QLocale locale = languageLocale();
    QFont bold = font();
    bold.setBold(true);
    p.setFont(bold);
    p.setPen(ink);
    const QRectF titleBox(room.left() + 10, 4, room.width() - 20, metrics.height() + 4);
    p.drawText(titleBox, Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetricsF(bold).elidedText(tr("Beers bought, every evening"), Qt::ElideRight,
                                              titleBox.width()));
    p.setFont(font());
    const double top = titleBox.bottom() + 8;
    if (beers_.isEmpty()) {
        p.drawText(QRectF(room.left() + 10, top, room.width() - 20, room.bottom() - top),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, tr("No beer bought yet."));
        return;
    }
    const double rowHeight = metrics.height() + 8;
    // The rows that fit under the title, and at least one, so that a very low window still shows a
    // name.
    const int fit = std::max(1, static_cast<int>((room.bottom() - top - 4) / rowHeight));
    int shown = std::min({static_cast<int>(beers_.size()), fit, kMostBars});
    const bool cut = shown < beers_.size();
    // When the height is what cuts the list, one row is given up for the count: with 7 names and
    // room for 5, 4 are shown and 3 counted. When kMostBars cuts it and more rows would fit, that
    // line has room already.
    if (cut && shown > 1 && shown == fit) --shown;  // a line for the rest
    // Starts at 1 because the bars are divided by it, and every count may be zero. Only the rows
    // shown set the scale.
    qint64 most = 1;
    QStringList names;
    double nameRoom = 0;
    for (int i = 0; i < shown; ++i) {
        const BeerTally::Row& row = beers_.at(i);
        most = std::max(most, row.gamesLost);
        // In a narrow window a name gets at most two fifths of the room, so that some is left for
        // the bars.
        names << metrics.elidedText(row.isComputer() ? computerName() : row.name, Qt::ElideRight,
                                    std::min<double>(kNameRoom, room.width() * 0.4));
        nameRoom = std::max(nameRoom, metrics.horizontalAdvance(names.last()));
    }
    const double countRoom = metrics.horizontalAdvance(locale.toString(most)) + 8;
    const double barLeft = room.left() + 10 + nameRoom + 8;
    const double barRoom = std::max(10.0, room.right() - 10 - countRoom - barLeft);
    for (int i = 0; i < shown; ++i) {
        const BeerTally::Row& row = beers_.at(i);
        const double y = top + rowHeight * i;
        p.setPen(ink);
        p.drawText(QRectF(room.left() + 10, y, nameRoom, rowHeight),
                   Qt::AlignLeft | Qt::AlignVCenter, names.at(i));
        double width = 0;
        if (row.gamesLost > 0) {
            // At least 4 pixels, so that a single beer beside a large count can still be seen: 1
            // of 50 over 150 pixels would be 3. A count of zero has no bar, and its number moves
            // to where the bar would start.
            width = std::max(
                4.0, barRoom * static_cast<double>(row.gamesLost) / static_cast<double>(most));
            const QRectF bar(barLeft, y + 4, width, rowHeight - 8);
            QLinearGradient glass(bar.topLeft(), bar.bottomLeft());
            glass.setColorAt(0.0, QColor(0xF7, 0xC6, 0x4A));
            glass.setColorAt(1.0, QColor(0xD9, 0x8A, 0x0B));
            QPainterPath path;
            path.addRoundedRect(bar, 3, 3);
            p.fillPath(path, glass);
            p.setPen(QPen(QColor(0x9A, 0x5B, 0x00), 1));
            p.drawPath(path);
        }
        // The bar's outline left its brown pen set.
        p.setPen(ink);
        p.drawText(QRectF(barLeft + width + 5, y, countRoom, rowHeight),
                   Qt::AlignLeft | Qt::AlignVCenter, locale.toString(row.gamesLost));
    }
    if (cut) {
        const int rest = static_cast<int>(beers_.size()) - shown;
        p.setPen(mixed(pal.color(QPalette::Base), ink, 0.75));
        p.drawText(QRectF(room.left() + 10, top + rowHeight * shown, room.width() - 20, rowHeight),
                   Qt::AlignLeft | Qt::AlignVCenter, tr("and %1 more").arg(locale.toString(rest)));
    }
}

void TallyPicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paint(p, size());
    // Drawn here and not in paint(), so that the focus frame does not appear in the picture
    // image() makes.
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = rect().adjusted(1, 1, -1, -1);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &p, this);
    }
}

void TallyPicture::changeEvent(QEvent* event) {
    // What a screen reader hears follows the language; the drawing reads the
    // palette at every paint.
    if (event->type() == QEvent::LanguageChange) describe();
    QWidget::changeEvent(event);
}

QImage TallyPicture::image() const {
    // Width and height are raised separately: a widget of 600 by 500 is painted as 800 by 500 and
    // becomes 1600 by 1000 pixels.
    const QSize size = this->size().expandedTo(QSize(800, 420));
    // The new image's pixels are undefined until paint() fills the whole ground as its first
    // drawing step.
    QImage picture(size * 2, QImage::Format_RGB32);
    // Set before the painter is opened, so that paint() goes on working in the undoubled size
    // while text and lines are drawn at twice the resolution.
    picture.setDevicePixelRatio(2);
    QPainter p(&picture);
    paint(p, size);
    p.end();
    return picture;
}

// Returns true only once the file is in place; why is written on failure alone.
bool TallyPicture::save(const QString& path, QString& why) const {
    // Written beside the file and moved over it once whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        why = file.errorString();
        return false;
    }
    if (!image().save(&file, "PNG")) {
        // Encoding can fail without any fault of the file, and errorString() would then have
        // nothing useful to say.
        why = file.error() != QFileDevice::NoError ? file.errorString()
                                                   : tr("The picture could not be encoded.");
        // Drops what was written so far; a file already at the path stays as it was.
        file.cancelWriting();
        return false;
    }
    // Only here does the new picture take the place of the old file, and a failure to do so is
    // reported like any other.
    if (!file.commit()) {
        why = file.errorString();
        return false;
    }
    return true;
}

}  // namespace tovlets::ui
