#!/usr/bin/env bash
# Starts the built program under Xvfb, waits for its window, closes it as
# the user would and expects the program to end with status 0.
# Usage: program_e2e.sh PROGRAM
set -euo pipefail

program=$(realpath "$1")
here=$(dirname "$(realpath "$0")")

for tool in xvfb-run xdotool python3; do
    if ! command -v "$tool" >/dev/null; then
        echo "program_e2e: $tool is missing; skipped"
        exit 77
    fi
done

if [[ "${INSIDE_XVFB:-}" != 1 ]]; then
    INSIDE_XVFB=1 exec xvfb-run -a -s "-screen 0 800x600x24" "$0" "$@"
fi

export XDG_RUNTIME_DIR=$(mktemp -d)
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT

"$program" &
pid=$!

window=$(timeout 20 xdotool search --sync --onlyvisible --class inductive-proof | head -n 1) || {
    echo "program_e2e: no window came up"
    kill "$pid" 2>/dev/null || true
    exit 1
}
title=$(xdotool getwindowname "$window")
geometry=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')
echo "program_e2e: window $window \"$title\", $geometry"
[[ "$title" == *"Математика  - индуктивно доказателство" ]] || { echo "program_e2e: wrong caption"; exit 1; }
[[ "$geometry" == 467x278 ]] || { echo "program_e2e: wrong size"; exit 1; }

python3 "$here/close_window.py" "$window"

status=0
timeout 10 tail --pid="$pid" -f /dev/null || { echo "program_e2e: still running after close"; kill "$pid"; exit 1; }
wait "$pid" || status=$?
echo "program_e2e: the program ended with status $status"
exit "$status"
