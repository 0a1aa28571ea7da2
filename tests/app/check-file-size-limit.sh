#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Under a file-size limit (ulimit -f) a write past it must fail with an error,
# not end the program: started under a limit of nothing at all, the program
# ignores SIGXFSZ and keeps running.
# Usage: check-file-size-limit.sh PROGRAM
set -uo pipefail
program=$1
. "$(dirname "$0")/../lib/session.sh"
session_begin
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

home=$tmp/home
(ulimit -f 0 && exec env HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" \
  XDG_CACHE_HOME="$home/cache" "$program" -platform offscreen) &
pid=$!
session_track "$pid"
event_loop() { ls -l "/proc/$pid/fd" 2>/dev/null | grep -q 'anon_inode:\[eventfd\]'; }
if wait_for event_loop; then
  ignored=$(awk '/^SigIgn:/ {print $2}' "/proc/$pid/status")
  xfsz=$(kill -l XFSZ 2>/dev/null || echo 25)
  (((0x$ignored >> (xfsz - 1)) & 1)) || fail "SIGXFSZ is not ignored (SigIgn $ignored)"
  sleep 1
  kill -0 "$pid" 2>/dev/null || fail "the program ended under the file-size limit"
else
  fail "the program did not start its event loop"
fi
kill -TERM "$pid" 2>/dev/null

[[ $failures -eq 0 ]] && echo "a file-size limit ends nothing"
exit $((failures > 0))
