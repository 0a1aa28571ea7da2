#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The whole benchmark in one command (make bench): installs what is missing,
# builds Release, then measures
#   - the table's own speed beside the bare random draws it makes (core_bench),
#   - time and memory per hand over computer games to 1000 (core_growth),
#   - games to 1000 between the random and the shrewd computer (core_duel),
#   - start-up to a mapped window and peak memory of the game beside a bare Qt
#     window, started alternately under Xvfb with openbox,
#   - the CPU time the game uses sitting at its start screen and at a human's
#     turn,
#   - the phones at the table: a tap's way to the rules, a change's way to
#     five phones, the server's cost with five phones idle, and how late its
#     loop runs under a flood of connections without the token,
#   - the instructions each program runs from main() to its event loop
#     (callgrind), a count that the load of a shared machine does not move.
# Results go to $BUILD/bench-results/ and the summary to standard output.
#
# Settings (environment): BUILD (build-bench), RUNS (20 starts of each
# program), ROUNDS (1 round of RUNS alternated starts), AGAINST (another
# build of the game, e.g. of an earlier commit, started in turn with this
# one and the bare window, each with folders of its own), IDLE_SECONDS (10), PHONES_IDLE_SECONDS (45), FLOOD_SECONDS (30), SCREEN (1280x1024x24), JOBS (nproc), PARTS
# (which parts to run, of "speed growth duel phones rules save startup idle phases instructions"; all of them
# unless set, e.g. PARTS=startup for the start-up comparison alone).
set -euo pipefail
export LC_ALL=C  # a decimal point in $EPOCHREALTIME and in printf

cd "$(dirname "$0")/.."
BUILD=${BUILD:-build-bench}
RUNS=${RUNS:-20}
ROUNDS=${ROUNDS:-1}
AGAINST=${AGAINST:-}
IDLE_SECONDS=${IDLE_SECONDS:-10}
# Long enough for two rounds of the phones' pings (one every 20 s).
PHONES_IDLE_SECONDS=${PHONES_IDLE_SECONDS:-45}
FLOOD_SECONDS=${FLOOD_SECONDS:-30}
SCREEN=${SCREEN:-1280x1024x24}
JOBS=${JOBS:-$(nproc)}
PARTS=${PARTS:-speed growth duel phones rules save startup idle phases instructions}
OUT=$BUILD/bench-results
GAME=$BUILD/bin/tovlets
BARE=$BUILD/bin/tovlets_bare
GAME_TITLE="Tovlets for Windows"
BARE_TITLE="Bare Qt Window"
DIALOG_TITLE="Human Players"

scripts/install-deps.sh core gui bench
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DTOVLETS_BENCH=ON
# Only what is measured; the game itself when this tree has it.
targets=(core_bench core_growth core_duel tovlets_bare bare_startup_phases)
if cmake --build "$BUILD" --target help | grep -x '\.\.\. tovlets' >/dev/null; then
    targets+=(tovlets startup_phases rules_window save_bench)
fi
if cmake --build "$BUILD" --target help | grep -x '\.\.\. phones_bench' >/dev/null; then
    targets+=(phones_bench)
fi
cmake --build "$BUILD" -j "$JOBS" --target "${targets[@]}"
mkdir -p "$OUT"

machine() {
    local cpu
    cpu=$(awk -F': ' '/^model name/ {print $2; exit}' /proc/cpuinfo)
    echo "machine: $(nproc) CPUs, ${cpu:-unknown CPU}, $(. /etc/os-release && echo "$PRETTY_NAME")" \
        "(Debian $(cat /etc/debian_version 2>/dev/null || echo '?')), kernel $(uname -r)"
}
machine | tee "$OUT/machine.txt"

wanted() { [[ " $PARTS " == *" $1 "* ]]; }

if wanted speed; then
    echo
    echo "== the table's own speed"
    "$BUILD/bin/core_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
        --benchmark_color=false | tee "$OUT/core_bench.txt"
fi

if wanted growth; then
    echo
    echo "== growth over computer games to 1000"
    "$BUILD/bin/core_growth" 2000 50 | tee "$OUT/growth.md"
fi

if wanted duel; then
    echo
    echo "== games to 1000 between the random and the shrewd computer"
    "$BUILD/bin/core_duel" 1000 | tee "$OUT/duel.md"
fi

