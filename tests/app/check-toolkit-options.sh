#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The toolkit's own options still reach it: on a virtual X display,
# -platform xcb -style fusion -reverse -geometry 640x480+10+20 -name NAME
# start the game in a window of that size and place, of that instance name.
# Usage: check-toolkit-options.sh PROGRAM
set -uo pipefail
program=$1
command -v xdotool >/dev/null 2>&1 && command -v xprop >/dev/null 2>&1 ||
  { echo "SKIPPED: xdotool or xprop is not installed (scripts/install-deps.sh check)"; exit 77; }
. "$(dirname "$0")/../lib/session.sh"
session_begin
session_xvfb
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

"$program" -platform xcb -style fusion -reverse -geometry 640x480+10+20 -name tovlets-check &
pid=$!
session_track "$pid"
find_main() { main=$(xdotool search --onlyvisible --name '^Tovlets for Windows$' 2>/dev/null | head -n1); [[ -n $main ]]; }
if wait_for find_main; then
  geometry=$(xdotool getwindowgeometry "$main" | tr -s ' \n' '  ')
  [[ $geometry == *"Position: 10,20 "*"Geometry: 640x480"* ]] || fail "-geometry 640x480+10+20 gave: $geometry"
  class=$(xprop -id "$main" WM_CLASS)
  [[ $class == *'"tovlets-check", '* ]] || fail "-name tovlets-check gave: $class"
else
  fail "no game window appeared with the toolkit's options"
fi
kill -TERM "$pid" 2>/dev/null

[[ $failures -eq 0 ]] && echo "the toolkit's options reach it"
exit $((failures > 0))
