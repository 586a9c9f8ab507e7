#!/usr/bin/env bash
# The CPU the window takes of one core: minimized, and visible with nothing moving (a fresh game
# left alone). GL goes through Mesa's no-op driver, so the figures are our code's and not the
# software rasterizer's. Run under a display, e.g.: xvfb-run -a bench/window-cpu.sh
# With GL=software it measures instead a game running, drawn by Mesa's software rasterizer as on a
# machine without a GPU: the autoplayer's game of seed 1 in the phase PHASE names (business: 1,200 s
# in; earth: 6,000 s in, the quantum chips' waves fading; space: 12,500 s in, drifters fought), its
# numbers changing every frame. UNTIL and STOP_AT give another moment.
# Each figure sums the CPU time of all the program's threads over 30 s, after 6 s to settle.
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-build/release/src/app/orvandel}
autoplay=${AUTOPLAY:-$(dirname "$program")/../../tools/orvandel-autoplay}
seconds=${SECONDS_MEASURED:-30}
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT

measure() {  # label, then the script's lines
    local label=$1
    shift
    printf '%s\n' "$@" >"$work/script.txt"
    rm -rf "$work/data" "$work/config"
    if [ "${GL:-noop}" = software ]; then
        local until=space stop=6000
        case "${PHASE:-earth}" in
            business) stop=1200 ;;
            space) until=end stop=12500 ;;
        esac
        "$autoplay" --seed 1 --until "${UNTIL:-$until}" --stop-at "${STOP_AT:-$stop}" --data-dir "$work/data" \
            >/dev/null
        LIBGL_ALWAYS_SOFTWARE=1 XDG_CONFIG_HOME="$work/config" "$program" --data-dir "$work/data" --seed 1 \
            --script "$work/script.txt" 2>/dev/null &
    else
        GALLIUM_NOOP=1 XDG_CONFIG_HOME="$work/config" "$program" --data-dir "$work/data" --seed 1 \
            --script "$work/script.txt" 2>/dev/null &
    fi
    pid=$!
    cpu() { cat /proc/"$pid"/task/*/schedstat | awk '{ s += $1 } END { printf "%.0f", s }'; }
    sleep 6
    local a t0 b t1
    a=$(cpu)
    t0=$(date +%s.%N)
    sleep "$seconds"
    b=$(cpu)
    t1=$(date +%s.%N)
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    pid=
    awk -v l="$label" -v a="$a" -v b="$b" -v t0="$t0" -v t1="$t1" \
        'BEGIN { printf "%s: %.2f %% of one core over %.1f s\n", l, 100 * (b - a) / 1e9 / (t1 - t0), t1 - t0 }'
}

# The start screen gives way to the game after 2.5 s (about 150 frames).
if [ "${GL:-noop}" = software ]; then
    measure "${PHASE:-earth} phase running, software GL" 'wait 200' 'wait 1000000'
    exit 0
fi
measure minimized 'wait 200' 'minimize' 'wait 1000000'
measure "visible, idle" 'wait 200' 'wait 1000000'
