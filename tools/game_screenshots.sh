#!/usr/bin/env bash
# Photographs one game of each kind of play in the real window under a virtual display, a ball in
# the air, into docs/screenshots/game_KIND.png; then plays each of them for 1200 frames at 540x960
# on llvmpipe pinned to two cores (LP_NUM_THREADS=2, taskset -c 0,1), throwing every 2.2 game
# seconds, and prints the frame times.
#
#   tools/game_screenshots.sh [path/to/quindle]
# Needs: xvfb-run (xvfb), taskset (util-linux).
set -euo pipefail
cd "$(dirname "$0")/.."
game=${1:-build/quindle}
out=docs/screenshots
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# kind and build index of the scene that shows it
shots=(
    "hoops 59"
    "bounce_baskets 70"
    "cups 41"
    "ball_tray 37"
    "cans 21"
    "bottles 85"
    "ducks_pond 45"
    "ducks_line 72"
    "targets 13"
    "tennis_boxes 25"
    "breakables 82"
    "stacks 67"
    "boxes_table 23"
    "covered_baskets 52"
    "hiding_baskets 40"
    "toys 63"
)

throws() { # a practice game: the first ball is ready at 2 game seconds, then one every 2
    for _ in $(seq 1 "$1"); do
        printf 'wait 2.2\nswipe 540 400 %s %s\n' "$2" "$3"
    done
}

for shot in "${shots[@]}"; do
    read -r kind scene <<<"$shot"
    mkdir -p "$work/$kind"
    { printf 'wait 2.3\nswipe 540 400 540 1000\n'; } >"$work/$kind/shot.txt"
    # A fixed seed: a launch without one plays differently each time, and the pictures must repeat.
    xvfb-run -a -s "-screen 0 1200x2000x24" "$game" --seed 0 --data-dir "$work/$kind" --scene "$scene" --size 540x960 \
        --script "$work/$kind/shot.txt" --frames 80 --screenshot "$out/game_$kind.png" >"$work/$kind/log.txt" 2>&1 ||
        { cat "$work/$kind/log.txt" >&2; exit 1; }
    throws 20 540 1000 >"$work/$kind/play.txt"
    rm -rf "$work/$kind/data" && mkdir -p "$work/$kind/data"
    stats=$(LP_NUM_THREADS=2 taskset -c 0,1 xvfb-run -a -s "-screen 0 1200x2000x24" "$game" \
        --seed 0 --data-dir "$work/$kind/data" --scene "$scene" --size 540x960 --script "$work/$kind/play.txt" \
        --frames 1200 --stats 2>/dev/null | grep 'frame ms')
    printf '%-16s scene %-3s %s  %s\n' "$kind" "$scene" "$out/game_$kind.png" "$stats"
done
