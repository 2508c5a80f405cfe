#!/usr/bin/env bash
# Cross-builds the check engine and its tests for 32-bit Windows with
# mingw-w64 and runs the tests under Wine, through ctest.
# Installs the Debian packages it needs when they are missing.
# Usage: scripts/test-win32.sh
# Everything it makes goes to build-win32/, which it makes anew each run.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-win32"
toolchain="$root/cmake/toolchain-mingw-i686.cmake"
prefix="$build/prefix"
jobs="$(nproc)"
started=$SECONDS

step() { printf '\n==> %s (at %d s)\n' "$*" $((SECONDS - started)); }

install_missing() {
    # wine32 is an i386 package: the architecture must be known to apt first
    # (install-missing.sh runs apt-get update after this).
    if ! dpkg --print-foreign-architectures | grep -qx i386; then
        local sudo=()
        ((EUID != 0)) && sudo=(sudo)
        "${sudo[@]}" dpkg --add-architecture i386
    fi
    "$root/scripts/install-missing.sh" cmake ninja-build g++-mingw-w64-i686 googletest \
        libfast-float-dev libfmt-dev wine wine32:i386
}

summary() {
    local status=$?
    # Leave no wineserver behind, whatever happened.
    if [[ -d "${WINEPREFIX:-}" ]]; then
        wineserver -k 2>/dev/null || true
    fi
    echo
    if ((status == 0)); then
        echo "win32: engine tests PASSED under Wine ($((SECONDS - started)) s)"
    else
        echo "win32: FAILED (exit status $status) after $((SECONDS - started)) s; see the output above"
    fi
    exit "$status"
}
trap summary EXIT

step "Packages"
install_missing

# A Wine prefix of our own, quiet, with no display and no offer to install
# Mono or Gecko, which console programs never need.
export WINEPREFIX="$build/wine"
export WINEARCH=win32
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY

# A wineserver left running on the old prefix would hold it while we wipe it.
if [[ -d "$WINEPREFIX" ]]; then
    wineserver -k 2>/dev/null || true
fi
rm -rf "$build"
mkdir -p "$build"

step "GoogleTest for Windows, and the Wine prefix meanwhile"
# The prefix is made up front, so that the test discovery after the build and
# the parallel test runs find it ready rather than race to make it.
wineboot --init </dev/null &
wineboot_pid=$!
cmake -S /usr/src/googletest -B "$build/googletest" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DBUILD_GMOCK=OFF \
    -DINSTALL_GTEST=ON \
    >"$build/googletest-configure.log" || { cat "$build/googletest-configure.log"; exit 1; }
cmake --build "$build/googletest" --parallel "$jobs"
cmake --install "$build/googletest" >/dev/null

wait "$wineboot_pid"
wineserver -w

step "Configure"
cmake -S "$root" -B "$build/project" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" \
    -DGTest_DIR="$prefix/lib/cmake/GTest" \
    -DINDUCTIVE_BUILD_GUI=OFF \
    -DINDUCTIVE_BUILD_BENCH=OFF \
    -DINDUCTIVE_WERROR=ON

step "Build"
cmake --build "$build/project" --parallel "$jobs"

step "Windows resources"
# The program itself needs Qt for Windows, which Debian does not ship: compile
# at least its resource script, so that a broken one shows here.
i686-w64-mingw32-windres -O coff "$root/app/inductive-proof.rc" -o "$build/inductive-proof.res.o"
echo "app/inductive-proof.rc compiles"

step "Tests under Wine"
ctest --test-dir "$build/project" --output-on-failure --parallel "$jobs" --timeout 300
