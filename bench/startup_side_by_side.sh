#!/usr/bin/env bash
# Times the program's start and peak memory side by side with a bare window
# of the same size (bench/bare_win32_window.cpp, bench/bare_qt_window.cpp),
# started in turn, round after round, by bench/startup_time.py on a virtual
# X display of the DPI: the Windows program under Wine (--windows, in a
# prefix of that DPI), or the Qt program (--qt). Builds both in Release
# first, in build-bench-win32/ or build-bench-qt/. Further programs given
# (an older build of the program, say) are timed in the same rounds, as
# programs of one window. The program brings up its main window and then
# its picture window: the time to each is printed, and its peak memory once
# both are up (with --main-only, once its main window is); with --settle MS,
# that long after the last window that is waited for, once painted, for
# every program alike. Beside the bare Windows window, a bare pair of
# windows of the two windows' sizes (bench/bare_win32_window.cpp too) is
# timed in the same rounds.
# Usage: bench/startup_side_by_side.sh --windows|--qt [--rounds N] [--dpi DPI] [--settle MS] [--main-only] [PROGRAM...]
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
usage() {
    sed -n '/^# Usage: /{s/^# //p}' "${BASH_SOURCE[0]}" >&2
    exit 2
}
kind=
rounds=12
dpi=96
settle=0
main_only=0
extra=()
while (($# > 0)); do
    case "$1" in
    --windows | --qt) [[ -z "$kind" ]] || usage; kind=${1#--}; shift ;;
    --rounds) [[ "${2:-}" =~ ^[1-9][0-9]*$ ]] || usage; rounds=$2; shift 2 ;;
    --dpi) [[ "${2:-}" =~ ^[1-9][0-9]*$ ]] || usage; dpi=$2; shift 2 ;;
    --settle) [[ "${2:-}" =~ ^[0-9]+$ ]] || usage; settle=$2; shift 2 ;;
    --main-only) main_only=1; shift ;;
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
    (unset DISPLAY && cmake --build "$build" --parallel "$jobs" --target inductive-proof bare_win32_window bare_win32_pair)
    programs=("$build/bench/bare_win32_window.exe" "$build/app/inductive-proof.exe" "$build/bench/bare_win32_pair.exe")
    # The bare window's one window; the program's two and the bare pair's,
    # or their first ones.
    windows=1,2,2
    ((main_only)) && windows=1,1,1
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
    # The bare window's one window; the program's two, or its first.
    windows=1,2
    ((main_only)) && windows=1,1
fi

"$root/scripts/on-virtual-display.sh" "$dpi" \
    python3 "$root/bench/startup_time.py" --rounds "$rounds" --settle "$settle" ${windows:+--windows "$windows"} \
    "${programs[@]}" "${extra[@]}"
