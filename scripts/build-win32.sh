#!/usr/bin/env bash
# Cross-builds the program for 32-bit Windows with mingw-w64, in Windows' own
# controls (ui/win32), and writes the one file to copy onto a Windows PC:
# dist/win32/inductive-proof.exe. The C++ run-time and winpthreads are linked
# in, so that it needs no DLL besides Windows' own; it is a GUI program with
# the icon, the manifest and the version record.
# Builds in build-win32/app/, and builds only what changed when that exists.
# Usage: scripts/build-win32.sh
#        scripts/build-win32.sh --packages   the Debian packages it installs, one a line
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# The Debian packages that it needs.
packages() {
    printf '%s\n' cmake ninja-build libfast-float-dev libfmt-dev \
        g++-mingw-w64-i686-posix gcc-mingw-w64-i686-posix binutils-mingw-w64-i686
}
if [[ "$*" == --packages ]]; then packages; exit 0; fi
(($# == 0)) || { echo "usage: $0 [--packages]" >&2; exit 2; }

build="$root/build-win32/app"
output="$root/dist/win32/inductive-proof.exe"
started=$SECONDS

step() { printf '==> build-win32: %s (at %d s)\n' "$*" $((SECONDS - started)); }

step "packages"
"$root/scripts/install-missing.sh" "$(packages)"

step "configure in ${build#"$root"/}"
# The preset win32 (CMakePresets.json): Release, no tests.
cd "$root"
cmake --preset win32 >/dev/null

step "build"
cmake --build --preset win32 --parallel "$(nproc)"

mkdir -p "$(dirname "$output")"
# Stripped already, by the link (cmake/windows-app.cmake).
cp "$build/app/inductive-proof.exe" "$output"
step "wrote ${output#"$root"/}, $(stat -c %s "$output") bytes"
