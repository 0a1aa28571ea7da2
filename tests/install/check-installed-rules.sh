#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a temporary folder, starts the installed program on
# a virtual X display, opens Help, Rules of the Game with the keys a player
# would use, and checks that a rules window opens and that the text was read
# from the installed share/tovlets/rules.txt, not from the build or source
# tree. Quit then ends the program, which must exit with code 0.
# With TOVLETS_CHECK_LANGUAGE=de (or fr, es) the program runs under that
# desktop language: its window is titled in it, its menus are reached by its
# letters and it must read rules.de.txt, all from where it is installed.
# Given a ROOT (such as /usr after installing the package) it checks the
# program installed there instead of installing the build.
# It runs in a session of its own (tests/lib/session.sh): its own bus and display,
# all ended when it ends.
# Usage: check-installed-rules.sh BUILD_DIR SOURCE_DIR [ROOT]
set -uo pipefail
build=$(cd "$1" && pwd) source=$(cd "$2" && pwd) given_root=${3:-}
for tool in xdotool strace; do
  command -v $tool >/dev/null 2>&1 || {
    echo "SKIPPED: $tool is not installed (packages xvfb xdotool strace; scripts/install-deps.sh check)"
    exit 77
  }
done

. "$(dirname "$0")/../lib/session.sh"
session_begin
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

if [[ -n $given_root ]]; then
  root=$given_root
elif DESTDIR=$tmp/stage cmake --install "$build" --prefix /usr >"$tmp/log" 2>&1; then
  root=$tmp/stage/usr
else
  cat "$tmp/log"; echo "FAIL: cmake --install failed"; exit 1
fi
# The package puts the program in games/, an install into a prefix in bin/.
for bin in "$root/games/tovlets" "$root/bin/tovlets"; do [[ -x $bin ]] && break; done
[[ -x $bin ]] || { echo "FAIL: $root/bin/tovlets was not installed"; exit 1; }

# The language's window title, the keys to Help, Rules of the Game and to
# Quit, and the rules file it must read.
language=${TOVLETS_CHECK_LANGUAGE:-C}
case $language in
  C) title='Tovlets for Windows' rules=rules.txt quit_key=alt+q
     # Alt+H belongs to the Humans button; the Help menu is reached from File.
     keys=(alt+f Right Right r) ;;
  de) title='Tovlets f.*r Windows' rules=rules.de.txt keys=(alt+d Right Right s) quit_key=alt+e ;;
  fr) title='Tovlets pour Windows' rules=rules.fr.txt keys=(alt+f Right Right r) quit_key=alt+q ;;
  es) title='Tovlets para Windows' rules=rules.es.txt keys=(alt+a Right Right r) quit_key=alt+s ;;
  *) echo "FAIL: no check for the language $language"; exit 1 ;;
esac
rules_re=${rules//./\\.}

traced() { awk '/^TracerPid:/ { exit $2 == 0 }' "/proc/$pid/status" 2>/dev/null; }
rules_read() { grep -q "$rules_re.*= [0-9]" "$tmp/trace"; }
other_window() {
  local id
  for id in $(xdotool search --onlyvisible --name . 2>/dev/null); do
    [[ $id != "$main" ]] && [[ -n $(xdotool getwindowname "$id") ]] && { rules_window=$id; return 0; }
  done
  return 1
}

session_xvfb

# Started from a folder of its own: a program that looked for its rules in
# the working folder would not find them here either.
mkdir "$tmp/elsewhere"
(cd "$tmp/elsewhere" && LANGUAGE=$language exec "$bin") &
pid=$!
session_track "$pid"

main=
find_main() { main=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n1); [[ -n $main ]]; }
if ! wait_for find_main; then
  fail "the main window \"$title\" did not appear"
else
  # The trace follows the program alone (no -f), so whatever it starts, such
  # as a bus's services, is not traced, and the check waits on the program.
  strace -qq -p "$pid" -e trace=open,openat -o "$tmp/trace" 2>"$tmp/strace.log" &
  session_track $!
  if ! wait_for traced; then
    cat "$tmp/strace.log"
    grep -q 'not permitted' "$tmp/strace.log" &&
      { echo "SKIPPED: this user may not trace its own programs (kernel.yama.ptrace_scope)"; exit 77; }
    fail "strace could not follow the program"
  fi
  # No window manager runs here, so give the window the focus directly.
  xdotool windowfocus --sync "$main"
  xdotool key --delay 150 "${keys[@]}"
  wait_for rules_read || fail "the program opened no $rules after Help, Rules of the Game"
  rules_window=
  if wait_for other_window; then
    echo "rules window: \"$(xdotool getwindowname "$rules_window")\""
  else
    fail "no rules window appeared"
  fi
fi

# Every rules file the program tried must be the installed one.
installed=$(realpath -m "$root/share/tovlets/$rules")
while IFS= read -r path; do
  resolved=$(realpath -m "$path")
  if [[ $resolved != "$installed" ]]; then
    fail "the program looked for its rules at $path"
  fi
  [[ $resolved == "$build"/* || $resolved == "$source"/* ]] && fail "the program read the rules from the build or source tree: $path"
done < <(sed -n "s/.*open[a-z]*(.*\"\\([^\"]*$rules_re\\)\".*/\\1/p" "$tmp/trace" | sort -u)
grep "$rules_re" "$tmp/trace" | sed 's/^/  /'

# Quit (Alt+Q, in German Alt+E) ends the program with exit code 0.
if [[ -n $main ]]; then
  xdotool windowfocus --sync "$main" 2>/dev/null
  xdotool key $quit_key
fi
# Ended, or ended and not yet collected by this shell.
quit() { [[ ! -e /proc/$pid ]] || grep -q '^State:[[:space:]]*Z' "/proc/$pid/status" 2>/dev/null; }
if wait_for quit; then
  wait "$pid"; status=$?
  [[ $status -eq 0 ]] || fail "the program exited with code $status after Quit"
else
  fail "the program did not end after Quit"
fi

[[ $failures -eq 0 ]] && echo "the installed program read its rules from $installed"
exit $((failures > 0))