if wanted phones && [[ -x $BUILD/bin/phones_bench ]]; then
    echo
    echo "== phones at the table, on the loopback"
    "$BUILD/bin/phones_bench" latency 30 | tee "$OUT/phones_latency.txt"
    # The server alone in one process, five phones pinging every 20 s (as
    # the page does) in another; the server's CPU and its wake-ups (the
    # times its threads were scheduled, schedstat's third field) while idle.
    coproc SERVE { exec "$BUILD/bin/phones_bench" serve 2>/dev/null; }
    serve_pid=$SERVE_PID
    read -r socket origin <&"${SERVE[0]}"
    "$BUILD/bin/phones_bench" phones 5 "$socket" "$origin" >/dev/null 2>&1 &
    phones_pid=$!
    sleep 2
    # CPU nanoseconds and times scheduled, summed over the threads.
    scheduled() {
        local ns=0 times=0 a c f
        for f in /proc/"$1"/task/*/schedstat; do
            read -r a _ c <"$f" && ns=$((ns + a)) && times=$((times + c))
        done
        echo "$ns $times"
    }
    read -r ns0 sl0 < <(scheduled "$serve_pid")
    sleep "$PHONES_IDLE_SECONDS"
    read -r ns1 sl1 < <(scheduled "$serve_pid")
    kill "$phones_pid"; wait "$phones_pid" 2>/dev/null || true
    eval "exec ${SERVE[1]}>&-"
    wait "$serve_pid" 2>/dev/null || true
    awk -v d=$((ns1 - ns0)) -v w=$((sl1 - sl0)) -v s="$PHONES_IDLE_SECONDS" 'BEGIN {
        printf "server with five idle phones over %d s: CPU %.3f ms, wake-ups %d (their pings: %d)\n",
            s, d / 1e6, w, int(s / 20) * 5 }' | tee -a "$OUT/phones_latency.txt"
    # A flood of connections without the token: how late the loop runs.
    echo
    echo "== a flood of connections without the token"
    "$BUILD/bin/phones_bench" flood "$FLOOD_SECONDS" 5000 1000 250 reset | tee "$OUT/phones_flood.txt"
    # Hostile guests: four floods at once (pings never read, joins, flips,
    # garbage), and a seated phone tapping 100 times a second.
    echo
    echo "== the server under floods, and a seated phone's taps"
    "$BUILD/bin/phones_bench" hostile "${PHONES_HOSTILE_SECONDS:-60}" | tee "$OUT/phones_hostile.md"
    "$BUILD/bin/phones_bench" taps 20 | tee "$OUT/phones_taps.md"
fi

if wanted rules && [[ -x $BUILD/bin/rules_window ]]; then
    echo
    echo "== the rules window's opening on the texts hardest to lay out, median of 5, ms"
    QT_QPA_PLATFORM=offscreen "$BUILD/bin/rules_window" 2>/dev/null | tee "$OUT/rules_window.txt"
fi

if wanted save && [[ -x $BUILD/bin/save_bench ]]; then
    echo
    echo "== one save of the game under way"
    "$BUILD/bin/save_bench" 500 | tee "$OUT/save.md"
fi
wanted startup || wanted idle || wanted phases || wanted instructions || exit 0

# ---------------------------------------------------------------- the desktop

if [[ ! -x $GAME ]]; then
    echo
    echo "$GAME was not built: start-up, memory and idle cost not measured" >&2
    exit 1
fi

# A session of our own, as the checks have (tests/lib/session.sh): its own
# bus, so that both programs find the same bus on every start and none is
# started on the fly to outlive the run; a display, the first free one; and
# a window manager on it, so that windows are mapped maximized as on a
# desktop. Everything it starts ends with the script.
. tests/lib/session.sh
session_begin
session_xvfb "$SCREEN"
session_openbox
export QT_QPA_PLATFORM=xcb


# The window manager's frames are children of the root window: every map of
# one reaches this xev as a MapNotify line the moment it happens. Polling the
# server instead would slow down the very start-up it times, since the X
# server serves the poller and the program in turn.
coproc XEV { exec stdbuf -oL xev -root -event substructure 2>/dev/null; }
session_track "$XEV_PID"
xev_out=${XEV[0]}

forget_maps() { while read -r -t 0.05 -u "$xev_out" _; do :; done; }

# Waits until a window of that title is viewable: sets mapped_us, the time of
# the map that made it so, and mapped_id, its window id.
wait_mapped() {
    local title=$1 deadline=$((SECONDS + ${2:-30})) line info t
    while ((SECONDS < deadline)); do
        if read -r -t 1 -u "$xev_out" line; then
            [[ $line == MapNotify* ]] || continue
        fi
        t=${EPOCHREALTIME/./}
        info=$(xwininfo -name "$title" 2>/dev/null) || info=
        if [[ $info == *IsViewable* && $info =~ Window\ id:\ (0x[0-9a-fA-F]+) ]]; then
            mapped_us=$t mapped_id=${BASH_REMATCH[1]}
            return 0
        fi
    done
    return 1
}
wait_unmapped() {
    local title=$1 deadline=$((SECONDS + ${2:-30}))
    while ((SECONDS < deadline)); do
        [[ $(xwininfo -name "$title" 2>/dev/null) == *IsViewable* ]] || return 0
        sleep 0.05
    done
    return 1
}
# Closes a window through the window manager, as a user would (Alt+F4), and
# waits for its process to end.
close_and_wait() {
    local wid=$1 pid=$2
    xdotool windowactivate --sync "$wid" 2>/dev/null || true
    xdotool key --clearmodifiers alt+F4
    for _ in $(seq 200); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
    if kill -0 "$pid" 2>/dev/null; then
        echo "window $wid did not close; ending process $pid" >&2
        kill "$pid"
    fi
    wait "$pid" 2>/dev/null || true
}

# One start: sets start_us, microseconds to the mapped window, and start_kib,
# the peak resident set in KiB.
one_start() {
    local program=$1 title=$2 home=${3:-} timefile t0 t1 wid pid
    timefile=$(mktemp "$XDG_RUNTIME_DIR/time.XXXXXX")
    # A program of its own kept files, when asked: two builds of the game
    # then each start from the options and saved game they left themselves.
    local -a folders=()
    [[ -n $home ]] && folders=(env XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data")
    forget_maps
    t0=${EPOCHREALTIME/./}
    "${folders[@]}" /usr/bin/time -v -o "$timefile" "$program" >/dev/null 2>&1 &
    pid=$!
    session_track "$pid"
    wait_mapped "$title" || { echo "$program: no window" >&2; return 1; }
    t1=$mapped_us wid=$mapped_id
    sleep 0.5  # painted and settled before it is asked to close
    close_and_wait "$wid" "$pid"
    start_us=$((t1 - t0))
    start_kib=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$timefile")
}

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

game_us= bare_us= game_kib= bare_kib=
if wanted startup; then
    echo
    echo "== start-up and memory, $RUNS starts of each, alternately"
    : >"$OUT/starts.txt"
    : >"$OUT/rounds.txt"
    game_home= other_home=
    if [[ -n $AGAINST ]]; then
        [[ -x $AGAINST ]] || { echo "AGAINST=$AGAINST is not a program" >&2; exit 1; }
        game_home=$tmp/homes/game other_home=$tmp/homes/other
        mkdir -p "$game_home" "$other_home"
    fi
    # A first start of each, not counted, brings each into the page cache
    # (and lets each game write what it keeps at its first start).
    one_start "$BARE" "$BARE_TITLE"
    one_start "$GAME" "$GAME_TITLE" "$game_home"
    [[ -n $AGAINST ]] && one_start "$AGAINST" "$GAME_TITLE" "$other_home"
    for ((round = 1; round <= ROUNDS; round++)); do
        for ((run = 1; run <= RUNS; run++)); do
            one_start "$GAME" "$GAME_TITLE" "$game_home"
            echo "game $start_us $start_kib $round" | tee -a "$OUT/starts.txt"
            if [[ -n $AGAINST ]]; then
                one_start "$AGAINST" "$GAME_TITLE" "$other_home"
                echo "other $start_us $start_kib $round" | tee -a "$OUT/starts.txt"
            fi
            one_start "$BARE" "$BARE_TITLE"
            echo "bare $start_us $start_kib $round" | tee -a "$OUT/starts.txt"
        done
        # The round's medians: game / bare, and game / other when compared.
        in_round() { awk -v who="$1" -v r="$round" '$1 == who && $4 == r {print $2}' "$OUT/starts.txt" | median; }
        g=$(in_round game) b=$(in_round bare) o=
        [[ -n $AGAINST ]] && o=$(in_round other)
        awk -v r="$round" -v g="$g" -v b="$b" -v o="$o" 'BEGIN {
            printf "round %d: game %.1f ms, bare %.1f ms, game / bare %.3f", r, g / 1000, b / 1000, g / b
            if (o != "") printf ", other %.1f ms, game / other %.3f", o / 1000, g / o
            printf "\n" }' | tee -a "$OUT/rounds.txt"
    done
    field() { awk -v who="$1" -v col="$2" '$1 == who {print $col}' "$OUT/starts.txt" | median; }
    game_us=$(field game 2) bare_us=$(field bare 2) game_kib=$(field game 3) bare_kib=$(field bare 3)
    if [[ -n $AGAINST ]]; then
        other_us=$(field other 2) other_kib=$(field other 3)
        # The median of the rounds' own ratios: one round swings by a few
        # hundredths on a shared machine.
        against_ratio=$(sed -n 's/.*game \/ other \([0-9.]*\).*/\1/p' "$OUT/rounds.txt" | median)
    fi
fi

# CPU time of a process and all its threads, in nanoseconds (schedstat), and
# the kernel's clock ticks of utime + stime (/proc/PID/stat, 10 ms each).
cpu_ns() {
    local sum=0 ns f
    for f in /proc/"$1"/task/*/schedstat; do
        read -r ns _ <"$f" && sum=$((sum + ns))
    done
    echo "$sum"
}
cpu_ticks() { sed 's/.*) //' /proc/"$1"/stat | awk '{print $12 + $13}'; }
# CPU over IDLE_SECONDS of doing nothing: sets idle_ms and idle_ticks.
idle_cost() {
    local pid=$1 ns0 ns1 tk0 tk1
    ns0=$(cpu_ns "$pid") tk0=$(cpu_ticks "$pid")
    sleep "$IDLE_SECONDS"
    ns1=$(cpu_ns "$pid") tk1=$(cpu_ticks "$pid")
    idle_ms=$(awk -v d=$((ns1 - ns0)) 'BEGIN {printf "%.3f", d / 1e6}')
    idle_ticks=$((tk1 - tk0))
}

start_idle_ms= bare_idle_ms= turn_idle_ms=
if wanted idle; then
    echo
    echo "== idle cost over $IDLE_SECONDS s"
    "$BARE" >/dev/null 2>&1 &
    pid=$!
    session_track "$pid"
    wait_mapped "$BARE_TITLE"
    wid=$mapped_id
    sleep 2
    idle_cost "$pid"
    bare_idle_ms=$idle_ms
    echo "bare window: $idle_ms ms ($idle_ticks ticks)"
    close_and_wait "$wid" "$pid"

    "$GAME" >/dev/null 2>&1 &
    pid=$!
    session_track "$pid"
    wait_mapped "$GAME_TITLE"
    wid=$mapped_id
    sleep 2
    idle_cost "$pid"
    start_idle_ms=$idle_ms
    echo "game, start screen: $idle_ms ms ($idle_ticks ticks)"

    # To a human's turn: Computer Plays off (Options, Computer Plays), then Play,
    # which opens the players dialog while nobody is named; one name, OK. The
    # first hand is then the human's.
    xdotool windowactivate --sync "$wid"
    xdotool key --clearmodifiers alt+o
    sleep 0.5
    xdotool key c
    sleep 0.5
    xdotool key --clearmodifiers alt+p
    wait_mapped "$DIALOG_TITLE" 10 || { echo "the players dialog did not open" >&2; exit 1; }
    dialog=$mapped_id
    xdotool windowactivate --sync "$dialog" 2>/dev/null || true
    xdotool type --delay 30 "Ann"
    xdotool key Return
    wait_unmapped "$DIALOG_TITLE" 10 || { echo "the players dialog did not close" >&2; exit 1; }
    sleep 2
    if [[ -x /usr/bin/import ]]; then
        /usr/bin/import -window root "$OUT/human-turn.png" 2>/dev/null || true
    fi
    idle_cost "$pid"
    turn_idle_ms=$idle_ms
    echo "game, a human's turn: $idle_ms ms ($idle_ticks ticks)"
    close_and_wait "$wid" "$pid"
fi

# Where the time goes inside each program, phase by phase: the game in its
# own order and the bare window's twin, started alternately.
if wanted phases; then
    echo
    echo "== start-up phases, median of $RUNS starts, ms"
    : >"$OUT/phases.txt"
    phases() {
        local label=$1
        shift
        "$@" --started-at "${EPOCHREALTIME/./}" | awk -v label="$label" '{printf "%s %s %.3f %.3f\n", label, $1, $2 - last, $2; last = $2}' \
            >>"$OUT/phases.txt"
    }
    for ((run = 1; run <= RUNS; run++)); do
        phases game "$BUILD/bin/startup_phases"
        phases bare "$BUILD/bin/bare_startup_phases"
    done
    phase_table() {
        local label phase
        for label in game bare; do
            echo "$label:"
            awk -v l="$label" '$1 == l && !seen[$2]++ {print $2}' "$OUT/phases.txt" | while read -r phase; do
                [[ $phase == started ]] && continue
                printf '  %-22s %7.2f\n' "$phase" \
                    "$(awk -v l="$label" -v p="$phase" '$1 == l && $2 == p {print $3}' "$OUT/phases.txt" | median)"
            done
            printf '  %-22s %7.2f\n' "from start to exposed" \
                "$(awk -v l="$label" '$1 == l && $2 == "exposed" {print $4}' "$OUT/phases.txt" | median)"
        done
    }
    phase_table | tee "$OUT/phases-summary.txt"
fi

if wanted instructions; then
    echo
    echo "== instructions from main() to the event loop, one start of each under callgrind"
    # Everything main() runs before the loop: the application, the windows
    # built and shown. The count hardly moves from run to run, where the
    # times above move with the machine's load.
    before_loop() {
        local out=$OUT/callgrind.$1.out report total loop
        valgrind --tool=callgrind --callgrind-out-file="$out" --toggle-collect=main "$2" \
            >"$OUT/callgrind.$1.log" 2>&1 || true
        report=$(callgrind_annotate --inclusive=yes "$out" 2>/dev/null)
        total=$(awk '/PROGRAM TOTALS/ {gsub(",", "", $1); print $1; exit}' <<<"$report")
        loop=$(awk '/QApplication::exec\(\)/ {gsub(",", "", $1); print $1; exit}' <<<"$report")
        echo $((total - ${loop:-0}))
    }
    game_ir=$(before_loop game "$BUILD/bin/startup_phases")
    bare_ir=$(before_loop bare "$BUILD/bin/bare_startup_phases")
    awk -v g="$game_ir" -v b="$bare_ir" 'BEGIN {
        printf "game %.1f M, bare window %.1f M, game / bare %.3f\n", g / 1e6, b / 1e6, g / b }' |
        tee "$OUT/instructions.txt"
fi

# ---------------------------------------------------------------- summary

if wanted rules && [[ -x $BUILD/bin/rules_window ]]; then
    echo
    echo "== the rules window's opening on the texts hardest to lay out, median of 5, ms"
    QT_QPA_PLATFORM=offscreen "$BUILD/bin/rules_window" 2>/dev/null | tee "$OUT/rules_window.txt"
fi

wanted startup || wanted idle || wanted instructions || exit 0
{
    echo
    echo "| measure | game | bare Qt window | game / bare | goal |"
    echo "|---|---|---|---|---|"
    if wanted startup; then
        awk -v g="$game_us" -v b="$bare_us" 'BEGIN {
            printf "| start to mapped window, median ms | %.1f | %.1f | %.3f | <= 1.05 |\n", g / 1000, b / 1000, g / b }'
        awk -v g="$game_kib" -v b="$bare_kib" 'BEGIN {
            printf "| peak resident memory, median MiB | %.1f | %.1f | %.3f | <= 1.05 |\n", g / 1024, b / 1024, g / b }'
        if [[ -n $AGAINST ]]; then
            awk -v g="$game_us" -v o="$other_us" -v r="$against_ratio" -v n="$ROUNDS" 'BEGIN {
                printf "| start to mapped window beside AGAINST, median ms | %.1f | %.1f (AGAINST) | %.3f (median of %d rounds) | <= 1.03 |\n", g / 1000, o / 1000, r, n }'
            awk -v g="$game_kib" -v o="$other_kib" 'BEGIN {
                printf "| peak resident memory beside AGAINST, median MiB | %.1f | %.1f (AGAINST) | %.3f | |\n", g / 1024, o / 1024, g / o }'
        fi
    fi
    if wanted instructions; then
        awk -v g="$game_ir" -v b="$bare_ir" 'BEGIN {
            printf "| instructions from main() to the loop, millions | %.1f | %.1f | %.3f | |\n", g / 1e6, b / 1e6, g / b }'
    fi
    if wanted idle; then
        echo "| CPU over ${IDLE_SECONDS} s at the start screen, ms | $start_idle_ms | $bare_idle_ms | | < 5 ms |"
        echo "| CPU over ${IDLE_SECONDS} s at a human's turn, ms | $turn_idle_ms | | | < 5 ms |"
    fi
    if wanted startup; then
        echo
        echo "$ROUNDS round(s) of $RUNS starts of each, alternately, screen $SCREEN; every start" \
            "in starts.txt (program, microseconds to the mapped window, peak resident KiB, round)${AGAINST:+; AGAINST=$AGAINST}."
    fi
} | tee "$OUT/summary.md"
