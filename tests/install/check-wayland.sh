#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the program under a headless Wayland compositor (weston's headless
# backend, drawn by its pixman renderer; no X server), takes a screenshot
# with weston-screenshooter and checks that the table is drawn in its
# colours: the light window and the olive disks. The window must name the
# program's desktop id, and the program ends on SIGTERM; nothing of the
# session is left running (tests/lib/session.sh).
# Usage: check-wayland.sh PROGRAM
set -uo pipefail
program=$1
for tool in weston weston-screenshooter convert; do
  command -v $tool >/dev/null 2>&1 ||
    { echo "SKIPPED: $tool is not installed (packages weston imagemagick; scripts/install-deps.sh check)"; exit 77; }
done
[[ -d /usr/lib/$(gcc -dumpmachine 2>/dev/null)/qt6/plugins/platforms ]] &&
  ! ls /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so >/dev/null 2>&1 &&
  { echo "SKIPPED: Qt's Wayland plugin is not installed (package qt6-wayland)"; exit 77; }

. "$(dirname "$0")/../lib/session.sh"
session_begin
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

session_weston 1024x768
QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client "$program" >"$tmp/program.out" 2>"$tmp/program.err" &
pid=$!
session_track "$pid"

# The screenshooter writes wayland-screenshot-<time>.png into its folder.
mkdir "$tmp/shots"
histogram=$tmp/histogram
drawn() {
  local shot
  rm -f "$tmp"/shots/*.png
  (cd "$tmp/shots" && weston-screenshooter >"$tmp/shooter.log" 2>&1) || return 1
  shot=$(ls "$tmp"/shots/*.png 2>/dev/null | head -n1)
  [[ -n $shot ]] || return 1
  convert "$shot" -format %c histogram:info:- >"$histogram" 2>/dev/null || return 1
  cp "$shot" "$tmp/table.png"
  # Olive disks: five of about 100 pixels across at scale 1.
  [[ $(count 808000) -ge 5000 ]]
}
# Pixels of one colour (RRGGBB) in the last screenshot.
count() { awk -v c="#$1" '$3 == c { sub(":", "", $1); n += $1 } END { print n + 0 }' "$histogram"; }

if wait_for drawn; then
  # The most frequent colour is the window's own, and light.
  read -r most colour < <(sort -rn "$histogram" | awk '{ sub(":", "", $1); print $1, $3; exit }')
  r=$((16#${colour:1:2})) g=$((16#${colour:3:2})) b=$((16#${colour:5:2}))
  total=$(awk '{ sub(":", "", $1); n += $1 } END { print n }' "$histogram")
  echo "screenshot: $total pixels, olive $(count 808000), most frequent $colour ($most)"
  ((r >= 192 && g >= 192 && b >= 192)) || fail "the window is not light: its colour is $colour"
  ((most * 2 >= total)) || fail "the window covers less than half the screen ($most of $total pixels)"
else
  fail "no screenshot showed the table's olive disks"
  [[ -f $histogram ]] && sort -rn "$histogram" | head -n5
  cat "$tmp/shooter.log" "$tmp/weston.log" 2>/dev/null | tail -n 20
fi
if ! grep -q 'set_app_id("io.github.tovlets.Tovlets")' "$tmp/program.err"; then
  fail "the window does not name the desktop id io.github.tovlets.Tovlets"
fi
grep -v '^\[' "$tmp/program.err" | head -n 20

# The program ends when asked to, and on its own.
ended() { [[ ! -e /proc/$pid ]] || grep -q '^State:[[:space:]]*Z' "/proc/$pid/status" 2>/dev/null; }
if ended; then
  wait "$pid"; fail "the program ended by itself with status $?"
else
  kill -TERM "$pid"
  if wait_for ended; then
    wait "$pid"; status=$?
    [[ $status -eq 0 || $status -eq 143 ]] || fail "the program ended with status $status on SIGTERM"
  else
    fail "the program did not end on SIGTERM"
  fi
fi

[[ $failures -eq 0 ]] && echo "the table is drawn under Wayland"
exit $((failures > 0))
