#!/usr/bin/env bash
# The 32-bit Windows program, tested under Wine as a Windows user would meet
# it: cross-builds the engine tests and every window test with mingw-w64
# against a static Qt 5.15 made from Debian's source, runs them through ctest
# under Wine on Xvfb with Qt's Windows platform, then builds the program
# (scripts/build-win32.sh), reads its file back (format, imported DLLs,
# version record, icon) and runs it under Wine at 96, 120 and 144 DPI: its
# window comes up with the layout's size at that DPI and closing it ends it
# with status 0.
# Installs the Debian packages it needs when they are missing.
# Usage: scripts/test-win32.sh
#        scripts/test-win32.sh --packages   the Debian packages it installs, one a line
# Everything it makes goes to build-win32/ (made anew each run) and dist/win32/.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# Its own, and those of the program it builds (and of its Qt).
packages() {
    printf '%s\n' cmake ninja-build googletest \
        g++-mingw-w64-i686-posix gcc-mingw-w64-i686-posix binutils-mingw-w64-i686 \
        libfast-float-dev libfmt-dev qttranslations5-l10n wine wine32:i386 fonts-liberation \
        xvfb xdotool x11-utils x11-xserver-utils python3 python3-pefile file
    "$root/scripts/build-win32.sh" --packages
}
if [[ "$*" == --packages ]]; then packages; exit 0; fi
(($# == 0)) || { echo "usage: $0 [--packages]" >&2; exit 2; }

build="$root/build-win32"
toolchain="$root/cmake/toolchain-mingw-i686.cmake"
prefix="$build/prefix"
jobs="$(nproc)"
started=$SECONDS
step_names=()
step_seconds=()

step() {
    step_names+=("$*")
    step_seconds+=("$SECONDS")
    printf '\n==> %s (at %d s)\n' "$*" $((SECONDS - started))
}

summary() {
    local status=$?
    # Leave no wineserver behind, whatever happened.
    if [[ -d "${WINEPREFIX:-}" ]]; then
        wineserver -k 2>/dev/null || true
    fi
    echo
    local i end
    for i in "${!step_names[@]}"; do
        end=$SECONDS
        ((i + 1 < ${#step_names[@]})) && end=${step_seconds[$((i + 1))]}
        printf '  %4d s  %s\n' $((end - step_seconds[i])) "${step_names[$i]}"
    done
    if ((status == 0)); then
        echo "win32: PASSED under Wine ($((SECONDS - started)) s)"
    else
        echo "win32: FAILED (exit status $status) after $((SECONDS - started)) s; see the output above"
    fi
    exit "$status"
}
trap summary EXIT

step "Packages"
"$root/scripts/install-missing.sh" "$(packages)"

step "Qt for 32-bit Windows"
"$root/scripts/build-qt.sh" win32
qt="$("$root/scripts/build-qt.sh" --prefix win32)"

# A wineserver left running on the old prefix would hold it while we wipe it.
if [[ -d "$build/wine" ]]; then
    WINEPREFIX="$build/wine" wineserver -k 2>/dev/null || true
fi
rm -rf "$build"
mkdir -p "$build"

step "GoogleTest for Windows, and the Wine prefix meanwhile"
# The prefix is made up front, so that the test discovery after the build and
# the parallel test runs find it ready rather than race to make it.
"$root/scripts/wine-prefix.sh" "$build/wine" >"$build/wine-environment" &
wine_prefix_pid=$!
cmake -S /usr/src/googletest -B "$build/googletest" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DBUILD_GMOCK=OFF \
    -DINSTALL_GTEST=ON \
    >"$build/googletest-configure.log" || { cat "$build/googletest-configure.log"; exit 1; }
cmake --build "$build/googletest" --parallel "$jobs"
cmake --install "$build/googletest" >/dev/null
wait "$wine_prefix_pid"
# shellcheck disable=SC1091  # written just above
source "$build/wine-environment"

step "Configure the tests"
cmake -S "$root" -B "$build/tests" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_FIND_ROOT_PATH="$prefix;$qt" \
    -DCMAKE_PREFIX_PATH="$prefix;$qt" \
    -DGTest_DIR="$prefix/lib/cmake/GTest" \
    -DINDUCTIVE_QT_MAJOR=5 \
    -DINDUCTIVE_BUILD_BENCH=OFF \
    -DINDUCTIVE_WERROR=ON

step "Build the tests"
# No display yet: the engine tests' discovery needs none.
(unset DISPLAY WAYLAND_DISPLAY && cmake --build "$build/tests" --parallel "$jobs")

step "Tests under Wine on Xvfb"
"$root/scripts/on-virtual-display.sh" 96 \
    ctest --test-dir "$build/tests" --output-on-failure --parallel "$jobs" --timeout 300

step "The program"
"$root/scripts/build-win32.sh"
exe="$root/dist/win32/inductive-proof.exe"

step "The program file read back"
# Debian's own Python, which Debian's pefile is installed for.
/usr/bin/python3 "$root/tests/e2e/windows_exe_check.py" "$exe"

step "The program under Wine on Xvfb, at 96, 120 and 144 DPI"
for dpi in 96 120 144; do
    "$root/tests/e2e/program_e2e.sh" "$exe" "$dpi"
done
