// SPDX-License-Identifier: GPL-3.0-or-later
// The command line, read before any window is made: --help and --version
// answer without a display, and a mistyped option is refused.
#pragma once

#include <optional>

namespace tovlets::app {

// The texts the program prints; the manual page says the same.
extern const char* const helpText;
extern const char* const usageLine;

// Reads the options. Returns the exit status when the program is done with
// the command line alone (help, version or a usage error, each printed),
// nothing when the game is to start. The toolkit's own options are passed
// over here; QApplication takes them from argv as usual.
std::optional<int> answerCommandLine(int argc, char* argv[]);

}  // namespace tovlets::app
