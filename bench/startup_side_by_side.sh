#!/usr/bin/env bash
# Times the program's start and peak memory side by side with a bare window
# of the same size (bench/bare_win32_window.cpp, bench/bare_qt_window.cpp),
# started in turn, round after round, by bench/startup_time.py on a virtual
# X display of the DPI: the Windows program under Wine (--windows, in a
# prefix of that DPI), or the Qt program (--qt). Builds both in Release
# first, in build-bench-win32/ or build-bench-qt/. Further programs given
# (an older build of the program, say) are timed in the same rounds, as
# programs of one window. The Qt program's two windows are timed each, its
# memory read once both are up.
# Usage: bench/startup_side_by_side.sh --windows|--qt [--rounds N] [--dpi DPI] [PROGRAM...]
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
usage() {
    sed -n '/^# Usage: /{s/^# //p}' "${BASH_SOURCE[0]}" >&2
    exit 2
}
kind=
rounds=12
dpi=96
extra=()
while (($# > 0)); do
    case "$1" in
    --windows | --qt) [[ -z "$kind" ]] || usage; kind=${1#--}; shift ;;
    --rounds) [[ "${2:-}" =~ ^[1-9][0-9]*$ ]] || usage; rounds=$2; shift 2 ;;
    --dpi) [[ "${2:-}" =~ ^[1-9][0-9]*$ ]] || usage; dpi=$2; shift 2 ;;
    -*) usage ;;
    *) extra+=("$(realpath "$1")"); shift ;;
    esac
done
[[ -n "$kind" ]] || usage
jobs=$(($(nproc) < 6 ? $(nproc) : 6))

if [[ "$kind" == windows ]]; then
    build="$root/build-bench-win32"
    cmake -S "$root" -B "$build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw-i686.cmake" \
        -DCMAKE_BUILD_TYPE=Release \
        -DINDUCTIVE_BUILD_TESTS=OFF \
        -DINDUCTIVE_BUILD_BENCH=ON \
        -DINDUCTIVE_WERROR=ON >/dev/null
    (unset DISPLAY && cmake --build "$build" --parallel "$jobs" --target inductive-proof bare_win32_window)
    programs=("$build/bench/bare_win32_window.exe" "$build/app/inductive-proof.exe")
    windows=()
    # The prefix is kept between runs: making one takes half a minute.
    eval "$("$root/scripts/wine-prefix.sh" "$build/wine-$dpi" "$dpi")"
    trap 'wineserver -k 2>/dev/null || true' EXIT
else
    build="$root/build-bench-qt"
    cmake -S "$root" -B "$build" -G Ninja \
        -DCMAKE_BUILD_TYPE=Release \
        -DINDUCTIVE_BUILD_TESTS=OFF \
        -DINDUCTIVE_BUILD_BENCH=ON \
        -DINDUCTIVE_WERROR=ON >/dev/null
    cmake --build "$build" --parallel "$jobs" --target inductive-proof bare_qt_window
    programs=("$build/bench/bare_qt_window" "$build/app/inductive-proof")
    # The main window, then the picture window.
    windows=(--windows 1,2)
fi

"$root/scripts/on-virtual-display.sh" "$dpi" \
    python3 "$root/bench/startup_time.py" --rounds "$rounds" "${windows[@]}" "${programs[@]}" "${extra[@]}"
