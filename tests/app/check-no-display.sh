#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Started where no display can be opened, the program says so in one line
# that names the display and exits with status 1: no abort, no core file,
# no page of the toolkit's advice.
# Usage: check-no-display.sh PROGRAM
set -uo pipefail
program=$(realpath "$1")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
mkdir -m 700 "$tmp/runtime"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
export XDG_RUNTIME_DIR=$tmp/runtime DBUS_SESSION_BUS_ADDRESS=disabled:

# An X display number nobody serves.
for ((n = 4711; n < 4800; n++)); do
  [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]] && continue
  grep -q "@/tmp/.X11-unix/X$n\$" /proc/net/unix 2>/dev/null && continue
  break
done

# environment (space-separated) | arguments | the line expected
cases=(
  "|-|no X display is set (DISPLAY is empty)"
  "DISPLAY=:$n|-|X display \":$n\""
  "DISPLAY=|-display :$n|X display \":$n\""
  "DISPLAY=:$n|-platform nosuch|Qt has no platform \"nosuch\""
  "QT_QPA_PLATFORM=nosuch|-|Qt has no platform \"nosuch\""
  "QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=nosuch|-|Wayland display \"nosuch\""
)
# A core file, were one written, would land in the working folder.
mkdir "$tmp/cwd"
ulimit -c unlimited 2>/dev/null
for case in "${cases[@]}"; do
  IFS='|' read -r environment args want <<<"$case"
  [[ $args == - ]] && args=
  # shellcheck disable=SC2086 # split on purpose
  (cd "$tmp/cwd" && exec env $environment "$program" $args) >"$tmp/out" 2>"$tmp/err"
  status=$?
  what="${environment:-no DISPLAY} tovlets $args"
  [[ $status -eq 1 ]] || fail "$what: exit code $status, not 1"
  [[ $(<"$tmp/err") == "tovlets: no display could be opened: $want" ]] ||
    { fail "$what: said, instead of one line on $want:"; sed 's/^/    /' "$tmp/err"; }
  [[ -s $tmp/out ]] && fail "$what: printed on standard output: $(<"$tmp/out")"
  [[ -n $(ls -A "$tmp/cwd") ]] && { fail "$what: left $(ls -A "$tmp/cwd")"; rm -rf "${tmp:?}"/cwd/*; }
done

[[ $failures -eq 0 ]] && echo "without a display: one line and exit code 1"
exit $((failures > 0))
