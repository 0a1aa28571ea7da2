// SPDX-License-Identifier: GPL-3.0-or-later
// SIGTERM and SIGHUP (a logout, a shutdown, kill) end the program as Quit
// does, so that the game under way is kept first. The signal handler only
// writes a byte to a socket pair; the main loop reads it and runs the end.
#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

namespace tovlets::app {

class EndSignals : public QObject {
public:
    // One at a time: while it lives, the signals run end from the main loop.
    explicit EndSignals(std::function<void()> end, QObject* parent = nullptr);
    ~EndSignals() override;
    EndSignals(const EndSignals&) = delete;
    EndSignals& operator=(const EndSignals&) = delete;

    bool watching() const { return notifier_ != nullptr; }

private:
    std::function<void()> end_;
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace tovlets::app
