#!/usr/bin/env bash
# Starts the program on a virtual X display of the given DPI (96 when none is
# given), waits for its window, checks its caption, that its client area is
# 467x278 pixels times DPI/96 to within 2 pixels and that the window manager
# is told it cannot be resized. Then works it by keyboard as a user would:
# Tab from the transcript box (where the focus starts) to the number box,
# which selects its number, types 97, Enter (which presses "Провери"),
# Shift+Tab back to the transcript box, Ctrl+A, Ctrl+C; the clipboard, read
# on the X display, must hold the transcript, line by line, that the rule
# selected at start (an odd number plus 1) gives, as computed here from the
# rule itself. Again under the second rule (times 3 plus 1), chosen by Tab to
# the selected option and the Down arrow, for 27. Last it closes the window
# as the user would and expects the program to end with status 0.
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
    printf '%s\n' xdotool xclip x11-utils python3
    "$scripts/on-virtual-display.sh" --packages
    if [[ "${2:-}" == *.[eE][xX][eE] ]]; then
        "$scripts/wine-prefix.sh" --packages
        # Wine's clipboard stalls without the X library of its own architecture.
        echo libxfixes3:i386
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

tools=(Xvfb xrdb xdotool xclip xprop python3 "${emulator[@]:0:1}")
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

# Presses the keys, one after another, in the window that has the focus.
press() {
    xdotool key "$@" || fail "xdotool could not press $*"
}

# The options' captions, by the index of their rule.
rule_names=("нечетно + 1" "3*нечетно + 1")
# The transcript of a check of NUMBER under RULE (0: an odd number plus 1;
# 1: times 3 plus 1), from the rule itself: a header, then each value down
# to 1.
expected_transcript() {
    awk -v n="$1" -v rule="$2" 'BEGIN {
        print "Проверявам за: " n
        while (n > 1) {
            n = n % 2 == 0 ? n / 2 : rule ? 3 * n + 1 : n + 1
            printf "%.0f\n", n
        }
    }'
}

# Reads the clipboard, until it holds TEXT, for up to 30 s (a copy under qemu
# is slow); each read is bounded, since an owner that does not answer would
# hold xclip. Windows' CR LF line ends count as Linux's LF.
clipboard_holds() {
    local deadline=$((SECONDS + 30))
    clipboard=
    while ((SECONDS < deadline)); do
        clipboard=$(timeout 10 xclip -o -selection clipboard -t UTF8_STRING 2>/dev/null | tr -d '\r') || true
        [[ "$clipboard" == "$1" ]] && return 0
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.2
    done
    return 1
}

# Types NUMBER into the number box, that the focus has just entered (which
# selects its number), checks it with Enter, and copies the transcript box
# whole through the clipboard; it must hold the transcript under RULE.
check_through_window() {
    local number=$1 rule=$2 expected since
    since=$(date +%s%N)
    expected=$(expected_transcript "$number" "$rule")
    xdotool type "$number" || fail "xdotool could not type $number"
    press Return shift+Tab ctrl+a ctrl+c
    if ! clipboard_holds "$expected"; then
        kill -0 "$pid" 2>/dev/null || fail "the program ended during a check of $number"
        echo "program_e2e: the transcript box of $number under \"${rule_names[rule]}\", copied, against the expected:"
        diff -u --label copied --label expected <(echo "$clipboard") <(echo "$expected") || true
        fail "a check of $number through the window gave a wrong transcript"
    fi
    echo "program_e2e: $number under \"${rule_names[rule]}\": the transcript, $(wc -l <<<"$expected") lines," \
        "from \"$(head -n 1 <<<"$expected")\" to $(tail -n 1 <<<"$expected"), in $((($(date +%s%N) - since) / 1000000)) ms"
}

# The keys go to the window that has the focus; on a display with no window
# manager, none has it until given.
timeout 10 xdotool windowfocus --sync "$window" || fail "the window cannot be given the keyboard focus"
# The focus starts in the transcript box; Tab goes on to the number box.
press Tab
check_through_window 97 0
# From the transcript box to the selected option (the first), Down selects
# the other, and back to the number box.
press Tab Tab Tab Tab Down shift+Tab shift+Tab shift+Tab
check_through_window 27 1

python3 "$here/close_window.py" "$window"

status=0
timeout 10 tail --pid="$pid" -f /dev/null || fail "still running after close"
wait "$pid" || status=$?
echo "program_e2e: the program ended with status $status"
exit "$status"
