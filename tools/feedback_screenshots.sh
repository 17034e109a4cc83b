#!/usr/bin/env bash
# Photographs what the player sees of the game's feedback, in the real window under a virtual
# display at 540 x 960, into docs/screenshots/: a score popup, the pause panel, the first-launch
# hint, the ladder naming the game to come, and the consent dialog and a house ad, in Greek and in
# Turkish. The pictures are taken by the window tests that check them (FeedbackScreens in
# tests/app/test_feedback_screens.cpp), so a picture is only written when its checks pass.
#
#   tools/feedback_screenshots.sh [path/to/quindle_tests]
set -euo pipefail
cd "$(dirname "$0")/.."
tests=${1:-build/quindle_tests}
out=docs/screenshots
log=$(mktemp)
trap 'rm -f "$log"' EXIT
mkdir -p "$out"
QUINDLE_SCREENSHOT_DIR="$out" xvfb-run -a -s "-screen 0 1280x2000x24" "$tests" \
    --gtest_filter='FeedbackScreens.*' --gtest_brief=1 >"$log" 2>&1 || { cat "$log"; exit 1; }
ls "$out"/feedback_*.png
