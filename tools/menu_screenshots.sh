#!/usr/bin/env bash
# Photographs the menus in the real window under a virtual display: the main menu, the shop, the
# language panel, the practice panel and the winner screen, into docs/screenshots/. Each run starts
# on a fresh data folder whose settings stand for a player with some bucks, a few items bought and a
# few practice bests, the consent question answered and no games-service sign-in (its greeting
# would cover the top of the menu).
#
#   tools/menu_screenshots.sh [path/to/quindle]
set -euo pipefail
cd "$(dirname "$0")/.."
game=${1:-build/quindle}
out=docs/screenshots
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# shot NAME FRAMES SCRIPT [ARGS...]: frames are 1/60 s each; the splash hands over after 60.
shot() {
    local name=$1 frames=$2 script=$3
    shift 3
    mkdir -p "$work/$name"
    cat >"$work/$name/settings.json" <<'JSON'
{"GAMEBUCKS": 1234567, "GAMEOPENCOUNT": 0, "ADS_CONSENT": 1, "DIZUZAVIRUROVI1": 1,
 "GAMEBUCKSSHOP": "1-1-1-1-1-1-0-0-0-0-0-0-0-0-0",
 "GAMESCORES": "21-30-9-18-25-7-0-12-19-0-14-6-11-0-5-16-0-0-9-22"}
JSON
    printf '%b' "$script" >"$work/$name/script.txt"
    # A fixed seed: a launch without one plays differently each time, and the pictures must repeat.
    xvfb-run -a -s "-screen 0 1280x2000x24" "$game" --seed 0 --data-dir "$work/$name" --size 540x960 \
        --script "$work/$name/script.txt" --screenshot "$out/$name.png" --frames "$frames" "$@" \
        >"$work/$name/log.txt" 2>&1 || { cat "$work/$name/log.txt"; exit 1; }
    echo "$out/$name.png"
}

shot main_menu 100 'wait 3\n'
shot shop 130 'wait 2.5\npress BtnShop\nwait 1\n'
shot language 130 'wait 2.5\npress BtnLanguage\nwait 1\n'
# Page 4: a best of 18 against a target of 23, two stars.
shot practice 150 'wait 2.5\npress BtnArcade\nwait 0.2\npress BtnNext\npress BtnNext\npress BtnNext\nwait 1\n'
shot winner 40 'wait 1\n' --scene 2
