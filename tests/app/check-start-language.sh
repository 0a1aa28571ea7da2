#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program takes the first of the desktop's languages it has a
# translation for, found in share/tovlets/translations beside it, with Qt's
# own for the same language; a desktop in English or C costs no look at any
# translation at all. Each start is traced (strace) up to its first window.
# Usage: check-start-language.sh PROGRAM
set -uo pipefail
program=$1
command -v strace >/dev/null 2>&1 || { echo "SKIPPED: strace is not installed (scripts/install-deps.sh check)"; exit 77; }
. "$(dirname "$0")/../lib/session.sh"
session_begin
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# As the program names it: its own folder, then ../share/tovlets/translations.
folder=$(cd "$(dirname "$program")" && pwd)/../share/tovlets/translations

# Starts the program under LANGUAGE=$1 and LANG=$2 and traces what it looks
# at until its window is drawn (its fonts are mapped), then ends it.
trace_start() {
  trace=$tmp/trace.$1
  rm -f "$trace"
  LANGUAGE=$1 LANG=$2 LC_ALL= LC_MESSAGES= strace -f -qq -e trace=%file -o "$trace" \
    "$program" -platform offscreen >"$tmp/out" 2>&1 &
  local tracer=$! pid=
  session_track "$tracer"
  started() { pid=$(pgrep -P "$tracer" | head -n1); [[ -n $pid ]]; }
  drawn() { grep -q '\.ttf' "/proc/$pid/maps" 2>/dev/null; }
  if wait_for started && wait_for drawn; then
    sleep 0.3
  else
    fail "LANGUAGE=$1: the program made no window"
  fi
  [[ -n $pid ]] && kill -TERM "$pid" 2>/dev/null
  wait "$tracer" 2>/dev/null
}
opened() { grep -qE "open[a-z]*\(.*\"$1\".*= [0-9]+$" "$trace"; }
looked_at() { grep -Eq "$1" "$trace"; }

for desktop in "C:C.UTF-8" "en_US:C.UTF-8" ":en_US.UTF-8" ":C.UTF-8"; do
  trace_start "${desktop%%:*}" "${desktop#*:}"
  looked_at 'tovlets_[A-Za-z_]*\.qm|qtbase_|/translations' &&
    { fail "LANGUAGE=${desktop%%:*} LANG=${desktop#*:}: the program looked for translations:"; grep -E 'qm|translations' "$trace" | sed 's/^/  /'; }
done

trace_start de C.UTF-8
opened "$folder/tovlets_de.qm" || fail "LANGUAGE=de: $folder/tovlets_de.qm was not read"
opened ".*/qtbase_de.qm" || fail "LANGUAGE=de: Qt's qtbase_de.qm was not read"
looked_at 'tovlets_(fr|es)\.qm' && fail "LANGUAGE=de: the program looked at other languages"

# LANGUAGE's list in order: none for Italian, so French.
trace_start it:fr:de C.UTF-8
opened "$folder/tovlets_fr.qm" || fail "LANGUAGE=it:fr:de: $folder/tovlets_fr.qm was not read"
looked_at 'tovlets_de\.qm' && fail "LANGUAGE=it:fr:de: German was looked at after French was found"

[[ $failures -eq 0 ]] && echo "English loads nothing; German and LANGUAGE=it:fr:de load their translations from $folder"
exit $((failures > 0))
