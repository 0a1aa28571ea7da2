// SPDX-License-Identifier: GPL-3.0-or-later
// Where everything lies on the table, in pixels of the window's client area
// at 96 dots per inch. The widgets are placed from these tables and nowhere
// else.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <algorithm>
#include <array>
#include <cmath>

namespace tovlets::ui::layout {

// What lies over each position, from the bottom up: the disk, its number
// and its face.
struct PositionPlaces {
    QRect disk;
    QRect number;
    QRect face;
};
inline constexpr std::array<PositionPlaces, 5> kPositionPlaces{{
    {{50, 254, 129, 114}, {57, 252, 112, 111}, {77, 260, 81, 106}},
    {{155, 254, 129, 114}, {163, 252, 112, 115}, {179, 262, 81, 106}},
    {{260, 254, 129, 114}, {267, 252, 113, 117}, {284, 262, 81, 106}},
    {{364, 254, 129, 114}, {373, 253, 114, 115}, {388, 259, 81, 106}},
    {{469, 254, 129, 114}, {477, 252, 115, 119}, {493, 260, 81, 106}},
}};

// Each seat's column: its name, its score list and where its total starts
// (the total takes the size of its text). The six columns line up: each
// name is centred over its list, as wide as it, and each total starts at
// its list's left edge, all at one height.
struct SeatPlaces {
    QRect name;
    QRect scores;
    QPoint total;
};
inline constexpr std::array<SeatPlaces, 6> kSeatPlaces{{
    {{115, 82, 60, 13}, {115, 99, 60, 97}, {115, 201}},
    {{185, 82, 60, 13}, {185, 99, 60, 97}, {185, 201}},
    {{255, 82, 60, 13}, {255, 99, 60, 97}, {255, 201}},
    {{326, 82, 60, 13}, {326, 99, 60, 97}, {326, 201}},
    {{396, 82, 60, 13}, {396, 99, 60, 97}, {396, 201}},
    {{466, 82, 60, 13}, {466, 99, 60, 97}, {466, 201}},
}};
inline constexpr QSize kTotalSize(42, 13);  // before it is sized to its text

// The widest a seat's total may grow: up to 2 pixels before the next seat's,
// the last up to 2 pixels before the table's frame (defined below).
constexpr int totalRoom(int seat);

// The strip under the toolbar buttons (it follows the window's width) and
// the frame around the table.
inline constexpr QRect kToolbarFrame(0, 0, 624, 50);
inline constexpr QRect kTableFrame(26, 78, 595, 309);
// The line under the disks that says what their odds are, centred in it:
// between the disks' lower edge and the table's frame.
inline constexpr QRect kOddsLegend(50, 369, 548, 15);
// The status line and the play-to caption grow to the right with their text.
inline constexpr QRect kStatus(68, 221, 107, 24);
inline constexpr QRect kPlayToCaption(524, 59, 44, 13);
inline constexpr QRect kPlayToBox(577, 53, 43, 22);
// The widest the play-to caption may grow: up to 4 pixels before the box.
inline constexpr int kPlayToCaptionRoom = kPlayToBox.left() - 4 - kPlayToCaption.left();
// The toolbar buttons, in screen order Quit, Play, Humans, each overlapping
// the next by a pixel.
inline constexpr QRect kQuitButton(2, 2, 48, 45);
inline constexpr QRect kPlayButton(49, 2, 48, 45);
inline constexpr QRect kHumansButton(96, 2, 48, 45);

constexpr int totalRoom(int seat) {
    const int end = seat + 1 < static_cast<int>(kSeatPlaces.size())
                        ? kSeatPlaces.at(static_cast<std::size_t>(seat + 1)).total.x()
                        : kTableFrame.right();
    return end - 2 - kSeatPlaces.at(static_cast<std::size_t>(seat)).total.x();
}

// The client area of the restored window: 648 x 425 outside, less a 4-pixel
// frame and a 19-pixel caption bar; the menu bar lies inside it.
inline constexpr QSize kRestoredSize(640, 398);

// The places above at one factor, from an origin: the design itself at 1
// from the corner, or the whole design area grown to fill the room below
// the menu bar, centred across it and at its top, so that the toolbar stays
// under the menu bar and any spare height lies below the table. Edges are scaled rather than sizes,
// so that places which meet or overlap by a pixel in the design meet or overlap by the same scaled
// amount.
struct Scaling {
    qreal factor = 1.0;
    QPoint origin;

    // The largest factor at which the design area fits into room, centred
    // across it, at its top.
    static Scaling fitting(const QSize& room) {
        Scaling s;
        s.factor = std::max(0.1, std::min(room.width() / qreal(kRestoredSize.width()),
                                          room.height() / qreal(kRestoredSize.height())));
        s.origin = QPoint((room.width() - s.length(kRestoredSize.width())) / 2, 0);
        return s;
    }

    bool isDesign() const { return factor == 1.0 && origin.isNull(); }
    int length(int units) const { return static_cast<int>(std::lround(units * factor)); }
    QPoint point(const QPoint& p) const { return origin + QPoint(length(p.x()), length(p.y())); }
    QRect rect(const QRect& r) const {
        const QPoint topLeft = point(r.topLeft());
        const QPoint end = point(r.topLeft() + QPoint(r.width(), r.height()));
        return {topLeft, QSize(end.x() - topLeft.x(), end.y() - topLeft.y())};
    }
};

}  // namespace tovlets::ui::layout
