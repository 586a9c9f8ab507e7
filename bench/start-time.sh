#!/usr/bin/env bash
# How long the window takes from start to its first drawn frame, as the game logs it, over a
# number of starts: the least, the median and the most. With GALLIUM_NOOP=1 in the environment
# Mesa draws nothing, which leaves out the software rasterizer's own start.
# Run under a display, e.g.: xvfb-run -a bench/start-time.sh [PROGRAM] [STARTS]
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-build/release/src/app/orvandel}
starts=${2:-20}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'wait 1\nquit\n' >"$work/script.txt"
for _ in $(seq "$starts"); do
    XDG_CONFIG_HOME="$work/config" "$program" --data-dir "$work/data" --seed 1 --script "$work/script.txt" 2>&1 |
        sed -n 's/.*First frame drawn \([0-9]*\) ms after start.*/\1/p'
done | sort -n | awk '{ v[NR] = $1 } END { printf "start to first drawn frame: least %d ms, median %d ms, most %d ms (%d starts)\n", v[1], v[int((NR + 1) / 2)], v[NR], NR }'
