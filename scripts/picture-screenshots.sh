#!/usr/bin/env bash
# Runs the real program on a virtual X display of the given DPI (96 unless
# told) and saves two pictures of its picture window: after 27 is checked
# under the second rule (times 3 plus 1), typed into the main window as a
# user would, to PREFIX-27.png; and after "Провери интервала [2..2002]" is
# clicked, to PREFIX-interval.png. With --zoom N, Ctrl++ is pressed N
# times first (the program's zoom, in its steps). PREFIX is
# docs/picture[-DPIdpi][-zoomN] unless given. Builds with Qt 6 in build/,
# or with Qt 5.15 in build-screenshot-qt5/, as scripts/screenshot.sh does.
# Usage: scripts/picture-screenshots.sh [--dpi DPI] [--zoom N] [--qt 6|5] [PREFIX]
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
    echo "usage: $0 [--dpi DPI] [--zoom N] [--qt 6|5] [PREFIX]" >&2
    exit 2
}

dpi=96
zoom=0
qt=6
prefix=
while (($# > 0)); do
    case "$1" in
    --dpi) [[ "${2:-}" =~ ^[0-9]+$ ]] || usage; dpi=$2; shift 2 ;;
    --zoom) [[ "${2:-}" =~ ^[0-9]$ ]] || usage; zoom=$2; shift 2 ;;
    --qt) [[ "${2:-}" == [56] ]] || usage; qt=$2; shift 2 ;;
    -*) usage ;;
    *) [[ -z "$prefix" ]] || usage; prefix=$1; shift ;;
    esac
done
if [[ -z "$prefix" ]]; then
    prefix=docs/picture
    ((dpi == 96)) || prefix+=-${dpi}dpi
    ((zoom == 0)) || prefix+=-zoom$zoom
fi

fail() {
    echo "picture-screenshots: $*" >&2
    exit 1
}

# Inside the virtual display: the program, its two windows, the steps.
if [[ -n "${SCREENSHOT_PROGRAM:-}" ]]; then
    "$SCREENSHOT_PROGRAM" &
    pid=$!
    trap 'kill "$pid" 2>/dev/null || true' EXIT
    window_named() {
        local candidate
        for candidate in $(xdotool search --onlyvisible --class inductive-proof 2>/dev/null); do
            [[ "$(xdotool getwindowname "$candidate" 2>/dev/null)" == *"$1" ]] && { echo "$candidate"; return 0; }
        done
        return 1
    }
    main= picture=
    for _ in $(seq 100); do
        main=$(window_named "индуктивно доказателство") || true
        picture=$(window_named "Доказателството в картина") || true
        [[ -n "$main" && -n "$picture" ]] && break
        sleep 0.2
    done
    [[ -n "$main" && -n "$picture" ]] || fail "the program's two windows did not come up"
    xdotool windowfocus --sync "$main"
    for _ in $(seq "$zoom"); do
        xdotool key ctrl+plus
        sleep 0.3
    done
    # From the transcript box to the selected option, Down chooses the
    # second rule; back to the number box, 27, Enter.
    xdotool key Tab Tab Tab Tab Down shift+Tab shift+Tab shift+Tab
    xdotool type 27
    xdotool key Return
    sleep 1
    mkdir -p "$(dirname "$prefix")"
    import -window "$picture" "$prefix-27.png"
    # The interval's button, where the table puts it at this DPI and zoom.
    read -r left top width height < <(python3 -c '
import json, sys
item = next(i for i in json.load(sys.stdin)["items"] if i["name"] == "IntervalButton")
print(item["left"], item["top"], item["width"], item["height"])' <<<"$SCREENSHOT_FACTS")
    eval "$(xdotool getwindowgeometry --shell "$picture")"
    scale=$(python3 -c "print($dpi / 96 * [100, 125, 150, 175, 200, 225, 250, 300][$zoom] / 100)")
    xdotool mousemove "$(python3 -c "print(round($X + ($left + $width / 2) * $scale))")" \
        "$(python3 -c "print(round($Y + ($top + $height / 2) * $scale))")" click 1
    # The mouse away, so that no button is shown under it.
    sleep 1
    xdotool mousemove 0 0
    sleep 0.5
    import -window "$picture" "$prefix-interval.png"
    for png in "$prefix-27.png" "$prefix-interval.png"; do
        echo "saved $png ($(identify -format '%wx%h' "$png") at $dpi DPI, zoom step $zoom, Qt $qt)"
    done
    exit 0
fi

scripts/install-deps.sh test
scripts/install-missing.sh imagemagick
build=build
((qt == 6)) || build="build-screenshot-qt5"
cmake -S . -B "$build" -G Ninja -DINDUCTIVE_QT_MAJOR="$qt" >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target inductive-proof form_facts

SCREENSHOT_PROGRAM="$PWD/$build/app/inductive-proof" SCREENSHOT_FACTS=$("$build/tools/form_facts" picture) \
    exec scripts/on-virtual-display.sh "$dpi" "$0" --dpi "$dpi" --zoom "$zoom" --qt "$qt" "$prefix"
