#!/usr/bin/env bash
# Times the Windows program's charts redrawn (bench/picture_redraw_win32.cpp)
# under Wine on a virtual X display of the DPI: the interval's 2001 points
# of each of its two series, and the sequence of 27. Builds it in Release
# first, in build-bench-win32/, beside the programs that
# bench/startup_side_by_side.sh times; pin it (taskset -c ...) for steady
# figures.
# Usage: bench/picture_redraw_win32.sh [--rounds N] [--dpi DPI]
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
usage() {
    sed -n '/^# Usage: /{s/^# //p}' "${BASH_SOURCE[0]}" >&2
    exit 2
}
rounds=200
dpi=96
while (($# > 0)); do
    case "$1" in
    --rounds) [[ "${2:-}" =~ ^[1-9][0-9]*$ ]] || usage; rounds=$2; shift 2 ;;
    --dpi) [[ "${2:-}" =~ ^[1-9][0-9]*$ ]] || usage; dpi=$2; shift 2 ;;
    *) usage ;;
    esac
done
jobs=$(($(nproc) < 6 ? $(nproc) : 6))

build="$root/build-bench-win32"
cmake -S "$root" -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw-i686.cmake" \
    -DCMAKE_BUILD_TYPE=Release \
    -DINDUCTIVE_BUILD_TESTS=OFF \
    -DINDUCTIVE_BUILD_BENCH=ON \
    -DINDUCTIVE_WERROR=ON >/dev/null
(unset DISPLAY && cmake --build "$build" --parallel "$jobs" --target picture_redraw_win32)
# The prefix is kept between runs, as startup_side_by_side.sh keeps it.
eval "$("$root/scripts/wine-prefix.sh" "$build/wine-$dpi" "$dpi")"
trap 'wineserver -k 2>/dev/null || true' EXIT
"$root/scripts/on-virtual-display.sh" "$dpi" wine "$build/bench/picture_redraw_win32.exe" "$rounds"
