# SPDX-License-Identifier: GPL-3.0-or-later
# A desktop session of a check's own, sourced by the checks that start the
# program and by the benchmark: a temporary folder, an XDG_RUNTIME_DIR and a
# D-Bus session bus of its own, and on request a virtual X display with a
# window manager or a headless Wayland compositor. Everything it starts is ended when the check exits, whether it
# passes, fails or is interrupted, and the check fails if any process of the
# session is still running then.
#
#   session_begin                 sets tmp, XDG_RUNTIME_DIR, the bus
#   session_xvfb [SCREEN]         a virtual X display: sets DISPLAY
#   session_openbox               the openbox window manager on that display
#   session_weston WxH            a headless compositor: sets WAYLAND_DISPLAY
#   session_track PID             ends PID with the session
#   wait_for COMMAND...           up to 20 s for COMMAND to succeed

session_pids=()
session_track() { session_pids+=("$1"); }

# Waits up to 20 s for a command to succeed; a slow machine only waits longer.
wait_for() {
  local i
  for ((i = 0; i < 100; i++)); do
    "$@" && return 0
    sleep 0.2
  done
  return 1
}

# Processes still carrying this session's mark in their environment: the
# ones it started and whatever those started in turn (a bus's services, a
# compositor's helpers, a program's children).
session_leftovers() {
  local environ pid
  for environ in /proc/[0-9]*/environ; do
    pid=${environ#/proc/}
    pid=${pid%/environ}
    [[ $pid == "$$" || $pid == "$BASHPID" ]] && continue
    # Zombies have no environment left; they are gone but for their parent.
    grep -qzxF "TOVLETS_TEST_SESSION=$tmp" "$environ" 2>/dev/null && echo "$pid"
  done
}

session_end() {
  local status=$? i pid left
  trap - EXIT HUP INT TERM
  # Whatever the caller's shell options, the session is ended whole.
  set +e
  for ((i = ${#session_pids[@]} - 1; i >= 0; i--)); do
    pid=${session_pids[i]}
    kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  done
  # A bus's services and a compositor's helpers end on their own once the
  # bus or the compositor is gone; give them a moment.
  for ((i = 0; i < 25; i++)); do
    left=$(session_leftovers)
    [[ -z $left ]] && break
    sleep 0.2
  done
  if [[ -n $left ]]; then
    echo "FAIL: processes of the check still running at its end:"
    for pid in $left; do
      echo "  $pid $(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)"
      kill -KILL "$pid" 2>/dev/null
    done
    status=1
  fi
  rm -rf "$tmp"
  exit "$status"
}

session_begin() {
  local tool
  for tool in dbus-daemon; do
    command -v $tool >/dev/null 2>&1 ||
      { echo "SKIPPED: $tool is not installed (scripts/install-deps.sh check)"; exit 77; }
  done
  tmp=$(mktemp -d)
  trap session_end EXIT
  trap 'exit 129' HUP
  trap 'exit 130' INT
  trap 'exit 143' TERM
  export TOVLETS_TEST_SESSION=$tmp
  export XDG_RUNTIME_DIR=$tmp/runtime
  # The options and the beer tally of the checks stay in the session too.
  export XDG_CONFIG_HOME=$tmp/config XDG_DATA_HOME=$tmp/data
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  # Nothing of the caller's desktop: no display, no bus, no compositor.
  unset DISPLAY WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS DBUS_SESSION_BUS_PID DBUS_SESSION_BUS_WINDOWID
  unset QT_QPA_PLATFORM SESSION_MANAGER XDG_SESSION_TYPE
  # A bus of our own: with none, the D-Bus library would start one for the
  # X display (dbus-launch --autolaunch) that outlives the check.
  dbus-daemon --session --nofork --nopidfile --address="unix:path=$XDG_RUNTIME_DIR/bus" \
    --print-address=3 3>"$tmp/bus-address" 2>"$tmp/bus.log" &
  session_track $!
  if ! wait_for grep -q . "$tmp/bus-address"; then
    cat "$tmp/bus.log"; echo "FAIL: the session bus did not start"; exit 1
  fi
  DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$tmp/bus-address")
  export DBUS_SESSION_BUS_ADDRESS
}

session_xvfb() {
  command -v Xvfb >/dev/null 2>&1 ||
    { echo "SKIPPED: Xvfb is not installed (package xvfb; scripts/install-deps.sh check)"; exit 77; }
  # Xvfb picks a free display number itself and writes it to the file, so
  # checks running side by side never share one.
  Xvfb -displayfd 3 -screen 0 "${1:-1024x768x24}" -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
  session_track $!
  if ! wait_for grep -q '[0-9]' "$tmp/display"; then
    cat "$tmp/xvfb.log"; echo "FAIL: the virtual display did not start"; exit 1
  fi
  DISPLAY=:$(head -n1 "$tmp/display")
  export DISPLAY
}

session_weston() {
  local size=$1
  command -v weston >/dev/null 2>&1 ||
    { echo "SKIPPED: weston is not installed (scripts/install-deps.sh check)"; exit 77; }
  # --debug lets weston-screenshooter read the screen.
  weston --backend=headless-backend.so --use-pixman --width="${size%x*}" --height="${size#*x}" \
    --socket=tovlets-check --idle-time=0 --debug --log="$tmp/weston.log" >"$tmp/weston.out" 2>&1 &
  session_track $!
  if ! wait_for test -S "$XDG_RUNTIME_DIR/tovlets-check"; then
    cat "$tmp/weston.log"; echo "FAIL: the compositor did not start"; exit 1
  fi
  export WAYLAND_DISPLAY=tovlets-check
}

# A window manager names its check window on the root window once it manages
# the screen.
session_managed() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

session_openbox() {
  local tool
  for tool in openbox xprop; do
    command -v $tool >/dev/null 2>&1 ||
      { echo "SKIPPED: $tool is not installed (scripts/install-deps.sh check)"; exit 77; }
  done
  # openbox keeps its cache in the session too; no session manager.
  export XDG_CACHE_HOME=$tmp/cache
  openbox --sm-disable >"$tmp/openbox.log" 2>&1 &
  session_track $!
  if ! wait_for session_managed; then
    cat "$tmp/openbox.log"; echo "FAIL: openbox did not start"; exit 1
  fi
}
