#!/usr/bin/env bash
# Starts the program on a virtual X display of the given DPI (96 when none is
# given), waits for its window, checks its caption, that its client area is
# 467x278 pixels times DPI/96 to within 2 pixels and that the window manager
# is told it cannot be resized, closes it as the user would and expects the
# program to end with status 0.
# A program built for another machine runs through the EMULATOR command given
# (a cross build's: scripts/qemu-run.sh ARCH SYSROOT, say). A Windows .exe
# runs under Wine, whose screen resolution is the prefix's LogPixels: in the
# prefix that WINEPREFIX names if that is at DPI (96 where it sets none);
# otherwise in a scratch one made by scripts/wine-prefix.sh with that DPI.
# Usage: program_e2e.sh PROGRAM [DPI [EMULATOR [ARGUMENT...]]]
#        program_e2e.sh --packages [PROGRAM]   the Debian packages it needs, one a line
set -euo pipefail

here=$(dirname "$(realpath "$0")")
scripts="$here/../../scripts"
if [[ "${1:-}" == --packages ]]; then
    printf '%s\n' xdotool x11-utils python3
    "$scripts/on-virtual-display.sh" --packages
    if [[ "${2:-}" == *.[eE][xX][eE] ]]; then
        "$scripts/wine-prefix.sh" --packages
    fi
    exit 0
fi
if (($# < 1)) || [[ $# -ge 2 && ! "$2" =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: $0 PROGRAM [DPI [EMULATOR [ARGUMENT...]]]" >&2
    exit 2
fi
# (-m: an emulator's program, in a root of its own, need not be here.)
program=$(realpath -m "$1")
dpi=${2:-96}
emulator=("${@:3}")
windows=0
[[ "$program" == *.[eE][xX][eE] ]] && windows=1
((windows && ${#emulator[@]} == 0)) && emulator=(wine)

tools=(Xvfb xrdb xdotool xprop python3 "${emulator[@]:0:1}")
((windows)) && tools+=(wineserver)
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

# The DPI of a Wine prefix: its user's LogPixels, 96 where it has none.
prefix_dpi() {
    local value
    value=$(awk -F= '/^\[/ { desktop = ($0 ~ /^\[Control Panel\\\\Desktop\]/) }
                     desktop && $1 == "\"LogPixels\"" { sub(/^dword:/, "", $2); print $2; exit }' \
        "$1/user.reg" 2>/dev/null)
    echo $((16#${value:-60}))
}

if [[ -z "${PROGRAM_E2E_DISPLAY:-}" ]]; then
    scratch_prefix=
    if ((windows)) && [[ -z "${WINEPREFIX:-}" || "$(prefix_dpi "$WINEPREFIX")" != "$dpi" ]]; then
        scratch_prefix=$(mktemp -d)
        eval "$("$scripts/wine-prefix.sh" "$scratch_prefix" "$dpi")"
    fi
    status=0
    PROGRAM_E2E_DISPLAY=1 "$scripts/on-virtual-display.sh" "$dpi" "$0" "$@" || status=$?
    if [[ -n "$scratch_prefix" ]]; then
        wineserver -k 2>/dev/null || true
        rm -rf "$scratch_prefix"
    fi
    exit "$status"
fi

class=inductive-proof
# Wine names the X11 window class after the .exe file.
((windows)) && class=$(basename "$program")
"${emulator[@]}" "$program" &
pid=$!
# Whatever fails, the program does not outlive the test.
trap 'kill "$pid" 2>/dev/null || true' EXIT

# Asked again until the window is there: a search fails outright when some
# window (Wine makes and drops a few of its own) goes while it looks.
window=
for _ in $(seq 150); do
    window=$(xdotool search --onlyvisible --class "$class" 2>/dev/null | head -n 1) || true
    [[ -n "$window" ]] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.2
done
[[ -n "$window" ]] || fail "no window came up"
title=$(xdotool getwindowname "$window")
geometry=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')
hints=$(xprop -id "$window" WM_NORMAL_HINTS)
smallest=$(sed -n 's/.*minimum size: \([0-9]*\) by \([0-9]*\).*/\1x\2/p' <<<"$hints")
largest=$(sed -n 's/.*maximum size: \([0-9]*\) by \([0-9]*\).*/\1x\2/p' <<<"$hints")
echo "program_e2e: at $dpi DPI, window $window \"$title\", $geometry, sizes from ${smallest:-?} to ${largest:-?}"
[[ "$title" == *"Математика  - индуктивно доказателство" ]] || fail "wrong caption"
# The layout's 467x278 pixels at 96 DPI, in proportion.
awk -v size="$geometry" -v dpi="$dpi" 'BEGIN {
        split(size, got, "x")
        width = 467 * dpi / 96
        height = 278 * dpi / 96
        printf "program_e2e: expected %gx%g, within 2 pixels\n", width, height
        exit !(got[1] - width <= 2 && width - got[1] <= 2 && got[2] - height <= 2 && height - got[2] <= 2)
    }' || fail "wrong size"
[[ "$smallest" == "$geometry" && "$largest" == "$geometry" ]] || fail "the window can be resized"

python3 "$here/close_window.py" "$window"

status=0
timeout 10 tail --pid="$pid" -f /dev/null || fail "still running after close"
wait "$pid" || status=$?
echo "program_e2e: the program ended with status $status"
exit "$status"
