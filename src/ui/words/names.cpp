// SPDX-License-Identifier: GPL-3.0-or-later
#include "words/names.h"

#include <QCoreApplication>

namespace tovlets::ui {

namespace {

// The translators find these names among the table's texts.
class TableTexts {
    Q_DECLARE_TR_FUNCTIONS(tovlets::ui::TableTexts)
};

constexpr char16_t kFirstStrongIsolate = 0x2068;
constexpr char16_t kPopDirectionalIsolate = 0x2069;

}  // namespace

QString isolated(const QString& name) {
    // An isolate opened in the name and left open would take the closing
    // mark as its own; one closed in the name without being opened would
    // close this one early. Each is matched by a mark of its own.
    int opened = 0;
    int closedEarly = 0;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        if (u >= 0x2066 && u <= 0x2068) {
            ++opened;
        } else if (u == kPopDirectionalIsolate) {
            if (opened > 0) {
                --opened;
            } else {
                ++closedEarly;
            }
        }
    }
    return QString(closedEarly + 1, QChar(kFirstStrongIsolate)) + name +
           QString(opened + 1, QChar(kPopDirectionalIsolate));
}

QString seatName(const Table& table, int seat) {
    const Seat& s = table.seat(seat);
    if (s.named) return QString::fromStdString(s.name);
    return defaultSeatName(seat);
}

QString toldSeatName(const Table& table, int seat) {
    const HandSeat told = table.toldName(seat);
    return told.named ? QString::fromStdString(told.name) : defaultSeatName(seat);
}

QString defaultSeatName(int seat) {
    return seat == 0 ? computerName() : TableTexts::tr("Player %1").arg(seat);
}

QString computerName() {
    return TableTexts::tr("Computer");
}

}  // namespace tovlets::ui
