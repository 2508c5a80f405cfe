#!/usr/bin/env bash
# Pictures of the Windows program's picture window, frame and all, after 27
# under the second rule and after the interval, at 100 % and zoomed to
# 150 %, at 96 and 144 DPI: taken under Wine on Xvfb by
# tests/win32/picture_screenshots.cpp, worked by real input, and written as
# PNGs to docs/ (or the folder given): windows-picture-27.png,
# windows-picture-interval.png, windows-picture-zoom150-27.png, ... and the
# same with -144dpi after "picture".
# Needs the Windows tests' build and Wine prefixes that scripts/test-win32.sh
# makes in build-win32/.
# Usage: scripts/win32-pictures.sh [FOLDER]
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
output="$(realpath -m "${1:-$root/docs}")"
build="$root/build-win32/tests"
prefixes="$root/build-win32/window-tests"
[[ -f "$build/CMakeCache.txt" && -d "$prefixes/96" && -d "$prefixes/144" ]] || {
    echo "win32-pictures: no Windows tests' build in build-win32/; run scripts/test-win32.sh first" >&2
    exit 1
}
"$root/scripts/install-missing.sh" imagemagick
(unset DISPLAY && cmake --build "$build" --parallel 6 --target picture_screenshots)
# shellcheck disable=SC1091  # written by scripts/test-win32.sh
source "$root/build-win32/wine-environment"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$output"
for dpi in 96 144; do
    suffix=
    ((dpi == 96)) || suffix=-${dpi}dpi
    WINEPREFIX="$prefixes/$dpi" INDUCTIVE_PICTURES_DIR="Z:${scratch//\//\\}" \
        INDUCTIVE_PICTURES_PREFIX="$dpi-" \
        "$root/scripts/on-virtual-display.sh" "$dpi" wine "$build/tests/win32/picture_screenshots.exe" --dpi="$dpi"
    WINEPREFIX="$prefixes/$dpi" wineserver -k 2>/dev/null || true
    for bitmap in "$scratch/$dpi-"*.bmp; do
        name=$(basename "$bitmap" .bmp)
        name=${name#"$dpi-"}
        png="$output/windows-picture$suffix-$name.png"
        convert "$bitmap" -strip "$png"
        echo "win32-pictures: $png, $(identify -format '%wx%h' "$png")"
    done
done
