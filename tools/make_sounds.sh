#!/usr/bin/env bash
# Regenerates every clip in content/sounds/ (25 effects plus the music loop) from nothing but sox.
#
# Run from anywhere: tools/make_sounds.sh
# Needs: sox with ogg/vorbis support (Debian: sox + libsox-fmt-base), awk.
#
# Output is byte-for-byte repeatable: sox runs with -R, which fixes the seeds of its noise
# generators and dither, and all the timings and pitches below are written out, never drawn.
# Clip index N matches the game's sound number N, so the files sort in the order the player
# loads them.
set -euo pipefail
export LC_ALL=C

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
OUT="$ROOT/content/sounds"
W=$(mktemp -d)
trap 'rm -rf "$W"' EXIT
RATE=44100
# Work files are 32-bit float so the many mixing steps do not pile up rounding noise.
F=(-b 32 -e floating-point)

formats=$(sox -h 2>&1 || true)
if ! grep -qw vorbis <<<"$formats"; then
  echo "make_sounds: needs sox with ogg/vorbis support (Debian: sox libsox-fmt-base)" >&2
  exit 1
fi

# --- helpers -------------------------------------------------------------------------------

# sox in repeatable mode; a clipped sample anywhere is a recipe bug, so it stops the build.
sx() {
  local err
  if ! err=$(sox -R -V2 "$@" 2>&1 >/dev/null); then
    printf 'sox failed: sox %s\n%s\n' "$*" "$err" >&2
    return 1
  fi
  if grep -q clipped <<<"$err"; then
    printf 'clipping in: sox %s\n%s\n' "$*" "$err" >&2
    return 1
  fi
}

calc() { awk "BEGIN { printf \"%.4f\", $1 }"; }
hz() { calc "440 * 2 ^ (($1 - 69) / 12)"; } # MIDI note number -> Hz

# gen NAME EFFECTS... : synthesise a mono part from silence.
gen() { sx -r "$RATE" -c 1 -n "${F[@]}" "$W/$1.wav" "${@:2}"; }

# fx NAME SRC EFFECTS... : derive a part from another one.
fx() { sx "$W/$2.wav" "${F[@]}" "$W/$1.wav" "${@:3}"; }

# slice NAME SRC OFFSET DUR EFFECTS... : a stretch of a long noise bed, so every burst gets
# its own grain even though the generators are seeded identically on each run.
slice() { fx "$1" "$2" trim "$3" "$4" "${@:5}"; }

# ping NAME HZ DUR [WAVE] : a struck partial; 1 ms attack, then an exponential decay that
# reaches -100 dB exactly at DUR (so T60 is 0.6 * DUR).
ping() { gen "$1" synth "$3" "${4:-sine}" "$2" vol 0.9 fade h 0.001 fade l 0 "$3" "$3"; }

# burst NAME SRC OFFSET DUR FILTER... : a noise grain with a hard edge and exponential tail.
burst() { slice "$1" "$2" "$3" "$4" "${@:5}" fade h 0.0004 fade l 0 "$4" "$4"; }

# mix NAME "PART VOLUME [DELAY]"... : sum parts, each scaled and started DELAY seconds in.
mix() {
  local name=$1 k=0 p v d
  shift
  local args=()
  for item in "$@"; do
    read -r p v d <<<"$item"
    k=$((k + 1))
    sx "$W/$p.wav" "${F[@]}" "$W/$name.m$k.wav" pad "${d:-0}"
    args+=(-v "$v" "$W/$name.m$k.wav")
  done
  if ((k == 1)); then
    sx "${args[@]}" "${F[@]}" "$W/$name.wav"
  else
    sx -m "${args[@]}" "${F[@]}" "$W/$name.wav"
  fi
  rm -f "$W/$name".m*.wav
}

