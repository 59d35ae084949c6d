#!/bin/bash
# scripts/contact-sheet.sh BUILD OUT.png
# Plays the game's screens headless with scripted input (VX4_HEADLESS=1,
# VX4_SCRIPT) in a scratch folder and lays every screenshot out, labelled,
# on one PNG: the way to look over the whole presentation at once.
# BUILD is a build folder with vx4, vx4contact, vx4veteran and run/data.pak.
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: $0 BUILD OUT.png" >&2
  exit 2
fi
build=$(cd "$1" && pwd)
out=$(realpath -m "$2")
for need in "$build/vx4" "$build/vx4contact" "$build/vx4veteran" "$build/run/data.pak"; do
  [ -e "$need" ] || { echo "$0: $need is missing: build first" >&2; exit 1; }
done
scratch=$(mktemp -d /tmp/vx4-contact.XXXXXX)
[ -n "${VX4_CONTACT_KEEP:-}" ] || trap 'rm -rf "$scratch"' EXIT
shots="$scratch/shots"
mkdir -p "$shots"

# prepare NAME: the folder NAME with the data set and the tester's keys,
# made once (later runs there find the pilots of the first).
prepare() {
  local dir="$scratch/$1"
  if [ ! -d "$dir" ]; then
    mkdir -p "$dir"
    cp "$build/run/data.pak" "$dir/"
    : >"$dir/console.ini"
  fi
}

# play NAME [ENV...] < SCRIPT: one headless run in the folder NAME.
play() {
  local dir="$scratch/$1"
  prepare "$1"
  shift
  cat >"$dir/script.txt"
  (cd "$dir" && env VX4_HEADLESS=1 VX4_SCRIPT=script.txt "$@" timeout 300 "$build/vx4" -w >>output.txt 2>&1) ||
    echo "$0: the run in $dir ended with an error (see $dir/output.txt)" >&2
  find "$dir" -maxdepth 1 -name 'shot_*.png' -exec mv {} "$shots/" \;
}

# Logos, the roster, the main menu and every screen it opens.
play menus VX4_LOGOS=1 <<'SCRIPT'
60 shot shot_logo.png
385 click 356 286
390 click 297 349
395 mouse 600 200
396 shot shot_login.png
398 click 528 349
402 mouse 600 300
404 shot shot_menu.png
415 click 859 145
425 click 600 102
428 mouse 600 400
430 shot shot_quick.png
432 click 645 730
442 click 859 457
452 click 150 561
460 shot shot_museum.png
462 click 735 718
472 click 859 511
490 shot shot_about_start.png
780 shot shot_about.png
782 click 514 735
792 click 859 565
802 mouse 600 720
805 shot shot_options.png
808 click 808 586
818 click 859 247
828 tap 27
838 click 859 301
848 tap 13
852 mouse 512 100
855 shot shot_map.png
858 click 985 327
868 tap 13
878 click 859 663
SCRIPT

# The modders' keys of the main menu: the level viewer, the flight list and
# the difficulty screen.
play menus <<'SCRIPT'
5 click 470 287
10 click 528 349
15 tap 76
30 shot shot_viewer.png
35 tap 27
45 tap 70
55 shot shot_flights.png
60 tap 72
70 shot shot_difficulty.png
75 tap 27
85 tap 27
95 click 859 663
SCRIPT

# A mission from the console: the loading screen, the hangar, giving up,
# the results sheet.
play menus <<'SCRIPT'
5 click 470 287
10 click 528 349
30 tap 192
35 text loadlevel 01
40 tap 13
50 tap 32
58 shot shot_loading.png
60 tap 32
70 tap 32
80 tap 32
90 tap 32
100 tap 32
110 tap 32
120 tap 32
130 tap 32
140 tap 32
150 tap 32
160 tap 32
170 tap 32
180 tap 32
190 tap 32
200 tap 32
210 tap 32
220 tap 32
230 tap 32
240 tap 32
242 click 224 456
244 click 834 502
250 mouse 700 200
256 shot shot_hangar.png
258 click 615 666
266 tap 13
272 mouse 1000 20
276 tap 13
282 shot shot_results.png
286 click 821 557
296 click 859 663
SCRIPT

# Combat: the first level's recorded flight up to the bombs on the bridge.
{
  printf '5 click 356 286\n10 click 297 349\n15 click 528 349\n18 tap 70\n25 tap 77\n'
  printf '26 wait ready 5000\n0 shot shot_loaded.png\n0 tap 32\n0 wait mission 500\n'
  {
    sed -n '/^0 wait hangar/,/^1090 /{p;/^1090 /q}' "$(dirname "$0")/../tests/data/replays/01_won.txt" | grep -v '^#'
    printf '60 shot shot_takeoff.png\n600 shot shot_flight.png\n1050 shot shot_bombing.png\n1120 shot shot_combat.png\n1200 quit\n'
  } | sort -s -n -k1,1
} | play combat

# A pilot who finished the campaign in hardcore mode: the victory page and
# the upgrade shop, opened with the flight list's keys (V and U).
prepare veteran
"$build/vx4veteran" "$scratch/veteran"
play veteran <<'SCRIPT'
5 click 470 287
10 click 528 349
15 tap 70
25 tap 86
30 mouse 600 740
35 shot shot_victory.png
40 click 514 735
50 tap 27
60 tap 85
65 mouse 290 162
70 shot shot_shop.png
75 click 819 576
85 tap 27
95 click 859 663
SCRIPT

args=()
for name in logo login menu quick museum about_start about options map viewer flights difficulty victory shop \
  loading loaded hangar takeoff flight bombing combat results; do
  args+=("$name=$shots/shot_$name.png")
done
"$build/vx4contact" "$out" "${args[@]}"
echo "contact sheet: $out"
