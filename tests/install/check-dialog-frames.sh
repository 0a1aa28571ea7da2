#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the frames test (tests/ui/frames_test.cpp) on a virtual X display
# under openbox: each box opens on the display, and the test reads from the
# X server what frame the box asks for and what openbox allows it. It runs
# in a session of its own (session.sh): its own bus, display and window
# manager, all ended when it ends.
# Usage: check-dialog-frames.sh FRAMES_TEST
set -uo pipefail
test_program=$1
command -v openbox >/dev/null 2>&1 ||
  { echo "SKIPPED: openbox is not installed (package openbox; scripts/install-deps.sh check)"; exit 77; }
command -v xprop >/dev/null 2>&1 ||
  { echo "SKIPPED: xprop is not installed (package x11-utils; scripts/install-deps.sh check)"; exit 77; }

. "$(dirname "$0")/session.sh"
session_begin
session_xvfb
# openbox keeps its cache in the session too; no session manager.
export XDG_CACHE_HOME=$tmp/cache
openbox --sm-disable >"$tmp/openbox.log" 2>&1 &
session_track $!
# openbox names its check window on the root window once it manages the screen.
managing() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
if ! wait_for managing; then
  cat "$tmp/openbox.log"; echo "FAIL: openbox did not start"; exit 1
fi

QT_QPA_PLATFORM=xcb "$test_program" &
pid=$!
session_track "$pid"
wait "$pid"
