#!/usr/bin/env bash
# Writes docs/screenshots/online_pictures.png: the avatars, then every other picture of the online
# and event screens with its stem, on the cream screen colour. Run after tools/make_pictures.sh.
# Needs ImageMagick's montage and pngquant (tools/packages.sh, QUINDLE_ART_PACKAGES).
set -euo pipefail
export LC_ALL=C

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
PICS="$ROOT/content/pictures"
OUT="$ROOT/docs/screenshots/online_pictures.png"
for tool in montage pngquant; do
  command -v "$tool" >/dev/null || { echo "online_pictures_sheet: needs $tool" >&2; exit 1; }
done

online=(
  logo_bronze logo_silver logo_gold logo_allstar logo_friendly
  cup_bronze cup_silver cup_gold cup_allstar cup_friendly
  status_waiting status_won status_lost status_draw status_expired
  waiting_rival title_total_points bg_match_win bg_match_lose
  tab_off tab_on board_off board_on newgame_random newgame_friendly
  btn_event_off btn_event_on btn_refresh btn_friends btn_add_friend btn_remove_friend btn_invite_friend
  row_plain row_second row_disabled panel_popup field_frame
  flag_team1 flag_team2 flag_none card_flag0 card_flag1 card_flag2
  cup_event winners_ribbon btn_locked btn_playable
)
files=()
for stem in "${online[@]}"; do files+=("$PICS/$stem.png"); done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
common=(-background '#fdf3e1' +set date:create +set date:modify -define png:exclude-chunks=date,time)
montage "$PICS"/Char/avatar/avatar_*.png -tile 10x -geometry 120x120+6+6 "${common[@]}" "$work/avatars.png"
montage -font DejaVu-Sans -pointsize 12 -label '%t' "${files[@]}" -tile 10x -geometry 120x120+6+6 \
  "${common[@]}" "$work/others.png"
montage "$work/avatars.png" "$work/others.png" -tile 1x -geometry +0+12 "${common[@]}" "$work/sheet.png"
pngquant --quality=50-90 --speed=1 --strip --force --output "$OUT" -- "$work/sheet.png"
echo "online_pictures_sheet: $OUT"
