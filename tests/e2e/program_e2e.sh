#!/usr/bin/env bash
# Starts the program on a virtual X display of the given DPI (96 when none is
# given), waits for its main window (found by its caption among the
# program's windows), checks its caption, that its client area is 467x278
# pixels times DPI/96 to within 2 pixels and that the window manager is told
# it cannot be resized. A program with a picture window ("Доказателството в
# картина") shows it too, with the size of its layout, fixed, beside or below
# the main window, without the keyboard focus; closed, it leaves the program
# running, and F2 in the main window brings it back. The Linux program must
# have it; a Windows program is checked with it or without. Then works the
# main window by keyboard as a user would:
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
main_caption="Математика  - индуктивно доказателство"
picture_caption="Доказателството в картина"
"${emulator[@]}" "$program" &
pid=$!
# Whatever fails, the program does not outlive the test.
trap 'kill "$pid" 2>/dev/null || true' EXIT

# The program's visible window whose caption ends in CAPTION, if any. Each
# search may fail outright when some window (Wine makes and drops a few of
# its own) goes while it looks.
window_named() {
    local candidate
    for candidate in $(xdotool search --onlyvisible --class "$class" 2>/dev/null); do
        if [[ "$(xdotool getwindowname "$candidate" 2>/dev/null)" == *"$1" ]]; then
            echo "$candidate"
            return 0
        fi
    done
    return 1
}

# Asked again until the window is there.
window=
for _ in $(seq 150); do
    window=$(window_named "$main_caption") || true
    [[ -n "$window" ]] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.2
done
[[ -n "$window" ]] || fail "no main window came up"
title=$(xdotool getwindowname "$window")
geometry=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')
hints=$(xprop -id "$window" WM_NORMAL_HINTS)
smallest=$(sed -n 's/.*minimum size: \([0-9]*\) by \([0-9]*\).*/\1x\2/p' <<<"$hints")
largest=$(sed -n 's/.*maximum size: \([0-9]*\) by \([0-9]*\).*/\1x\2/p' <<<"$hints")
echo "program_e2e: at $dpi DPI, window $window \"$title\", $geometry, sizes from ${smallest:-?} to ${largest:-?}"
[[ "$title" == *"$main_caption" ]] || fail "wrong caption"
# The layout's 467x278 pixels at 96 DPI, in proportion.
awk -v size="$geometry" -v dpi="$dpi" 'BEGIN {
        split(size, got, "x")
        width = 467 * dpi / 96
        height = 278 * dpi / 96
        printf "program_e2e: expected %gx%g, within 2 pixels\n", width, height
        exit !(got[1] - width <= 2 && width - got[1] <= 2 && got[2] - height <= 2 && height - got[2] <= 2)
    }' || fail "wrong size"
[[ "$smallest" == "$geometry" && "$largest" == "$geometry" ]] || fail "the window can be resized"

# The picture window, which opens after the main window: the Linux program's
# within 30 s (under qemu too); a Windows program may have none.
picture=
wait_tries=150
((windows)) && wait_tries=25
for _ in $(seq "$wait_tries"); do
    picture=$(window_named "$picture_caption") || true
    [[ -n "$picture" ]] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.2
done
if [[ -z "$picture" ]]; then
    ((windows)) || fail "no picture window came up"
    echo "program_e2e: no picture window: a program of one window"
else
    picture_geometry=$(xdotool getwindowgeometry "$picture" | sed -n 's/.*Geometry: //p')
    picture_hints=$(xprop -id "$picture" WM_NORMAL_HINTS)
    picture_smallest=$(sed -n 's/.*minimum size: \([0-9]*\) by \([0-9]*\).*/\1x\2/p' <<<"$picture_hints")
    picture_largest=$(sed -n 's/.*maximum size: \([0-9]*\) by \([0-9]*\).*/\1x\2/p' <<<"$picture_hints")
    eval "$(xdotool getwindowgeometry --shell "$window" | sed 's/^/MAIN_/')"
    eval "$(xdotool getwindowgeometry --shell "$picture" | sed 's/^/PICTURE_/')"
    eval "$(xdotool getdisplaygeometry --shell | sed 's/^/SCREEN_/')"
    echo "program_e2e: picture window $picture, $picture_geometry at $PICTURE_X,$PICTURE_Y;" \
        "the main window at $MAIN_X,$MAIN_Y; the screen ${SCREEN_WIDTH}x$SCREEN_HEIGHT"
    # The picture's layout, 620x648 pixels at 96 DPI, in proportion.
    awk -v size="$picture_geometry" -v dpi="$dpi" 'BEGIN {
            split(size, got, "x")
            width = 620 * dpi / 96
            height = 648 * dpi / 96
            exit !(got[1] - width <= 2 && width - got[1] <= 2 && got[2] - height <= 2 && height - got[2] <= 2)
        }' || fail "the picture window has the wrong size"
    [[ "$picture_smallest" == "$picture_geometry" && "$picture_largest" == "$picture_geometry" ]] ||
        fail "the picture window can be resized"
    # Beside the main window or below it, where the screen has room for it
    # there; wherever it is, not in the main window's place.
    beside=$((PICTURE_X >= MAIN_X + MAIN_WIDTH))
    below=$((PICTURE_Y >= MAIN_Y + MAIN_HEIGHT))
    room_beside=$((MAIN_X + MAIN_WIDTH + PICTURE_WIDTH <= SCREEN_WIDTH && PICTURE_HEIGHT <= SCREEN_HEIGHT))
    room_below=$((MAIN_Y + MAIN_HEIGHT + PICTURE_HEIGHT <= SCREEN_HEIGHT && PICTURE_WIDTH <= SCREEN_WIDTH))
    if ((room_beside || room_below)) && ! ((beside || below)); then
        fail "the picture window is not beside the main window nor below it"
    fi
    ((PICTURE_X != MAIN_X || PICTURE_Y != MAIN_Y)) || fail "the picture window lies on the main window"
    focused=$(xdotool getwindowfocus -f 2>/dev/null) || true
    [[ "$focused" != "$picture" ]] || fail "the picture window took the keyboard focus"
fi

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

if [[ -n "$picture" ]]; then
    # Closed, the picture window leaves the program running; F2 in the main
    # window brings it back (the Linux program's; a Windows program's picture
    # window, if it comes back, by its own key).
    python3 "$here/close_window.py" "$picture"
    for _ in $(seq 50); do
        window_named "$picture_caption" >/dev/null || break
        sleep 0.2
    done
    ! window_named "$picture_caption" >/dev/null || fail "the picture window did not close"
    kill -0 "$pid" 2>/dev/null || fail "closing the picture window ended the program"
    if ((!windows)); then
        timeout 10 xdotool windowfocus --sync "$window" || fail "the main window cannot be given the focus again"
        press F2
        picture=
        for _ in $(seq 150); do
            picture=$(window_named "$picture_caption") || true
            [[ -n "$picture" ]] && break
            sleep 0.2
        done
        [[ -n "$picture" ]] || fail "F2 did not bring the picture window back"
        echo "program_e2e: the picture window closed, and came back by F2"
    fi
fi

# The main window closed ends the program, the picture window open or not.
python3 "$here/close_window.py" "$window"

status=0
timeout 10 tail --pid="$pid" -f /dev/null || fail "still running after close"
wait "$pid" || status=$?
echo "program_e2e: the program ended with status $status"
exit "$status"
