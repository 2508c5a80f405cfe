#!/usr/bin/env bash
# Starts the built program on a virtual X display of the given DPI (96 when
# none is given), waits for its window, checks its caption and that its size
# is 467x278 times DPI/96 to within 2 pixels, closes it as the user would and
# expects the program to end with status 0.
# Usage: program_e2e.sh PROGRAM [DPI]
set -euo pipefail

program=$(realpath "$1")
dpi=${2:-96}
here=$(dirname "$(realpath "$0")")
on_display="$here/../../scripts/on-virtual-display.sh"

for tool in Xvfb xrdb xdotool python3; do
    if ! command -v "$tool" >/dev/null; then
        echo "program_e2e: $tool is missing; skipped"
        exit 77
    fi
done

if [[ -z "${PROGRAM_E2E_DISPLAY:-}" ]]; then
    PROGRAM_E2E_DISPLAY=1 exec "$on_display" "$dpi" "$0" "$@"
fi

"$program" &
pid=$!

window=$(timeout 20 xdotool search --sync --onlyvisible --class inductive-proof | head -n 1) || {
    echo "program_e2e: no window came up"
    kill "$pid" 2>/dev/null || true
    exit 1
}
title=$(xdotool getwindowname "$window")
geometry=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')
echo "program_e2e: at $dpi DPI, window $window \"$title\", $geometry"
[[ "$title" == *"Математика  - индуктивно доказателство" ]] || { echo "program_e2e: wrong caption"; exit 1; }
# The layout's 467x278 pixels at 96 DPI, in proportion.
if ! awk -v size="$geometry" -v dpi="$dpi" 'BEGIN {
        split(size, got, "x")
        width = 467 * dpi / 96
        height = 278 * dpi / 96
        printf "program_e2e: expected %gx%g, within 2 pixels\n", width, height
        exit !(got[1] - width <= 2 && width - got[1] <= 2 && got[2] - height <= 2 && height - got[2] <= 2)
    }'; then
    echo "program_e2e: wrong size"
    kill "$pid" 2>/dev/null || true
    exit 1
fi

python3 "$here/close_window.py" "$window"

status=0
timeout 10 tail --pid="$pid" -f /dev/null || { echo "program_e2e: still running after close"; kill "$pid"; exit 1; }
wait "$pid" || status=$?
echo "program_e2e: the program ended with status $status"
exit "$status"
