#!/usr/bin/env bash
# Runs a command on a virtual X display of its own (Xvfb) with the given DPI,
# both as the server's resolution and as the Xft.dpi resource, which is what
# Qt reads on X11. Exits with the command's status.
# Not xvfb-run -a: it picks a display number by looking for a free lock
# file and then starts Xvfb on it, so that servers started side by side (as
# ctest starts its tests) race for the same number; 30 of them started at
# once, 3 to 8 of each 30 failed ("Can't open display", "Authorization
# required"). Xvfb -displayfd lets the server itself take a free number.
# Usage: scripts/on-virtual-display.sh DPI COMMAND [ARGUMENT...]
#        scripts/on-virtual-display.sh --packages   the Debian packages it needs, one a line
set -euo pipefail

if [[ "${1:-}" == --packages ]]; then
    printf '%s\n' xvfb x11-xserver-utils
    exit 0
fi

if (($# < 2)) || [[ ! "$1" =~ ^[0-9]+$ ]]; then
    echo "usage: $0 DPI COMMAND [ARGUMENT...]" >&2
    exit 2
fi
dpi=$1
shift

scratch=$(mktemp -d)
xvfb=
cleanup() {
    if [[ -n "$xvfb" ]]; then
        kill "$xvfb" 2>/dev/null || true
        wait "$xvfb" 2>/dev/null || true
    fi
    rm -rf "$scratch"
}
trap cleanup EXIT

# The server picks a free display number and writes it when it is ready,
# so that displays started side by side do not collide. -noreset keeps the
# resource after xrdb, the last client, has left.
Xvfb -displayfd 3 -screen 0 1600x1200x24 -dpi "$dpi" -noreset -nolisten tcp \
    3>"$scratch/display" 2>"$scratch/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
    [[ -s "$scratch/display" ]] && break
    kill -0 "$xvfb" 2>/dev/null || break
    sleep 0.1
done
if [[ ! -s "$scratch/display" ]]; then
    echo "on-virtual-display: Xvfb did not start" >&2
    cat "$scratch/xvfb.log" >&2
    exit 1
fi
display=$(head -n 1 "$scratch/display")
export DISPLAY=":$display"
echo "Xft.dpi: $dpi" | xrdb -nocpp -merge -

mkdir -m 700 "$scratch/runtime"
export XDG_RUNTIME_DIR="$scratch/runtime"
status=0
"$@" || status=$?
exit "$status"
