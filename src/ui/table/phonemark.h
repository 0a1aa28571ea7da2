// SPDX-License-Identifier: GPL-3.0-or-later
// The small phone drawn beside a seat's column while a phone at the table
// holds that seat. Drawn as vectors, like the table's other widgets; a
// screen reader hears whose seat it marks.
#pragma once

#include <QRect>
#include <QWidget>

#include "table/layout.h"

namespace tovlets::ui {

class PhoneMark : public QWidget {
    Q_OBJECT
public:
    explicit PhoneMark(QWidget* parent);

    // Where the mark of seat lies: in the gap right of its score list.
    static QRect place(int seat);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace tovlets::ui
