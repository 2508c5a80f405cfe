#!/usr/bin/env bash
# Runs the real program on a virtual X display of the given DPI (96 unless
# told) and saves a picture of its window: to docs/window.png at 96 DPI,
# docs/window-<DPI>dpi.png at any other, or the path given. Builds with Qt 6
# in build/, or with Qt 5.15 in build-screenshot-qt5/.
# Usage: scripts/screenshot.sh [--dpi DPI] [--qt 6|5] [OUTPUT]
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
    echo "usage: $0 [--dpi DPI] [--qt 6|5] [OUTPUT]" >&2
    exit 2
}

dpi=96
qt=6
output=
while (($# > 0)); do
    case "$1" in
    --dpi) [[ "${2:-}" =~ ^[0-9]+$ ]] || usage; dpi=$2; shift 2 ;;
    --qt) [[ "${2:-}" == [56] ]] || usage; qt=$2; shift 2 ;;
    -*) usage ;;
    *) [[ -z "$output" ]] || usage; output=$1; shift ;;
    esac
done
if [[ -z "$output" ]]; then
    output=docs/window.png
    ((dpi == 96)) || output=docs/window-${dpi}dpi.png
fi

# Inside the virtual display: start the program, wait for the first paint, take the picture.
if [[ -n "${SCREENSHOT_PROGRAM:-}" ]]; then
    "$SCREENSHOT_PROGRAM" &
    pid=$!
    trap 'kill "$pid" 2>/dev/null || true' EXIT
    window=$(timeout 20 xdotool search --sync --onlyvisible --class inductive-proof | head -n 1)
    sleep 1
    mkdir -p "$(dirname "$output")"
    import -window "$window" "$output"
    echo "saved $output ($(identify -format '%wx%h' "$output") at $dpi DPI, Qt $qt)"
    exit 0
fi

scripts/install-deps.sh test
scripts/install-missing.sh imagemagick
build=build
((qt == 6)) || build=build-screenshot-qt5
cmake -S . -B "$build" -G Ninja -DINDUCTIVE_QT_MAJOR="$qt" >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target inductive-proof

SCREENSHOT_PROGRAM="$PWD/$build/app/inductive-proof" \
    exec scripts/on-virtual-display.sh "$dpi" "$0" --dpi "$dpi" --qt "$qt" "$output"
