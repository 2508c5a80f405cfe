#!/usr/bin/env bash
# Cross-builds the program for 32-bit Windows with mingw-w64 against a static
# Qt 5.15 made from Debian's source (scripts/build-qt.sh win32), and writes
# the one file to copy onto a Windows PC: dist/win32/inductive-proof.exe.
# It links Qt, the C++ run-time and winpthreads in, so that it needs no DLL
# besides Windows' own; it is a GUI program with the icon and version record.
# Builds in build-win32/app/, and builds only what changed when that exists.
# Usage: scripts/build-win32.sh
#        scripts/build-win32.sh --packages   the Debian packages it installs, one a line
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# Its own and those of the Qt it builds with. Qt's Bulgarian translation for
# Qt 5 comes from Debian's package: the Qt built from source has none of its
# own.
packages() {
    printf '%s\n' cmake ninja-build libfast-float-dev libfmt-dev qttranslations5-l10n \
        g++-mingw-w64-i686-posix gcc-mingw-w64-i686-posix binutils-mingw-w64-i686
    "$root/scripts/build-qt.sh" --packages win32
}
if [[ "$*" == --packages ]]; then packages; exit 0; fi
(($# == 0)) || { echo "usage: $0 [--packages]" >&2; exit 2; }

build="$root/build-win32/app"
output="$root/dist/win32/inductive-proof.exe"
started=$SECONDS

step() { printf '==> build-win32: %s (at %d s)\n' "$*" $((SECONDS - started)); }

# The time stamps that the build writes (rcc's, of the embedded files) are
# the commit's, not the time of the build.
SOURCE_DATE_EPOCH="$("$root/scripts/source-date-epoch.sh")"
export SOURCE_DATE_EPOCH

step "packages"
"$root/scripts/install-missing.sh" "$(packages)"

step "Qt for 32-bit Windows"
"$root/scripts/build-qt.sh" win32
qt="$("$root/scripts/build-qt.sh" --prefix win32)"

# A build tree configured against another Qt (an earlier cache entry) would
# go on finding that one: it is made anew.
if [[ -f "$build/CMakeCache.txt" ]] &&
    ! grep -qxF "Qt5_DIR:PATH=$qt/lib/cmake/Qt5" "$build/CMakeCache.txt"; then
    rm -rf "$build"
fi

step "configure in ${build#"$root"/}"
cmake -S "$root" -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw-i686.cmake" \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_FIND_ROOT_PATH="$qt" \
    -DCMAKE_PREFIX_PATH="$qt" \
    -DINDUCTIVE_QT_MAJOR=5 \
    -DINDUCTIVE_BUILD_TESTS=OFF \
    -DINDUCTIVE_BUILD_BENCH=OFF \
    -DINDUCTIVE_WERROR=ON >/dev/null

step "build"
cmake --build "$build" --parallel "$(nproc)" --target inductive-proof

mkdir -p "$(dirname "$output")"
# Stripped already, by the link (cmake/windows-app.cmake).
cp "$build/app/inductive-proof.exe" "$output"
step "wrote ${output#"$root"/}, $(stat -c %s "$output") bytes"