# glide NAME WAVE DUR STEP EXPR [DUTY] : a tone whose frequency follows EXPR, an awk
# expression of t in seconds (PI is defined). The tone is built from STEP-long linear sweeps;
# each one starts at the phase where the previous one ended, so there is no seam to hear.
# This is the only way to get vibrato, trills and pitch contours out of sox, whose own
# "fmod" multiplies signals rather than modulating frequency.
glide() {
  local name=$1 wave=$2 dur=$3 step=$4 expr=$5 duty=${6:-}
  local segs=() k=0 n fa fb ph
  while read -r n fa fb ph; do
    k=$((k + 1))
    # shellcheck disable=SC2086 # an empty duty must vanish
    sx -r "$RATE" -c 1 -n "${F[@]}" "$W/$name.g$k.wav" synth "${n}s" "$wave" "$fa:$fb" 0 "$ph" $duty
    segs+=("$W/$name.g$k.wav")
  done < <(awk -v D="$dur" -v S="$step" -v R="$RATE" '
    function f(t) { return '"$expr"' }
    BEGIN {
      PI = atan2(0, -1); total = int(D * R + 0.5); per = int(S * R + 0.5); ph = 0; s = 0
      while (s < total) {
        n = (total - s < per) ? total - s : per
        fa = f(s / R); fb = f((s + n) / R)
        printf "%d %.4f %.4f %.6f\n", n, fa, fb, ph * 100
        ph += (fa + fb) / 2 * n / R; ph -= int(ph); s += n
      }
    }')
  sx "${segs[@]}" "${F[@]}" "$W/$name.wav"
  rm -f "${segs[@]}"
}

# chime NAME MIDI DUR : soft bell, the fundamental plus two overtones that die sooner.
chime() {
  local f
  f=$(hz "$2")
  ping "$1.p1" "$f" "$3"
  ping "$1.p2" "$(calc "$f * 2")" "$(calc "$3 * 0.5")"
  ping "$1.p3" "$(calc "$f * 3")" "$(calc "$3 * 0.3")"
  mix "$1" "$1.p1 0.62" "$1.p2 0.25" "$1.p3 0.1"
}

# lead NAME MIDI DUR RELEASE : bright arcade lead (square over triangle, rounded off).
lead() {
  local f
  f=$(hz "$2")
  gen "$1.s" synth "$3" square "$f"
  gen "$1.t" synth "$3" triangle "$f"
  mix "$1.m" "$1.s 0.22" "$1.t 0.55"
  fx "$1" "$1.m" lowpass 3800 fade h 0.004 -0 "$4"
}

# brass NAME MIDI DUR RELEASE [VIBRATO] : two slightly detuned sawtooths through a soft
# low-pass; a vibrato that fades in after a quarter second on long notes.
brass() {
  local f
  f=$(hz "$2")
  if [[ ${5:-} == vib ]]; then
    local v='(1 + 0.006 * sin(2 * PI * 5.5 * t) * (t > 0.25 ? 1 : t / 0.25))'
    glide "$1.a" sawtooth "$3" 0.005 "$f * $v"
    glide "$1.b" sawtooth "$3" 0.005 "$f * 1.004 * $v"
  else
    gen "$1.a" synth "$3" sawtooth "$f"
    gen "$1.b" synth "$3" sawtooth "$(calc "$f * 1.004")"
  fi
  mix "$1.m" "$1.a 0.4" "$1.b 0.4"
  fx "$1" "$1.m" lowpass 2400 lowpass 3200 fade h 0.018 -0 "$4"
}

# finish PART FILE : DC-free, click-free at both ends, peak at -1 dBFS, 16-bit mono WAV.
finish() {
  sx "$W/$1.wav" -b 16 -e signed-integer -c 1 -r "$RATE" "$OUT/$2.wav" \
    highpass 20 fade h 0.002 -0 0.006 gain -n -1
}

# --- noise beds ----------------------------------------------------------------------------
rm -rf "$OUT"/*.wav "$OUT"/music.ogg
mkdir -p "$OUT"
gen wn synth 20 whitenoise vol 0.5
gen pn synth 20 pinknoise vol 0.5
gen bn synth 20 brownnoise vol 0.5

# --- 00 menu: button click — a crisp falling pip on a tiny tick -----------------------------
gen 00a synth 0.05 sine 2300/1150 vol 0.9 fade h 0.0005 fade l 0 0.05 0.05
burst 00b wn 0.10 0.006 highpass 3000
ping 00c 720 0.04
mix 00 "00a 0.5" "00b 0.3" "00c 0.25"
finish 00 00_menu

# --- 01 level: rising chime, C major arpeggio C6 E6 G6 C7 -----------------------------------
chime 01a 84 0.55
chime 01b 88 0.55
chime 01c 91 0.55
chime 01d 96 0.75
mix 01 "01a 0.4 0" "01b 0.4 0.07" "01c 0.4 0.14" "01d 0.4 0.21"
finish 01 01_level

# --- 02 valid: point scored — bright glockenspiel "ding" on A6 ------------------------------
# Bar partials 1, 2.76, 5.4 give the glockenspiel colour; the octave adds sparkle.
ping 02a 1760 0.7
ping 02b 3520 0.35
ping 02c 4858 0.2
ping 02d 9504 0.07
burst 02n wn 0.3 0.004 highpass 4000
mix 02 "02a 0.55" "02b 0.18" "02c 0.12" "02d 0.05" "02n 0.1"
finish 02 02_valid

# --- 03 invalid: dull "bzzt" — two clashing low sawtooths sagging in pitch, plus a thud -------
gen 03a synth 0.34 sawtooth 140/104 vol 0.5
gen 03b synth 0.34 sawtooth 149/110 vol 0.5
mix 03m "03a 0.5" "03b 0.5"
fx 03buzz 03m lowpass 650 lowpass 650 fade h 0.006 -0 0.08
gen 03t synth 0.2 sine 90/50 vol 0.9 fade h 0.002 fade l 0 0.2 0.2
mix 03 "03buzz 0.65" "03t 0.35"
finish 03 03_invalid

# --- 04 whistle: referee's pea whistle ------------------------------------------------------
# A steady ~2.95 kHz tone; the pea spinning in the chamber makes a 34 Hz trill, which is both
# a pitch wobble (+-3 %) and a strong loudness flutter; breath noise around the tone flutters
# with it. The pitch scoops up 7 % in the first 25 ms as the blowing pressure builds.
W04='(1 - 0.07 * exp(-t / 0.025)) * (1 + 0.03 * sin(2 * PI * 34 * t))'
glide 04a sine 0.85 0.002 "2950 * $W04"
glide 04b sine 0.85 0.002 "5900 * $W04"
slice 04n wn 0.5 0.85 sinc 2300-3700
mix 04m "04a 0.72" "04b 0.06" "04n 0.2"
fx 04 04m tremolo 34 55 fade h 0.02 -0 0.07
finish 04 04_whistle

# --- 05 win: short major arpeggio C5 E5 G5 C6, last note held with a bell on top -------------
lead 05a 72 0.11 0.05
lead 05b 76 0.11 0.05
lead 05c 79 0.11 0.05
lead 05d 84 0.65 0.45
lead 05e 76 0.65 0.45
lead 05f 79 0.65 0.45
chime 05g 96 0.6
mix 05 "05a 0.4 0" "05b 0.4 0.1" "05c 0.4 0.2" "05d 0.4 0.3" "05e 0.18 0.3" "05f 0.18 0.3" \
  "05g 0.15 0.3"
finish 05 05_win

# --- 06 lose: sad trombone, G4 F#4 F4 then a drooping, wobbling E4 ---------------------------
i=0
for m in 67 66 65; do
  f=$(hz $m)
  gen 06s$i synth 0.26 sawtooth "$f" vol 0.5
  gen 06t$i synth 0.26 sawtooth "$(calc "$f * 1.003")" vol 0.5
  mix 06u$i "06s$i 0.5" "06t$i 0.5"
  fx 06n$i 06u$i lowpass 1200 lowpass 1400 fade h 0.025 -0 0.07
  i=$((i + 1))
done
f=$(hz 64)
glide 06l sawtooth 0.7 0.002 "$f * (1 - 0.05 * t / 0.7) * (1 + 0.014 * sin(2 * PI * 5.5 * t))"
fx 06lf 06l vol 0.5 lowpass 1200 lowpass 1400 fade h 0.025 -0 0.3
mix 06 "06n0 0.7 0" "06n1 0.7 0.27" "06n2 0.7 0.54" "06lf 0.7 0.81"
finish 06 06_lose

# --- 07 woodDestroy: planks cracking — a chain of filtered noise cracks over woody knocks -----
# columns: start, length, band low, band high, level
crack=(
  "0.000 0.030 600 4000 1.0"
  "0.028 0.020 900 5000 0.7"
  "0.065 0.035 500 3000 0.8"
  "0.110 0.015 1200 6000 0.5"
  "0.150 0.040 400 2500 0.6"
  "0.205 0.018 1000 5000 0.45"
  "0.260 0.030 600 3500 0.4"
  "0.330 0.012 1500 7000 0.3"
  "0.400 0.025 500 3000 0.3"
  "0.480 0.015 900 5000 0.2"
)
parts=()
k=0
for c in "${crack[@]}"; do
  read -r t d lo hi v <<<"$c"
  burst "07c$k" wn "$(calc "1 + $k * 0.37")" "$d" sinc "$lo-$hi"
  parts+=("07c$k $(calc "$v * 0.4") $t")
  k=$((k + 1))
done
burst 07r0 wn 6 0.14 bandpass 430 6q
burst 07r1 wn 6.5 0.12 bandpass 610 6q
burst 07r2 wn 7 0.15 bandpass 380 6q
gen 07th synth 0.25 sine 95/60 vol 0.9 fade h 0.002 fade l 0 0.25 0.25
mix 07 "${parts[@]}" "07r0 0.5 0" "07r1 0.4 0.065" "07r2 0.35 0.15" "07th 0.35 0"
finish 07 07_woodDestroy

# --- 08 friction: a scrape — banded noise with an irregular stick-slip flutter ---------------
slice 08a pn 0 0.85 bandpass 1700 1q bandpass 1700 1q
slice 08b wn 2 0.85 highpass 3500 lowpass 8000
mix 08m "08a 0.75" "08b 0.05"
fx 08 08m tremolo 19 55 tremolo 7.3 40 tremolo 43 25 fade h 0.06 -0 0.2
finish 08 08_friction

# --- 09 woodHit: a short, bright wooden knock ------------------------------------------------
ping 09a 610 0.1
ping 09b 1480 0.06
ping 09c 2520 0.035
gen 09d synth 0.14 sine 190/140 vol 0.9 fade h 0.001 fade l 0 0.14 0.14
burst 09n wn 3 0.012 bandpass 1400 1.5q
mix 09 "09a 0.4" "09b 0.22" "09c 0.1" "09d 0.3" "09n 0.35"
finish 09 09_woodHit

# --- 10 woodHit2: a lower, hollow knock with a small rebound ---------------------------------
ping 10a 360 0.18
ping 10b 905 0.1
ping 10c 1710 0.05
gen 10d synth 0.2 sine 125/95 vol 0.9 fade h 0.001 fade l 0 0.2 0.2
burst 10n wn 4 0.015 bandpass 900 1.2q
burst 10r wn 4.5 0.12 bandpass 360 8q
mix 10k "10a 0.35" "10b 0.18" "10c 0.08" "10d 0.3" "10n 0.3" "10r 0.3"
mix 10 "10k 0.7 0" "10k 0.25 0.085"
finish 10 10_woodHit2

# --- 11 ropeJump: a swish, then a taut rope twanging (pitch overshoots and settles) ----------
slice 11w pn 3 0.28 bandpass 900 0.8q fade q 0.16 0.28 0.12
glide 11t sawtooth 0.6 0.002 '98 * (1 + 0.22 * exp(-t / 0.025)) * (1 + 0.006 * sin(2 * PI * 6 * t))'
fx 11b 11t vol 0.5 lowpass 2800 fade h 0.002 fade l 0 0.2 0.2
fx 11d 11t vol 0.5 lowpass 700 fade h 0.002 fade l 0 0.6 0.6
mix 11 "11w 0.35 0" "11b 0.4 0.16" "11d 0.6 0.16"
finish 11 11_ropeJump

# --- 12 rolingBall: low rumble with a slow roll and faint seam bumps -------------------------
slice 12a bn 0 1.3 lowpass 260 lowpass 260 highpass 40
fx 12b 12a tremolo 5.3 30 tremolo 11.7 25
burst 12c wn 5 0.01 bandpass 500 2q
bumps=()
for t in 0.10 0.30 0.50 0.70 0.90 1.10; do bumps+=("12c 0.06 $t"); done
mix 12m "12b 0.9" "${bumps[@]}"
fx 12 12m fade q 0.15 -0 0.4
finish 12 12_rolingBall

# --- 13 winner: triumphant brass fanfare with timpani and a cymbal on the final chord --------
brass 13a 67 0.11 0.04
brass 13b 72 0.45 0.12
brass 13c 67 0.16 0.05
brass 13d 72 0.12 0.04
brass 13e 76 0.12 0.04
brass 13f 60 1.5 0.9 vib
brass 13g 72 1.5 0.9 vib
brass 13h 76 1.5 0.9 vib
brass 13i 79 1.5 0.9 vib
brass 13j 84 1.5 0.9 vib
brass 13k 55 0.45 0.12
gen 13t1 synth 0.6 sine 131/124 vol 0.9 fade h 0.003 fade l 0 0.6 0.6
gen 13t2 synth 0.3 sine 98/94 vol 0.9 fade h 0.003 fade l 0 0.3 0.3
gen 13t3 synth 0.9 sine 131/124 vol 0.9 fade h 0.003 fade l 0 0.9 0.9
burst 13cy wn 8 1.4 highpass 4500
burst 13cs wn 9.5 0.6 highpass 5000
mix 13 "13a 0.28 0" "13a 0.28 0.13" "13a 0.28 0.26" "13b 0.28 0.39" "13k 0.16 0.39" \
  "13c 0.28 0.88" "13d 0.28 1.06" "13e 0.28 1.2" \
  "13f 0.14 1.34" "13g 0.18 1.34" "13h 0.16 1.34" "13i 0.16 1.34" "13j 0.16 1.34" \
  "13t1 0.3 0.39" "13t2 0.22 0.88" "13t3 0.3 1.34" "13cs 0.08 0.39" "13cy 0.14 1.34"
finish 13 13_winner

# --- 14 coinflic: a coin flicked — "ti-ting" of a small metal disc ---------------------------
# Free-disc mode ratios 1 : 1.73 : 2.33 : 3.91 above 3.25 kHz; the lowest mode is split in two
# 13 Hz apart, which gives the shimmer real coins have; everything dies within half a second.
ping 14a 3250 0.45
ping 14b 3263 0.45
ping 14c 5623 0.28
ping 14d 7573 0.18
ping 14e 12708 0.06
burst 14n wn 8 0.003 highpass 6000
mix 14s "14a 0.28" "14b 0.28" "14c 0.2" "14d 0.12" "14e 0.05" "14n 0.15"
mix 14s2 "14a 0.2" "14b 0.2" "14c 0.26" "14d 0.18" "14e 0.08" "14n 0.12"
mix 14 "14s 0.8 0" "14s2 0.45 0.075"
finish 14 14_coinflic

# --- 15 metal: a struck steel plate — clang of inharmonic, beating partials ------------------
parts=()
k=0
for p in "312 1.1 0.3" "317 1.1 0.2" "784 0.9 0.25" "1196 0.7 0.2" "1690 0.55 0.15" \
  "2340 0.4 0.12" "3170 0.3 0.08" "4411 0.18 0.05"; do
  read -r f d v <<<"$p"
  ping "15p$k" "$f" "$d"
  parts+=("15p$k $v")
  k=$((k + 1))
done
burst 15n wn 9 0.01 sinc 1500-8000
gen 15th synth 0.12 sine 110/80 vol 0.9 fade h 0.001 fade l 0 0.12 0.12
mix 15 "${parts[@]}" "15n 0.3" "15th 0.2"
finish 15 15_metal

# --- 16 trampolin: cartoon spring "boing" — pitch leaps up with a decaying 13 Hz wobble ------
B16='(150 + 170 * (1 - exp(-t / 0.035))) * (1 + 0.08 * exp(-t / 0.4) * sin(2 * PI * 13 * t))'
glide 16a sine 0.65 0.002 "$B16"
glide 16b sine 0.65 0.002 "2 * $B16"
gen 16th synth 0.1 sine 80/50 vol 0.9 fade h 0.001 fade l 0 0.1 0.1
mix 16m "16a 0.65" "16b 0.15"
fx 16s 16m fade h 0.003 fade t 0 0.65 0.65
mix 16 "16s 0.8" "16th 0.2"
finish 16 16_trampolin

# --- 17 box: cardboard box thump — soft low thud, papery body, a flap slap -------------------
gen 17a synth 0.18 sine 95/55 vol 0.9 fade h 0.002 fade l 0 0.18 0.18
burst 17b wn 10 0.09 bandpass 420 1.5q bandpass 420 1.5q
burst 17c wn 11 0.035 sinc 800-3500
burst 17d pn 5 0.12 bandpass 250 2q
mix 17 "17a 0.45" "17b 0.5" "17c 0.15" "17d 0.4"
finish 17 17_box

# --- 18 duck: "quack" ------------------------------------------------------------------------
# A narrow pulse wave (rich, buzzy harmonics) whose pitch rises then sags, through nasal
# resonances: a first formant that slides from 950 Hz to 1400 Hz as the bill opens (two
# band-passes cross-faded), a fixed one at 2.4 kHz, and the lows cut away; a 48 Hz flutter
# adds the rasp.
glide 18a square 0.26 0.001 '(t < 0.035) ? 240 + 60 * t / 0.035 : 300 - 100 * (t - 0.035) / 0.225' 20
fx 18q 18a vol 0.3
fx 18f1 18q bandpass 950 2.5q bandpass 950 2.5q fade t 0 0.26 0.26
fx 18f2 18q bandpass 1400 2.5q bandpass 1400 2.5q fade t 0.26
fx 18f3 18q bandpass 2400 3q
fx 18hi 18q highpass 500 lowpass 3500
mix 18m "18f1 0.5" "18f2 0.5" "18f3 0.35" "18hi 0.12"
fx 18 18m highpass 380 lowpass 5000 tremolo 48 35 fade h 0.012 -0 0.07
finish 18 18_duck

# --- 19 bear: low growl — rough, detuned sawtooths with a 26 Hz rattle and breath ------------
B19='70 + 25 * sin(PI * t / 1.1) - 8 * t / 1.1 + 3 * sin(2 * PI * 7.3 * t) + 2 * sin(2 * PI * 11.9 * t)'
glide 19a sawtooth 1.1 0.002 "$B19"
glide 19b sawtooth 1.1 0.002 "1.035 * ($B19)"
mix 19v "19a 0.4" "19b 0.4"
fx 19lp 19v lowpass 1100 lowpass 1100
fx 19f 19lp bandpass 480 1q
slice 19br bn 10 1.1 lowpass 700 highpass 60
mix 19m "19lp 0.6" "19f 0.5" "19br 0.3"
fx 19 19m tremolo 26 65 fade h 0.12 -0 0.3
finish 19 19_bear

# --- 20 ball: rubber ball bounce — round "bop" falling in pitch ------------------------------
gen 20a synth 0.16 sine 330/160 vol 0.9 fade h 0.001 fade l 0 0.16 0.16
gen 20b synth 0.07 sine 660/320 vol 0.9 fade h 0.001 fade l 0 0.07 0.07
burst 20n wn 12 0.006 bandpass 1800 1q
mix 20 "20a 0.6" "20b 0.2" "20n 0.2"
finish 20 20_ball

# --- 21 pinpon: table-tennis ball — tiny hollow "pok" with a sharp click ---------------------
ping 21a 1700 0.05
ping 21b 3900 0.03
ping 21c 5600 0.015
burst 21n wn 13 0.003 highpass 2500
mix 21 "21a 0.5" "21b 0.25" "21c 0.1" "21n 0.35"
finish 21 21_pinpon

# --- 22 glass: a pane shattering -------------------------------------------------------------
# A hard-edged high crack with a short crunch under it, then a thinning spray of very short
# bright noise grains (the shards hitting), and scattered high, inharmonic pings that ring
# briefly (falling pieces); each ping carries a 2.41x overtone, which keeps it glassy, not bell.
burst 22k wn 14 0.05 highpass 1800
burst 22c wn 14.5 0.04 sinc 400-2000
parts=("22k 0.5 0" "22c 0.25 0")
k=0
for s in "0.012 0.012 4000 0.45" "0.035 0.008 5000 0.40" "0.058 0.015 3500 0.40" \
  "0.090 0.006 6000 0.30" "0.115 0.010 4500 0.30" "0.160 0.007 5000 0.25" \
  "0.205 0.012 4000 0.22" "0.270 0.006 6000 0.16" "0.330 0.009 4500 0.13" \
  "0.420 0.005 5500 0.10" "0.520 0.007 5000 0.07"; do
  read -r t d hp v <<<"$s"
  burst "22s$k" wn "$(calc "15 + $k * 0.21")" "$d" highpass "$hp"
  parts+=("22s$k $(calc "$v * 0.6") $t")
  k=$((k + 1))
done
k=0
for s in "0.015 5230 0.20 0.30" "0.030 7410 0.14 0.25" "0.050 3980 0.22 0.28" \
  "0.075 6120 0.12 0.22" "0.095 8830 0.09 0.18" "0.120 4710 0.18 0.22" \
  "0.150 6950 0.11 0.18" "0.185 3420 0.20 0.18" "0.220 5890 0.12 0.15" \
  "0.260 8120 0.08 0.12" "0.300 4390 0.16 0.14" "0.350 6610 0.10 0.11" \
  "0.410 5070 0.14 0.10" "0.480 7730 0.08 0.08" "0.560 4160 0.12 0.07" \
  "0.650 6280 0.09 0.05" "0.740 5480 0.10 0.04"; do
  read -r t f d v <<<"$s"
  ping "22t$k.a" "$f" "$d"
  ping "22t$k.b" "$(calc "$f * 2.41")" "$(calc "$d * 0.5")"
  mix "22t$k" "22t$k.a 0.75" "22t$k.b 0.25"
  parts+=("22t$k $(calc "$v * 0.6") $t")
  k=$((k + 1))
done
mix 22 "${parts[@]}"
finish 22 22_glass

# --- 23 notfy: notification — two soft chimes rising a fifth, A5 then E6 ---------------------
chime 23a 81 0.6
chime 23b 88 0.7
mix 23 "23a 0.5 0" "23b 0.5 0.16"
finish 23 23_notfy

# --- 24 tires: a squeal — wavering high tone over screechy narrow-band noise and road rumble -
T24='1250 - 180 * t + 45 * sin(2 * PI * 5.2 * t) + 22 * sin(2 * PI * 13.7 * t)'
glide 24a triangle 1.2 0.002 "$T24"
fx 24al 24a vol 0.8 lowpass 7000
glide 24b sine 1.2 0.002 "2 * ($T24)"
slice 24n wn 16 1.2 bandpass 1250 6q bandpass 1250 6q
slice 24r pn 12 1.2 bandpass 300 1q
mix 24m "24al 0.6" "24b 0.15" "24n 0.6" "24r 0.15"
fx 24 24m tremolo 31 30 fade h 0.04 -0 0.35
finish 24 24_tires

# --- music: carousel waltz in C, 16 bars of 3/4 ----------------------------------------------
# A calliope-like melody over oom-pah-pah: tuba bass on beat one, chord stabs and a brushed
# "chick" on beats two and three, a soft kick under the bass. Every note is rendered to an
# exact whole number of samples and ends inside its own slot, so the tracks line up to the
# sample; the reverb tail that runs past the end is folded back onto the start, which makes
# the loop point seamless.
BEAT=16500 # samples per beat: about 160 beats per minute
BARS=16
LOOP=$((BEAT * 3 * BARS))

# mnote OUT MIDI SAMPLES : calliope pipe — four harmonics, steam-organ tremolo, 80 % gate.
mnote() {
  local f g
  f=$(hz "$2")
  g=$(($3 * 80 / 100))
  sx -r "$RATE" -c 4 -n -c 1 "${F[@]}" "$1" \
    synth "$3s" sine "$f" sine "$(calc "$f * 2")" sine "$(calc "$f * 3")" sine "$(calc "$f * 4")" \
    remix 1v0.5,2v0.22,3v0.1,4v0.05 tremolo 6.5 20 fade q 0.012 "${g}s" 0.05 \
    pad 0 "$3s" trim 0 "$3s"
}

# glock OUT MIDI SAMPLES : glockenspiel doubling, forced silent by the end of its slot.
glock() {
  local f
  f=$(hz "$2")
  sx -r "$RATE" -c 2 -n -c 1 "${F[@]}" "$1" \
    synth "$3s" sine "$f" sine "$(calc "$f * 2.76")" remix 1v0.5,2v0.12 \
    fade h 0.001 fade l 0 "$3s" "$3s" pad 0 "$3s" trim 0 "$3s"
}

# Melody as MIDI note and length in half-beats, bar by bar (C C G7 G7 G7 G7 C C | F F C C D7
# G7 C G7); the last bar walks down to G4 to lead back into the first.
melody=(
  72 2 76 2 79 2 84 4 79 2 83 1 81 1 79 2 77 2 74 4 67 2
  71 2 74 2 77 2 83 4 81 1 79 1 76 2 79 2 76 2 72 4 67 2
  69 2 72 2 77 2 81 4 79 1 77 1 76 2 79 2 84 2 79 4 76 2
  78 2 81 2 84 2 83 2 81 1 79 1 77 2 76 2 74 1 76 1 72 2 74 2 71 2 67 2
)
HALF=$((BEAT / 2))
mel=()
gl=()
k=0
for ((i = 0; i < ${#melody[@]}; i += 2)); do
  n=$((melody[i + 1] * HALF))
  mnote "$W/mm$k.wav" "${melody[i]}" "$n"
  glock "$W/mg$k.wav" "$((melody[i] + 12))" "$n"
  mel+=("$W/mm$k.wav")
  gl+=("$W/mg$k.wav")
  k=$((k + 1))
done
sx "${mel[@]}" "${F[@]}" "$W/m_mel.wav"
sx "${gl[@]}" "${F[@]}" "$W/m_glk.wav"

# Per bar: bass note, then the chord played on beats two and three.
bass=(48 43 43 50 43 50 48 43 41 48 48 43 50 43 48 43)
chord=("55 60 64" "55 59 65" "55 59 65" "55 59 65" "55 59 65" "55 59 65" "55 60 64" "55 60 64"
  "57 60 65" "57 60 65" "55 60 64" "55 60 64" "54 57 60" "55 59 65" "55 60 64" "55 59 65")
BAR=$((BEAT * 3))
sx -r "$RATE" -c 1 -n "${F[@]}" "$W/m_rest.wav" trim 0 "${BEAT}s"
# The kick and chick are the same every beat, so they are made once.
sx -r "$RATE" -c 1 -n "${F[@]}" "$W/m_kick.wav" synth 0.12 sine 70/45 fade h 0.002 fade l 0 0.12 0.12 \
  pad 0 "${BEAT}s" trim 0 "${BEAT}s"
sx "$W/wn.wav" "${F[@]}" "$W/m_chick.wav" trim 3 0.05 highpass 6000 fade h 0.001 fade l 0 0.05 0.05 \
  pad 0 "${BEAT}s" trim 0 "${BEAT}s"
bs=()
cs=()
ds=()
for ((b = 0; b < BARS; b++)); do
  f=$(hz "${bass[b]}")
  sx -r "$RATE" -c 2 -n -c 1 "${F[@]}" "$W/mb$b.wav" \
    synth 0.24 triangle "$f" sine "$(calc "$f * 2")" remix 1v0.7,2v0.2 lowpass 900 \
    fade h 0.015 -0 0.1 pad 0 "${BAR}s" trim 0 "${BAR}s"
  read -r c1 c2 c3 <<<"${chord[b]}"
  sx -r "$RATE" -c 3 -n -c 1 "${F[@]}" "$W/mc$b.wav" \
    synth 0.16 square "$(hz "$c1")" square "$(hz "$c2")" square "$(hz "$c3")" \
    remix 1v0.2,2v0.2,3v0.2 lowpass 1800 fade h 0.006 -0 0.06 pad 0 "${BEAT}s" trim 0 "${BEAT}s"
  bs+=("$W/mb$b.wav")
  cs+=("$W/m_rest.wav" "$W/mc$b.wav" "$W/mc$b.wav")
  ds+=("$W/m_kick.wav" "$W/m_chick.wav" "$W/m_chick.wav")
done
sx "${bs[@]}" "${F[@]}" "$W/m_bass.wav"
sx "${cs[@]}" "${F[@]}" "$W/m_chd.wav"
sx "${ds[@]}" "${F[@]}" "$W/m_drm.wav"

for t in mel glk bass chd drm; do
  got=$(soxi -s "$W/m_$t.wav")
  if ((got != LOOP)); then
    echo "music track $t is $got samples, expected $LOOP" >&2
    exit 1
  fi
done

sx -m -v 0.42 "$W/m_mel.wav" -v 0.1 "$W/m_glk.wav" -v 0.4 "$W/m_bass.wav" -v 0.22 "$W/m_chd.wav" \
  -v 0.12 "$W/m_drm.wav" "${F[@]}" "$W/m_dry.wav"
sx "$W/m_dry.wav" "${F[@]}" "$W/m_wet.wav" pad 0 2 reverb 35 50 60 0 0 -4
sx "$W/m_wet.wav" "${F[@]}" "$W/m_body.wav" trim 0 "${LOOP}s"
sx "$W/m_wet.wav" "${F[@]}" "$W/m_tail.wav" trim "${LOOP}s"
sx -m -v 1 "$W/m_body.wav" -v 1 "$W/m_tail.wav" "${F[@]}" "$W/m_loop.wav" trim 0 "${LOOP}s"
sx "$W/m_loop.wav" -C 4 -c 1 "$OUT/music.ogg" gain -n -1.5

echo "wrote $(find "$OUT" -maxdepth 1 -name '*.wav' | wc -l) clips and music.ogg to $OUT"
