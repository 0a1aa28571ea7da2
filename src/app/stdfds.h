// SPDX-License-Identifier: GPL-3.0-or-later
// The standard descriptors, made safe to use before anything else opens a
// file.
#pragma once

namespace tovlets::app {

// Opens /dev/null on each of standard input, output and error that is
// closed. A launcher may start the program with them closed; the first
// sockets and event descriptors the toolkit opens would then take numbers
// 0 to 2, and its warnings would be written into them.
void openClosedStandardDescriptors();

}  // namespace tovlets::app
