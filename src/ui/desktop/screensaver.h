// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's screen saver, held off while phones play at the table: for a
// whole evening the desktop's own keyboard and mouse may go untouched while
// everybody watches the table. Asked through org.freedesktop.ScreenSaver on
// the session bus, which the desktop's screen saver or power manager serves;
// where nothing serves it, nothing happens. Nothing reaches the bus before
// the first hold.
#pragma once

#include <QObject>
#include <QPointer>
#include <optional>

class QDBusPendingCallWatcher;

namespace tovlets::ui {

class ScreenSaver : public QObject {
    Q_OBJECT
public:
    explicit ScreenSaver(QObject* parent = nullptr);
    // Lets the screen saver go again.
    ~ScreenSaver() override;

    // Held off while on, from the moment the desktop answers; a hold asked
    // for and no longer wanted is let go as soon as it is granted.
    void setInhibited(bool on);
    bool inhibited() const { return wanted_; }

private:
    void ask();
    void release();

    bool wanted_ = false;
    QPointer<QDBusPendingCallWatcher> asking_;  // an Inhibit waiting for its answer
    std::optional<uint> cookie_;                // the hold granted
};

}  // namespace tovlets::ui
