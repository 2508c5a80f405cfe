#!/usr/bin/env bash
# Builds the program as a web page: Qt for WebAssembly (through
# scripts/build-qt.sh, cached outside the repository), then the program from
# the same CMake tree, and writes dist/web/: the page, the program's .js and
# .wasm, Qt's loader and the embedded fonts' licence, for any static web
# server. Installs the Debian packages it needs when they are missing.
# Usage: scripts/build-web.sh
set -euo pipefail

if (($# != 0)); then
    echo "usage: $0" >&2
    exit 2
fi
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$repo/build-web"
dist="$repo/dist/web"
started=$SECONDS

step() { printf '\n==> %s (at %d s)\n' "$*" $((SECONDS - started)); }

step "Packages"
"$repo/scripts/install-missing.sh" cmake ninja-build emscripten nodejs node-acorn \
    libfast-float-dev libfmt-dev fonts-liberation2

step "Qt for WebAssembly"
"$repo/scripts/build-qt.sh" wasm
qt="$("$repo/scripts/build-qt.sh" --prefix wasm)"

EMSDK="$("$repo/scripts/emsdk-shim.sh" "$build/emsdk")"
export EMSDK NODE_PATH=/usr/share/nodejs

step "The program"
if [[ ! -f "$build/program/build.ninja" ]]; then
    "$qt/bin/qt-cmake" -S "$repo" -B "$build/program" -G Ninja \
        -DCMAKE_BUILD_TYPE=Release \
        -DINDUCTIVE_BUILD_TESTS=OFF \
        -DINDUCTIVE_BUILD_BENCH=OFF \
        -DINDUCTIVE_WERROR=ON
fi
cmake --build "$build/program" --parallel "$(nproc)" --target inductive-proof

step "The page"
rm -rf "$dist"
cmake --install "$build/program" --prefix "$dist" >/dev/null
ls -l "$dist"
echo "web: dist/web written in $((SECONDS - started)) s; serve it with: python3 -m http.server -d dist/web"
