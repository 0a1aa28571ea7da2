#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the frames test (tests/ui/windows/frames_test.cpp) on a virtual X display
# under openbox: each box opens on the display, and the test reads from the
# X server what frame the box asks for and what openbox allows it. It runs
# in a session of its own (tests/lib/session.sh): its own bus, display and window
# manager, all ended when it ends.
# Usage: check-dialog-frames.sh FRAMES_TEST [SCREEN [TEST FUNCTIONS...]]
# SCREEN is the display's WIDTHxHEIGHTxDEPTH (1024x768x24 unless given).
set -uo pipefail
test_program=$1
screen=${2:-1024x768x24}
shift $(($# < 2 ? $# : 2))
. "$(dirname "$0")/../lib/session.sh"
session_begin
session_xvfb "$screen"
session_openbox

QT_QPA_PLATFORM=xcb "$test_program" "$@" &
pid=$!
session_track "$pid"
wait "$pid"
