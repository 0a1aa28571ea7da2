// SPDX-License-Identifier: GPL-3.0-or-later
#include "endsignals.h"

#include <sys/socket.h>
#include <unistd.h>
#include <QSocketNotifier>
#include <array>
#include <csignal>

namespace tovlets::app {

namespace {

constexpr std::array<int, 2> kSignals{SIGTERM, SIGHUP};
// [0] is read by the main loop, [1] written by the handler.
int endFds[2] = {-1, -1};

void onEndSignal(int) {
    const char byte = 1;
    // Nothing else is safe in a handler; a full pipe already holds an end.
    [[maybe_unused]] const ssize_t n = ::write(endFds[1], &byte, 1);
}

}  // namespace

EndSignals::EndSignals(std::function<void()> end, QObject* parent)
    : QObject(parent), end_(std::move(end)) {
    // A second instance made while the first lives stops here: its watching() stays false, its end
    // never runs, and the first keeps the descriptors.
    if (endFds[0] != -1) return;
    // Non-blocking matters at both ends: the handler can't hang on a full buffer, and the draining
    // read returns once empty.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, endFds) != 0) {
        endFds[0] = endFds[1] = -1;
        return;
    }
    notifier_ = new QSocketNotifier(endFds[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        char bytes[16];
        // Signals that pile up before the loop turns are merged: three waiting bytes are drained
        // together and end_ runs once.
        while (::read(endFds[0], bytes, sizeof bytes) > 0) {
        }
        if (end_) end_();
    });
    // Handlers go in last, when endFds is already valid for their write.
    struct sigaction action = {};
    action.sa_handler = onEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : kSignals) ::sigaction(signal, &action, nullptr);
}

EndSignals::~EndSignals() {
    if (notifier_ == nullptr) return;
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    // Default actions return before the descriptors close, so no later signal writes to a closed
    // or reused number.
    for (const int signal : kSignals) ::sigaction(signal, &action, nullptr);
    delete notifier_;
    notifier_ = nullptr;
    ::close(endFds[0]);
    ::close(endFds[1]);
    endFds[0] = endFds[1] = -1;
}

}  // namespace tovlets::app
