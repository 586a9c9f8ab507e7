#!/usr/bin/env bash
# Measures the CPU the game takes while its window is minimized: starts the release build with a
# script that minimizes the window, waits 6 s, then sums the CPU time of all its threads over 30 s.
# Run under a display, e.g.: xvfb-run -a tests/app/window/minimized-cpu.sh
set -euo pipefail
cd "$(dirname "$0")/../../.."
program=${1:-build/release/src/app/orvandel}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'wait 200\nminimize\nwait 4500\nquit\n' >"$work/script.txt"
XDG_CONFIG_HOME="$work/config" "$program" --data-dir "$work/data" --script "$work/script.txt" 2>/dev/null &
pid=$!
cpu() { cat /proc/"$pid"/task/*/schedstat | awk '{ s += $1 } END { printf "%.0f", s }'; }
sleep 6
a=$(cpu); t0=$(date +%s.%N)
sleep 30
b=$(cpu); t1=$(date +%s.%N)
wait "$pid"
awk -v a="$a" -v b="$b" -v t0="$t0" -v t1="$t1" \
  'BEGIN { printf "minimized: %.2f %% of one core over %.1f s\n", 100 * (b - a) / 1e9 / (t1 - t0), t1 - t0 }'
