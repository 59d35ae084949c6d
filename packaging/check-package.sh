#!/usr/bin/env bash
# Builds the Debian package from an already built tree and checks it: the
# desktop entries, the AppStream metadata and the package itself through
# their validators, then the package unpacked into a scratch root, its
# launcher started headless with a scratch home. The player's files must land
# in the player's folder, and nothing may be written into the installed tree.
#   packaging/check-package.sh [BUILD_FOLDER]      (default build-test)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build-test}")
scratch=$build/package-check
rm -rf "$scratch"
mkdir -p "$scratch"

fail() {
  echo "package check: $*" >&2
  exit 1
}

echo "-- building the package"
rm -f "$build"/vx4_*.deb
(cd "$build" && cpack -G DEB > "$scratch/cpack.log") || {
  cat "$scratch/cpack.log"
  exit 1
}
debs=("$build"/vx4_*_amd64.deb)
[ -f "${debs[0]}" ] || fail "cpack made no vx4_<version>_amd64.deb (see $scratch/cpack.log)"
deb=${debs[0]}
version=$(dpkg-deb -f "$deb" Version)
echo "$(basename "$deb"): $(dpkg-deb -f "$deb" Depends)"

root=$scratch/root
dpkg -x "$deb" "$root"

echo "-- validators"
desktop-file-validate "$root"/usr/share/applications/vx4.desktop "$root"/usr/share/applications/vx4-editor.desktop
# The metadata, and that its desktop entry and icon are there.
appstreamcli validate-tree --no-net "$root"
# Width x height from a PNG's header.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4 "x" $5 * 16777216 + $6 * 65536 + $7 * 256 + $8 }'; }
for size in 48 128 256; do
  for icon in vx4 vx4-editor; do
    file=$root/usr/share/icons/hicolor/${size}x$size/apps/$icon.png
    [ -f "$file" ] && [ "$(png_size "$file")" = "${size}x$size" ] || fail "$file is not a $size px picture"
  done
done
# Errors fail the step; warnings are listed (README: Installing as a package).
lintian --fail-on error --no-tag-display-limit "$deb"

echo "-- the installed launcher in the unpacked tree"
snapshot() { (cd "$root" && find . -printf '%y %m %s %T@ %p %l\n' | sort); }
snapshot > "$scratch/before"
home=$scratch/home
mkdir -p "$home" "$scratch/work"

# Runs the unpacked launcher headless with the scratch home and a script.
play() {
  local script=$1
  shift
  printf '%b' "$script" > "$scratch/script.txt"
  (cd "$scratch/work" && env -u XDG_DATA_HOME HOME="$home" "$@" VX4_HEADLESS=1 SDL_VIDEODRIVER=dummy \
    SDL_AUDIODRIVER=dummy VX4_SCRIPT="$scratch/script.txt" timeout 120 "$root/usr/games/vx4" -w) ||
    fail "the launcher failed"
}

# Quit at once: the player's folder is made, with the log and the links.
play '1 quit\n'
folder=$home/.local/share/vx4
head -n 1 "$folder/vx4.log" | grep -q "version $version" || fail "no version line first in $folder/vx4.log"
for item in data.pak music editor_help.htm; do
  [ "$(readlink -f "$folder/$item")" = "$root/usr/share/games/vx4/$item" ] ||
    fail "$folder/$item is not a link to the installed $item"
done

# A pilot: next face, Create, Select, then Escape leaves the game.
play '5 click 356 286\n10 click 297 349\n15 click 528 349\n25 tap 27\n'
[ -s "$folder/users.sav" ] || fail "no users.sav in $folder"

# XDG_DATA_HOME, when set, holds the player's folder.
play '1 quit\n' XDG_DATA_HOME="$scratch/xdg"
[ -s "$scratch/xdg/vx4/vx4.log" ] || fail "no vx4.log in \$XDG_DATA_HOME/vx4"

snapshot > "$scratch/after"
diff "$scratch/before" "$scratch/after" || fail "the launcher or the game wrote into the installed tree"
[ -z "$(ls -A "$scratch/work")" ] || fail "the game wrote into the folder it was started from"
echo "package check: $(basename "$deb") passed"
