#!/usr/bin/env bash
# Makes docs/wide.png and docs/narrow.png: the release build under a virtual display, a fresh
# data directory, and business.txt followed by a resize and a screenshot; the others below.
set -euo pipefail
cd "$(dirname "$0")/.."
program=build/release/src/app/orvandel
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shoot() {  # name width height
  { cat docs/business.txt; printf 'resize %s %s\nwait 60\nscreenshot %s\nquit\n' "$2" "$3" "$PWD/docs/$1.png"; } \
    >"$work/$1.txt"
  XDG_CONFIG_HOME="$work/config-$1" timeout 120 xvfb-run -a -s "-screen 0 1600x2600x24" "$program" --data-dir "$work/data-$1" --seed 11 \
    --scale 100 --script "$work/$1.txt" 2>/dev/null
}
shoot wide 1400 900
shoot narrow 480 2400
# docs/battle.png: battle.txt, then four seconds of the battle in a narrow window scrolled to it.
{ cat docs/battle.txt; printf 'resize 600 1000\nwait 240\nkey End\nwait 10\nscreenshot %s\nquit\n' \
  "$PWD/docs/battle.png"; } >"$work/battle.txt"
XDG_CONFIG_HOME="$work/config-battle" timeout 120 xvfb-run -a -s "-screen 0 1600x1200x24" "$program" \
  --data-dir "$work/data-battle" --seed 5 --scale 100 --script "$work/battle.txt" 2>/dev/null
# docs/statistics.png, docs/help.png and docs/restore-points.png: a game the autoplayer played to
# the release of the hypnodrones (an hour and a half of game time, with its graphs' history and a
# restore point for each ten minutes of it), then F2, F1 and the menu's Restore points.
build/release/tools/orvandel-autoplay --seed 1 --data-dir "$work/data-graphs" >/dev/null
printf 'wait 200\nkey F2\nkey 3\nwait 10\nscreenshot %s\nkey Escape\nkey F1\nwait 10\nscreenshot %s\nkey Escape\n' \
  "$PWD/docs/statistics.png" "$PWD/docs/help.png" >"$work/views.txt"
printf 'click MenuButton\nwait 30\nclick RestorePointsButton\nwait 10\nscreenshot %s\nquit\n' \
  "$PWD/docs/restore-points.png" >>"$work/views.txt"
XDG_CONFIG_HOME="$work/config-views" timeout 120 xvfb-run -a -s "-screen 0 1600x1000x24" "$program" \
  --data-dir "$work/data-graphs" --scale 100 --script "$work/views.txt" 2>/dev/null
# docs/earth-wide.png and docs/earth-narrow.png: the autoplayer plays seed 1 to two hours of game
# time, well into the Earth phase, into a data directory that the window then opens.
earth() {  # name width height
  build/release/tools/orvandel-autoplay --seed 1 --until space --stop-at 7000 --data-dir "$work/data-$1" >/dev/null
  printf 'wait 200\nresize %s %s\nwait 60\nscreenshot %s\nquit\n' "$2" "$3" "$PWD/docs/$1.png" >"$work/$1.txt"
  XDG_CONFIG_HOME="$work/config-$1" timeout 120 xvfb-run -a -s "-screen 0 1600x2600x24" "$program" --data-dir "$work/data-$1" \
    --scale 100 --script "$work/$1.txt" 2>/dev/null
}
earth earth-wide 1400 1340
earth earth-narrow 480 2400
# docs/artifacts.png and docs/map.png: a player several universes along (artifacts.txt), with
# three artifacts active and one selected, then the map of universes.
shoot_artifacts() {
  { cat docs/artifacts.txt
    printf 'resize 1400 900\nwait 60\nscreenshot %s\nclick artifactMapButton\nwait 60\nscreenshot %s\nquit\n' \
      "$PWD/docs/artifacts.png" "$PWD/docs/map.png"; } >"$work/artifacts.txt"
  XDG_CONFIG_HOME="$work/config-artifacts" timeout 120 xvfb-run -a -s "-screen 0 1600x1000x24" "$program" \
    --data-dir "$work/data-artifacts" --seed 11 --scale 100 --script "$work/artifacts.txt" 2>/dev/null
}
shoot_artifacts
# docs/space-wide.png: the autoplayer plays seed 1 into the space phase, to the first named battles
# and the projects they bring; the window opens that game and waits for the next battle.
build/release/tools/orvandel-autoplay --seed 1 --until universe --stop-at 12300 --data-dir "$work/data-space" >/dev/null
printf 'wait 200\nresize 1400 1000\nwait 150\nscreenshot %s\nquit\n' "$PWD/docs/space-wide.png" >"$work/space.txt"
XDG_CONFIG_HOME="$work/config-space" timeout 120 xvfb-run -a -s "-screen 0 1600x1200x24" "$program" \
  --data-dir "$work/data-space" --scale 100 --script "$work/space.txt" 2>/dev/null
# docs/dismantling.png and docs/ending.png: the game the autoplayer saved just before the launch of
# the probes, played to its end by ending.txt (the rejection, the dismantling, the last clips).
build/release/tools/orvandel-autoplay --seed 1 --until space --data-dir "$work/data-ending" >/dev/null
XDG_CONFIG_HOME="$work/config-ending" timeout 240 xvfb-run -a -s "-screen 0 1600x2600x24" "$program" \
  --data-dir "$work/data-ending" --scale 100 --script docs/ending.txt 2>/dev/null
