#!/usr/bin/env bash
# Installs the build into a temporary folder, starts the installed program on
# a virtual X display, opens Help, Rules of the Game with the keys a player
# would use, and checks that a rules window opens and that the text was read
# from the installed share/tovlets/rules.txt, not from the build or source
# tree. Quit then ends the program, which must exit with code 0.
# Given a ROOT (such as /usr after installing the package) it checks the
# program installed there instead of installing the build.
# Usage: check-installed-rules.sh BUILD_DIR SOURCE_DIR [ROOT]
set -uo pipefail
build=$(cd "$1" && pwd) source=$(cd "$2" && pwd) given_root=${3:-}
for tool in Xvfb xdotool strace; do
  command -v $tool >/dev/null 2>&1 || {
    echo "SKIPPED: $tool is not installed (packages xvfb xdotool strace; scripts/install-deps.sh check)"
    exit 77
  }
done

tmp=$(mktemp -d)
pid='' xvfb=''
cleanup() {
  if [[ -n $pid ]]; then
    # strace leaves the program it started running when it is killed itself.
    local program
    program=$(awk 'NR == 1 { print $1 }' "$tmp/trace" 2>/dev/null)
    [[ $program =~ ^[0-9]+$ ]] && kill "$program" 2>/dev/null
    kill "$pid" 2>/dev/null
  fi
  [[ -n $xvfb ]] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR=$tmp/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

if [[ -n $given_root ]]; then
  root=$given_root
elif DESTDIR=$tmp/stage cmake --install "$build" --prefix /usr >"$tmp/log" 2>&1; then
  root=$tmp/stage/usr
else
  cat "$tmp/log"; echo "FAIL: cmake --install failed"; exit 1
fi
bin=$root/bin/tovlets
[[ -x $bin ]] || { echo "FAIL: $bin was not installed"; exit 1; }

# Waits up to 20 s for a command to succeed; a slow machine only waits longer.
wait_for() {
  local i
  for ((i = 0; i < 100; i++)); do
    "$@" && return 0
    sleep 0.2
  done
  return 1
}
rules_read() { grep -q 'rules\.txt.*= [0-9]' "$tmp/trace"; }
other_window() {
  local id
  for id in $(xdotool search --onlyvisible --name . 2>/dev/null); do
    [[ $id != "$main" ]] && [[ -n $(xdotool getwindowname "$id") ]] && { rules_window=$id; return 0; }
  done
  return 1
}

# A display of our own. Xvfb picks a free display number itself and writes
# it to the file, so checks running side by side never share one.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
xvfb=$!
if ! wait_for grep -q '[0-9]' "$tmp/display"; then
  cat "$tmp/xvfb.log"; echo "FAIL: the virtual display did not start"; exit 1
fi
DISPLAY=:$(head -n1 "$tmp/display")
export DISPLAY

# Started from a folder of its own: a program that looked for its rules in
# the working folder would not find them here either.
mkdir "$tmp/elsewhere"
(cd "$tmp/elsewhere" && exec strace -f -qq -e trace=open,openat -o "$tmp/trace" "$bin") &
pid=$!

main=
find_main() { main=$(xdotool search --onlyvisible --name '^Tovlets for Windows$' 2>/dev/null | head -n1); [[ -n $main ]]; }
if ! wait_for find_main; then
  fail "the main window \"Tovlets for Windows\" did not appear"
else
  # No window manager runs here, so give the window the focus directly.
  xdotool windowfocus --sync "$main"
  # Alt+H belongs to the Humans button; the Help menu is reached from File.
  xdotool key --delay 150 alt+f Right Right r
  wait_for rules_read || fail "the program opened no rules.txt after Help, Rules of the Game"
  rules_window=
  if wait_for other_window; then
    echo "rules window: \"$(xdotool getwindowname "$rules_window")\""
  else
    fail "no rules window appeared"
  fi
fi

# Every rules.txt the program tried must be the installed one.
installed=$(realpath -m "$root/share/tovlets/rules.txt")
while IFS= read -r path; do
  resolved=$(realpath -m "$path")
  if [[ $resolved != "$installed" ]]; then
    fail "the program looked for its rules at $path"
  fi
  [[ $resolved == "$build"/* || $resolved == "$source"/* ]] && fail "the program read the rules from the build or source tree: $path"
done < <(sed -n 's/.*open[a-z]*(.*"\([^"]*rules\.txt\)".*/\1/p' "$tmp/trace" | sort -u)
grep 'rules\.txt' "$tmp/trace" | sed 's/^/  /'

# Quit (Alt+Q) ends the program with exit code 0.
if [[ -n $main ]]; then
  xdotool windowfocus --sync "$main" 2>/dev/null
  xdotool key alt+q
fi
quit() { ! kill -0 "$pid" 2>/dev/null; }
if wait_for quit; then
  wait "$pid"; status=$?
  [[ $status -eq 0 ]] || fail "the program exited with code $status after Quit"
  pid=
else
  fail "the program did not end after Quit"
fi

[[ $failures -eq 0 ]] && echo "the installed program read its rules from $installed"
exit $((failures > 0))
