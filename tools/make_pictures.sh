#!/usr/bin/env bash
# Regenerates every picture in content/pictures/ from the SVG sources in tools/art/.
#
# Run from anywhere: tools/make_pictures.sh [--render-only]
#   default        first rewrites tools/art/*.svg with tools/make_pictures.py, then renders them
#   --render-only  renders the committed SVGs as they are (no Python needed)
# Needs: rsvg-convert (Debian: librsvg2-bin) and the DejaVu fonts (fonts-dejavu-core), which
# draw every letter and digit in the pictures; pngquant, which stores the pictures whose SVG is
# marked "indexed" with a palette; for the default mode also python3 with PIL (python3-pil), which
# measures the wordmark's letters. tools/packages.sh lists them (QUINDLE_ART_PACKAGES).
#
# A source in a subfolder of tools/art/ (Char/avatar/avatar_00.svg) becomes the picture of the
# same path under content/pictures/.
#
# Output is repeatable: the SVGs are written out by hand (no random numbers, no dates) and
# rsvg-convert draws the same SVG to the same bytes. Every picture is rendered at 1:1, its
# size in pixels being the size it has on the 1080 x 1920 reference screen.
set -euo pipefail
export LC_ALL=C

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
ART="$ROOT/tools/art"
OUT="$ROOT/content/pictures"

render_only=0
case "${1:-}" in
  "") ;;
  --render-only) render_only=1 ;;
  *) echo "usage: tools/make_pictures.sh [--render-only]" >&2; exit 2 ;;
esac

# shellcheck source=tools/packages.sh
source "$ROOT/tools/packages.sh"
install_packages "${QUINDLE_ART_PACKAGES[@]}"

if ! command -v rsvg-convert >/dev/null; then
  echo "make_pictures: needs rsvg-convert (Debian: librsvg2-bin)" >&2
  exit 1
fi
if ! command -v pngquant >/dev/null; then
  echo "make_pictures: needs pngquant (Debian: pngquant)" >&2
  exit 1
fi
font=$(fc-match -f '%{file}' 'DejaVu Sans:bold' 2>/dev/null || true)
if [[ "$font" != *DejaVuSans-Bold.ttf ]]; then
  echo "make_pictures: needs the DejaVu Sans Bold font (Debian: fonts-dejavu-core)" >&2
  exit 1
fi

if [ "$render_only" = 0 ]; then
  # The system interpreter, since that is where Debian's python3-pil lives.
  py=/usr/bin/python3
  [ -x "$py" ] || py=python3
  if ! "$py" -c 'import PIL' 2>/dev/null; then
    echo "make_pictures: needs python3 with PIL (Debian: python3-pil), or use --render-only" >&2
    exit 1
  fi
  "$py" "$ROOT/tools/make_pictures.py"
fi

mkdir -p "$OUT"
mapfile -t sources < <(cd "$ART" && find . -name '*.svg' -type f | sed 's|^\./||' | sort)
if [ ${#sources[@]} -eq 0 ]; then
  echo "make_pictures: no SVG sources in $ART" >&2
  exit 1
fi

indexed_mark='<!-- quindle: indexed -->' # first line of a source to store with a palette
for rel in "${sources[@]}"; do
  svg="$ART/$rel"
  stem=${rel%.svg}
  dir=$(dirname "$OUT/$stem")
  mkdir -p "$dir"
  # Write beside the target and rename, so a failed render never leaves half a picture.
  tmp="$dir/.$(basename "$stem").png.tmp"
  if ! rsvg-convert --format=png --output="$tmp" "$svg"; then
    rm -f "$tmp"
    echo "make_pictures: rsvg-convert failed on $svg" >&2
    exit 1
  fi
  if [ "$(head -n 1 "$svg")" = "$indexed_mark" ]; then
    # Flat art keeps its look in 256 colours at a third of the size; pngquant's answer is the same
    # for the same input. Status 99 means the quality floor was missed: keep the full-colour file.
    status=0
    pngquant --quality=75-100 --speed=1 --strip --force --output "$tmp.q" -- "$tmp" || status=$?
    if [ "$status" = 0 ]; then
      mv -f "$tmp.q" "$tmp"
    elif [ "$status" != 99 ]; then
      rm -f "$tmp" "$tmp.q"
      echo "make_pictures: pngquant failed on $svg" >&2
      exit 1
    fi
  fi
  mv -f "$tmp" "$OUT/$stem.png"
done

# Pictures whose source has gone are left alone but named, so nobody ships a stale one unawares.
while IFS= read -r rel; do
  stem=${rel%.png}
  case "$stem" in game_[0-9][0-9]) continue ;; esac # rendered from the game scenes: tools/make_game_pictures.sh
  [ -f "$ART/$stem.svg" ] || echo "make_pictures: $OUT/$rel has no source in tools/art/" >&2
done < <(cd "$OUT" && find . -name '*.png' -type f | sed 's|^\./||' | sort)

echo "make_pictures: ${#sources[@]} pictures in $OUT"
