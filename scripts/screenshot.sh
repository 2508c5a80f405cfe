#!/usr/bin/env bash
# Runs the real program on a virtual X display of the given DPI (96 unless
# told) and saves a picture of its window: to docs/window.png at 96 DPI,
# docs/window-<DPI>dpi.png at any other, or the path given. Builds with Qt 6
# in build/, or with Qt 5.15 in build-screenshot-qt5/; or, with --arch, the
# cross build for that architecture that scripts/cross-linux.sh set up in
# build-ARCH/, run under qemu; or, with --windows, the Windows program
# (scripts/build-win32.sh), run under Wine in a scratch prefix of that DPI,
# to docs/windows.png (docs/windows-<DPI>dpi.png).
# Usage: scripts/screenshot.sh [--dpi DPI] [--qt 6|5 | --arch ARCH | --windows] [OUTPUT]
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
    echo "usage: $0 [--dpi DPI] [--qt 6|5 | --arch ARCH | --windows] [OUTPUT]" >&2
    exit 2
}

dpi=96
qt=6
arch=
windows=0
output=
while (($# > 0)); do
    case "$1" in
    --dpi) [[ "${2:-}" =~ ^[0-9]+$ ]] || usage; dpi=$2; shift 2 ;;
    --qt) [[ "${2:-}" == [56] ]] || usage; qt=$2; shift 2 ;;
    --arch) [[ "${2:-}" =~ ^[a-z0-9]+$ ]] || usage; arch=$2; shift 2 ;;
    --windows) windows=1; shift ;;
    -*) usage ;;
    *) [[ -z "$output" ]] || usage; output=$1; shift ;;
    esac
done
if [[ -z "$output" ]]; then
    name=window
    ((windows)) && name=windows
    output=docs/$name.png
    ((dpi == 96)) || output=docs/$name-${dpi}dpi.png
fi

emulator=()
if [[ -n "$arch" ]]; then
    emulator=(scripts/qemu-run.sh "$arch" "$(scripts/cross-linux.sh --sysroot "$arch")")
elif ((windows)); then
    emulator=(wine)
fi

# Inside the virtual display: start the program, wait for the first paint, take the picture.
if [[ -n "${SCREENSHOT_PROGRAM:-}" ]]; then
    "${emulator[@]}" "$SCREENSHOT_PROGRAM" &
    pid=$!
    trap 'kill "$pid" 2>/dev/null || true' EXIT
    window=$(timeout 20 xdotool search --sync --onlyvisible --class inductive-proof | head -n 1)
    sleep 1
    mkdir -p "$(dirname "$output")"
    import -window "$window" "$output"
    what="Qt $qt${arch:+, $arch}"
    ((windows)) && what="the Windows program under Wine"
    echo "saved $output ($(identify -format '%wx%h' "$output") at $dpi DPI, $what)"
    exit 0
fi

scripts/install-deps.sh test
scripts/install-missing.sh imagemagick
if ((windows)); then
    scripts/build-win32.sh
    # A prefix of its own, at the DPI, gone with the picture.
    wine_prefix=$(mktemp -d)
    trap 'wineserver -k 2>/dev/null || true; rm -rf "$wine_prefix"' EXIT
    eval "$(scripts/wine-prefix.sh "$wine_prefix" "$dpi")"
    SCREENSHOT_PROGRAM="$PWD/dist/win32/inductive-proof.exe" \
        scripts/on-virtual-display.sh "$dpi" "$0" --dpi "$dpi" --windows "$output"
    exit 0
fi
if [[ -n "$arch" ]]; then
    build=build-$arch
    [[ -f "$build/CMakeCache.txt" ]] || {
        echo "screenshot: no cross build in $build/; run scripts/cross-linux.sh $arch first" >&2
        exit 1
    }
    arguments=(--arch "$arch")
else
    build=build
    ((qt == 6)) || build="build-screenshot-qt5"
    cmake -S . -B "$build" -G Ninja -DINDUCTIVE_QT_MAJOR="$qt" >/dev/null
    arguments=(--qt "$qt")
fi
cmake --build "$build" --parallel "$(nproc)" --target inductive-proof

SCREENSHOT_PROGRAM="$PWD/$build/app/inductive-proof" \
    exec scripts/on-virtual-display.sh "$dpi" "$0" --dpi "$dpi" "${arguments[@]}" "$output"
