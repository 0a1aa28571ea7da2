#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The command line, answered before any window is made: --help and
# --version print their text and exit 0 with no display at all, a wrong
# option or argument gives a short usage line on standard error and exit
# code 2, the toolkit's own options are let through, and the help says what
# the manual page says.
# Usage: check-command-line.sh PROGRAM VERSION MANPAGE
set -uo pipefail
program=$1 version=$2 manpage=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# No display of any kind: a program that went on to make a window would end
# with "no display could be opened" and status 1.
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
export DBUS_SESSION_BUS_ADDRESS=disabled:

# arguments | exit code | standard output | standard error, its lines joined
# by spaces (both patterns)
cases=(
  "--help|0|Usage: tovlets [[]OPTION[]]...*|"
  "-h|0|Usage: tovlets [[]OPTION[]]...*|"
  "--version|0|tovlets $version|"
  "-platform offscreen --version|0|tovlets $version|"
  "--platform=offscreen -style fusion -reverse --help|0|Usage: tovlets*|"
  "-style=fusion -geometry 640x480+0+0 -display :0 -name x --version|0|tovlets $version|"
  "--frob|2||tovlets: Unknown option 'frob'. Usage: tovlets *"
  "-x --help|2||tovlets: Unknown option 'x'. Usage: tovlets *"
  "extra|2||tovlets: unexpected argument 'extra' Usage: tovlets *"
  "-platform|2||tovlets: Missing value after '-platform'. Usage: tovlets *"
)
for case in "${cases[@]}"; do
  IFS='|' read -r args want_status want_out want_err <<<"$case"
  # shellcheck disable=SC2086 # the arguments are split on purpose
  "$program" $args >"$tmp/out" 2>"$tmp/err"
  status=$?
  out=$(<"$tmp/out") err=$(<"$tmp/err")
  [[ $status -eq $want_status ]] || fail "tovlets $args: exit code $status, not $want_status; $err"
  # shellcheck disable=SC2053 # patterns on purpose
  [[ $out == $want_out ]] || fail "tovlets $args printed: $out"
  # shellcheck disable=SC2053
  [[ ${err//$'\n'/ } == $want_err ]] || fail "tovlets $args said on standard error: $err"
  if [[ $want_status -eq 2 && $(wc -l <"$tmp/err") -ne 2 ]]; then
    fail "tovlets $args: a usage error takes two lines, not $(wc -l <"$tmp/err")"
  fi
done
"$program" --help >"$tmp/help"
"$program" -h | cmp -s - "$tmp/help" || fail "-h and --help differ"

# The manual page says what the help says: every option with its words, the
# toolkit's options, and the version.
if command -v man >/dev/null 2>&1; then
  LC_ALL=C MANWIDTH=1000 man -l "$manpage" 2>"$tmp/man.err" | tr -s ' \n' '  ' >"$tmp/man"
  [[ -s $tmp/man ]] || { cat "$tmp/man.err"; fail "the manual page $manpage does not render"; }
  while IFS= read -r line; do
    if [[ $line =~ ^\ +(-[^ ].*[^ ])\ {2,}([^ ].*)$ ]]; then
      grep -qF -- "${BASH_REMATCH[1]} ${BASH_REMATCH[2]}" "$tmp/man" ||
        fail "the manual page lacks \"${BASH_REMATCH[1]}\" with \"${BASH_REMATCH[2]}\""
    fi
  done <"$tmp/help"
  toolkit=$(sed -n '/^The options of the Qt toolkit/,/^$/p' "$tmp/help" | tr -s ' \n' '  ')
  [[ -n $toolkit ]] || fail "the help does not mention the toolkit's options"
  grep -qF -- "${toolkit% }" "$tmp/man" || fail "the manual page does not say: $toolkit"
  grep -qF "tovlets $version" "$tmp/man" || fail "the manual page is not of version $version"
else
  fail "man is not installed (package man-db; scripts/install-deps.sh check)"
fi

[[ $failures -eq 0 ]] && echo "the command line as expected"
exit $((failures > 0))
