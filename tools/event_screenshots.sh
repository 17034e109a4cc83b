#!/usr/bin/env bash
# Photographs the event screens in the real window under a virtual display, into docs/screenshots/:
# the event card in both layouts, the flag panel, a team event's card and leaderboard with its bar,
# an ended event with the player's last rank and its winners, and the event result. A
# quindle-server of its own runs a schedule written here (events that run now, and one that ends a
# few seconds after the start), and tools/event_screenshots.py fills it with players and scores.
#
#   tools/event_screenshots.sh [path/to/build]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=docs/screenshots
work=$(mktemp -d)
server_pid=
cleanup() {
    if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$out" "$work/server"

now=$(date +%s)
cat >"$work/events.json" <<JSON
{"maxScorePerGame": 200, "maxShotsPerGame": 120, "lateReportSeconds": 0, "events": [
 {"id": 1, "name": "event1", "gameType": 13, "scenes": [0, 9, 19], "start": $((now - 60)), "length": 30000, "winners": 10},
 {"id": 2, "name": "event2", "gameType": 14, "scenes": [4, 13, 30], "start": $((now - 60)), "length": 200000, "winners": 10},
 {"id": 3, "name": "event3", "gameType": 15, "scenes": [15, 24, 39], "start": $((now - 60)), "length": 90000, "quota": 10, "winners": 10},
 {"id": 4, "name": "event4", "gameType": 16, "scenes": [1, 34, 40], "start": $((now - 60)), "length": 300000, "winners": 10},
 {"id": 5, "name": "event5", "gameType": 17, "scenes": [8, 21, 44], "start": $now, "length": 15, "winners": 3}
]}
JSON
"$build/quindle-server" --listen 127.0.0.1:0 --data-dir "$work/server" --events "$work/events.json" --quiet \
    >"$work/server/address" 2>"$work/server/log" &
server_pid=$!
for _ in $(seq 100); do [ -s "$work/server/address" ] && break; sleep 0.1; done
address=$(head -1 "$work/server/address")
url="http://$address/webservice11.asmx/"
# The game's device id: 32 hexadecimal digits, or the game makes a fresh one.
device=$(printf shot-player | md5sum | cut -c1-32)
python3 tools/event_screenshots.py "$url" "$device"
# The ended event's run is over 15 seconds after the start.
while [ "$(date +%s)" -le $((now + 15)) ]; do sleep 0.5; done

# shot NAME FRAMES SCRIPT [ARGS...]: frames are 1/60 s each, two game seconds a real one.
shot() {
    local name=$1 frames=$2 script=$3
    shift 3
    mkdir -p "$work/$name"
    echo '{"ADS_CONSENT": 1, "DIZUZAVIRUROVI1": 1, "GAMEMULTIPLAYER": 1}' >"$work/$name/settings.json"
    echo "$device" >"$work/$name/device-id"
    printf '%b' "$script" >"$work/$name/script.txt"
    xvfb-run -a -s "-screen 0 1280x2000x24" "$build/quindle" --seed 0 --data-dir "$work/$name" --size 540x960 \
        --server "$url" --script "$work/$name/script.txt" --screenshot "$out/$name.png" --frames "$frames" "$@" \
        >"$work/$name/log.txt" 2>&1 || { cat "$work/$name/log.txt"; exit 1; }
    echo "$out/$name.png"
}

shot events_card 90 'wait 2\n' --scene 97
shot events_flag 120 'wait 2\npress BtnRight\npress BtnRight\npress BtnGame\nwait 1\n' --scene 97
# With a team chosen the team event's leaderboard opens, with the two teams' totals on its bar.
python3 tools/event_screenshots.py "$url" "$device" team
shot events_team_card 90 'wait 2\npress BtnRight\npress BtnRight\n' --scene 97
shot events_team 150 'wait 2\npress BtnRight\npress BtnRight\npress BtnLeaderboard\nwait 2\n' --scene 97
shot events_ended 120 'wait 2\npress BtnLeft\nwait 1\n' --scene 97
shot events_winners 150 'wait 2\npress BtnLeft\npress BtnWinner\nwait 2\n' --scene 97
shot event_result 60 'wait 1\n' --scene 98
