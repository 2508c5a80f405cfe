#!/usr/bin/env bash
# The 32-bit Windows program, tested under Wine as a Windows user would meet
# it: cross-builds with mingw-w64 the engine tests, the window's behaviour
# over controls in memory and the Windows windows' own tests (GoogleTest:
# the main window's, the picture window's, a soak of both) and runs them
# through ctest under Wine, each window test on a virtual X display of its
# own, in a Wine prefix of its DPI (the layout at 96, 120, 144 and 192; the
# picture at 96 and 144); then builds the program (scripts/build-win32.sh),
# reads its file back (format, size, imported DLLs and functions, manifest,
# version record, icon) and runs it under Wine at 96, 120 and 144 DPI: its
# window comes up with the layout's size at that DPI, a check under each
# rule typed into it gives the rule's transcript (copied out through the
# clipboard) and closing it ends it with status 0.
# Installs the Debian packages it needs when they are missing.
# Usage: scripts/test-win32.sh
#        scripts/test-win32.sh --packages   the Debian packages it installs, one a line
# Everything it makes goes to build-win32/ (made anew each run) and dist/win32/.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# Its own, and those of the program it builds. Wine's clipboard stalls
# without the X library libxfixes3 of Wine's own architecture.
packages() {
    printf '%s\n' cmake ninja-build googletest \
        g++-mingw-w64-i686-posix gcc-mingw-w64-i686-posix binutils-mingw-w64-i686 \
        libfast-float-dev libfmt-dev wine wine32:i386 libxfixes3:i386 fonts-liberation \
        xvfb xdotool x11-utils x11-xserver-utils python3 python3-pefile file
    "$root/scripts/build-win32.sh" --packages
}
if [[ "$*" == --packages ]]; then packages; exit 0; fi
(($# == 0)) || { echo "usage: $0 [--packages]" >&2; exit 2; }

build="$root/build-win32"
toolchain="$root/cmake/toolchain-mingw-i686.cmake"
prefix="$build/prefix"
# Wine prefixes by DPI: for the program as it runs (wine/), and for the
# window tests, whose windows go to no window manager (window-tests/).
programs_wine="$build/wine"
tests_wine="$build/window-tests"
jobs="$(nproc)"
started=$SECONDS
step_names=()
step_seconds=()

step() {
    step_names+=("$*")
    step_seconds+=("$SECONDS")
    printf '\n==> %s (at %d s)\n' "$*" $((SECONDS - started))
}

# Ends the wineservers of this script's prefixes.
stop_wineservers() {
    local wine
    for wine in "$programs_wine"/* "$tests_wine"/*; do
        if [[ -d "$wine" ]]; then
            WINEPREFIX="$wine" wineserver -k 2>/dev/null || true
        fi
    done
}

summary() {
    local status=$?
    # Leave no wineserver behind, whatever happened.
    stop_wineservers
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

# One prefix made from scratch, the others copied from it with their DPI
# and window manager set: a copy takes a second, a new prefix half a minute.
make_wine_prefixes() {
    "$root/scripts/wine-prefix.sh" "$programs_wine/96" 96 >"$build/wine-environment"
    local dpi
    for dpi in 120 144; do
        cp -a "$programs_wine/96" "$programs_wine/$dpi"
        "$root/scripts/wine-prefix.sh" "$programs_wine/$dpi" "$dpi" >/dev/null &
    done
    for dpi in 96 120 144 192; do
        mkdir -p "$tests_wine"
        cp -a "$programs_wine/96" "$tests_wine/$dpi"
        "$root/scripts/wine-prefix.sh" --no-window-manager "$tests_wine/$dpi" "$dpi" >/dev/null &
    done
    wait
}

step "Packages"
"$root/scripts/install-missing.sh" "$(packages)"

# A wineserver left running on an old prefix would hold it while we wipe it.
stop_wineservers
rm -rf "$build"
mkdir -p "$build"

step "GoogleTest for Windows, and the Wine prefixes meanwhile"
# The prefixes are made up front, so that the test discovery after the build
# and the parallel test runs find them ready rather than race to make them.
make_wine_prefixes &
wine_prefixes_pid=$!
cmake -S /usr/src/googletest -B "$build/googletest" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DBUILD_GMOCK=OFF \
    -DINSTALL_GTEST=ON \
    >"$build/googletest-configure.log" || { cat "$build/googletest-configure.log"; exit 1; }
cmake --build "$build/googletest" --parallel "$jobs"
cmake --install "$build/googletest" >/dev/null
wait "$wine_prefixes_pid"
# shellcheck disable=SC1091  # written just above
source "$build/wine-environment"

step "Configure the tests"
# The preset win32-tests (CMakePresets.json) finds GoogleTest in $prefix
# and the window tests' Wine prefixes in $tests_wine, as made above.
cd "$root"
cmake --preset win32-tests

step "Build the tests"
# No display: the engine tests' discovery needs none.
(unset DISPLAY WAYLAND_DISPLAY && cmake --build --preset win32-tests --parallel "$jobs")

step "Tests under Wine, the window's on Xvfb"
# Each window test starts a virtual display of its own.
(unset DISPLAY WAYLAND_DISPLAY && ctest --preset win32-tests --parallel "$jobs")

step "The program"
"$root/scripts/build-win32.sh"
exe="$root/dist/win32/inductive-proof.exe"

step "The program file read back"
# Debian's own Python, which Debian's pefile is installed for.
/usr/bin/python3 "$root/tests/e2e/windows_exe_check.py" "$exe"

step "The program under Wine on Xvfb, at 96, 120 and 144 DPI"
for dpi in 96 120 144; do
    WINEPREFIX="$programs_wine/$dpi" "$root/tests/e2e/program_e2e.sh" "$exe" "$dpi"
done
