#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Started with standard input, output and error closed, as some launchers
# start programs, the program must hold /dev/null on descriptors 0 to 2:
# otherwise the toolkit's own event descriptors and sockets take those
# numbers and its warnings are written into them.
# Usage: check-closed-descriptors.sh PROGRAM
set -uo pipefail
program=$1
. "$(dirname "$0")/../lib/session.sh"
session_begin
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

"$program" -platform offscreen <&- >&- 2>&- &
pid=$!
session_track "$pid"
# The toolkit is up once its event loop has its wake-up descriptor.
event_loop() { ls -l "/proc/$pid/fd" 2>/dev/null | grep -q 'anon_inode:\[eventfd\]'; }
if wait_for event_loop; then
  for fd in 0 1 2; do
    target=$(readlink "/proc/$pid/fd/$fd")
    [[ $target == /dev/null ]] || fail "descriptor $fd is ${target:-closed}, not /dev/null"
  done
else
  fail "the program did not start its event loop"
fi
kill -TERM "$pid" 2>/dev/null

[[ $failures -eq 0 ]] && echo "descriptors 0 to 2 on /dev/null"
exit $((failures > 0))
