#!/usr/bin/env bash
# Starts the program under Xvfb, waits for its window, checks its caption,
# client size and that the window manager is told it cannot be resized,
# closes it as the user would and expects the program to end with status 0.
# A Windows .exe runs under Wine, in the prefix that WINEPREFIX names or else
# in a scratch one made by scripts/wine-prefix.sh.
# Usage: program_e2e.sh PROGRAM
set -euo pipefail

if (($# != 1)); then
    echo "usage: $0 PROGRAM" >&2
    exit 2
fi
program=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
windows=0
[[ "$program" == *.[eE][xX][eE] ]] && windows=1

tools=(xvfb-run xdotool xprop python3)
((windows)) && tools+=(wine wineserver)
for tool in "${tools[@]}"; do
    if ! command -v "$tool" >/dev/null; then
        echo "program_e2e: $tool is missing; skipped"
        exit 77
    fi
done

fail() {
    echo "program_e2e: $*"
    exit 1
}

if [[ "${INSIDE_XVFB:-}" != 1 ]]; then
    scratch_prefix=
    if ((windows)) && [[ -z "${WINEPREFIX:-}" ]]; then
        scratch_prefix=$(mktemp -d)
        eval "$("$here/../../scripts/wine-prefix.sh" "$scratch_prefix")"
    fi
    status=0
    INSIDE_XVFB=1 xvfb-run -a -s "-screen 0 800x600x24" "$0" "$@" || status=$?
    if [[ -n "$scratch_prefix" ]]; then
        wineserver -k 2>/dev/null || true
        rm -rf "$scratch_prefix"
    fi
    exit "$status"
fi

export XDG_RUNTIME_DIR=$(mktemp -d)
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT

class=inductive-proof
if ((windows)); then
    # Wine names the X11 window class after the .exe file.
    class=$(basename "$program")
    wine "$program" &
else
    "$program" &
fi
pid=$!
# Whatever fails, the program does not outlive the test.
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$XDG_RUNTIME_DIR"' EXIT

window=$(timeout 30 xdotool search --sync --onlyvisible --class "$class" | head -n 1) ||
    fail "no window came up"
title=$(xdotool getwindowname "$window")
geometry=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')
hints=$(xprop -id "$window" WM_NORMAL_HINTS)
smallest=$(sed -n 's/.*minimum size: \([0-9]*\) by \([0-9]*\).*/\1x\2/p' <<<"$hints")
largest=$(sed -n 's/.*maximum size: \([0-9]*\) by \([0-9]*\).*/\1x\2/p' <<<"$hints")
echo "program_e2e: window $window \"$title\", $geometry, sizes from ${smallest:-?} to ${largest:-?}"
[[ "$title" == *"Математика  - индуктивно доказателство" ]] || fail "wrong caption"
[[ "$geometry" == 467x278 ]] || fail "wrong size"
[[ "$smallest" == 467x278 && "$largest" == 467x278 ]] || fail "the window can be resized"

python3 "$here/close_window.py" "$window"

status=0
timeout 10 tail --pid="$pid" -f /dev/null || fail "still running after close"
wait "$pid" || status=$?
echo "program_e2e: the program ended with status $status"
exit "$status"
