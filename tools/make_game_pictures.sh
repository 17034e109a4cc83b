#!/usr/bin/env bash
# Renders the practice screen's picture of every game from its own scene: each game scene is drawn
# in the real window under a virtual display without its screens (--no-ui), after the props have
# settled and the first ball waits on the counter; the stall is cut to the practice picture's 4:3
# frame and written to content/pictures/game_NN.png (NN = catalogue index), and
# content/practice_pictures.json lists them in catalogue order.
#
#   tools/make_game_pictures.sh [path/to/quindle]
# Needs: xvfb-run (xvfb) and convert (imagemagick).
set -euo pipefail
cd "$(dirname "$0")/.."
game=${1:-build/quindle}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# catalogue index and scene build index of every game, read from the catalogue header
mapfile -t rows < <(grep -oE '\{ *[0-9]+, *[0-9]+, *[0-9]+\}' src/run/GameCatalogue.h |
    tr -d '{} ' | awk -F, '{print $1, $2}')
[ "${#rows[@]}" -eq 90 ] || { echo "make_game_pictures: expected 90 catalogue rows, read ${#rows[@]}" >&2; exit 1; }

for row in "${rows[@]}"; do
    read -r index scene <<<"$row"
    mkdir -p "$work/$index"
    # 150 frames of 1/60 s: the practice start (2 game seconds) is over and the first ball waits.
    # A fixed seed: a launch without one plays differently each time, and the pictures must repeat.
    xvfb-run -a -s "-screen 0 1200x2000x24" "$game" --seed 0 --data-dir "$work/$index" --scene "$scene" --no-ui \
        --size 1080x1920 --frames 150 --screenshot "$work/$index/shot.png" >"$work/$index/log.txt" 2>&1 ||
        { cat "$work/$index/log.txt" >&2; exit 1; }
    printf '%s %s\n' "$index" "$work/$index/shot.png"
done >"$work/list.txt"

# the stall: the full width from under the awning's edge down a 4:3 frame
list=content/practice_pictures.json
{
    echo "// The picture of each practice page, one per game in catalogue order (page 1 is catalogue"
    echo "// index 0), each rendered from the game's own scene by tools/make_game_pictures.sh. Stems"
    echo "// name files in content/pictures."
    echo '{"pictures": ['
} >"$list.new"
n=0
while read -r index shot; do
    stem=$(printf 'game_%02d' "$index")
    convert "$shot" -crop 1080x810+0+500 +repage -resize 512x384 -strip "content/pictures/$stem.png"
    sep=$([ "$n" -lt 89 ] && echo "," || echo "")
    echo "  \"$stem\"$sep" >>"$list.new"
    n=$((n + 1))
done <"$work/list.txt"
echo ']}' >>"$list.new"
mv "$list.new" "$list"
echo "wrote $n pictures and $list"
