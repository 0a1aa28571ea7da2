// SPDX-License-Identifier: GPL-3.0-or-later
#include "stdfds.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace tovlets::app {

void openClosedStandardDescriptors() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // open() takes the lowest free number, which is fd: the ones below
        // it are open by now.
        const int opened = open("/dev/null", O_RDWR);
        if (opened != -1 && opened != fd) close(opened);
    }
}

}  // namespace tovlets::app
