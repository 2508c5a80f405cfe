#!/usr/bin/env bash
# Builds the program as a web page, the emscripten configuration of the one
# CMake tree (no Qt), and writes dist/web/: index.html, the program's .js and
# .wasm (and the .wasm as a script, for the page opened from a folder), the
# style sheet, the web app manifest, the service worker, the icons, the
# embedded fonts and their licence, for any static web server. Installs the
# Debian packages it needs when they are missing.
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
read -r -a packages <"$repo/scripts/web-packages.txt"
"$repo/scripts/install-missing.sh" "${packages[@]}"
# Emscripten's final link runs Node scripts that need Debian's acorn.
export NODE_PATH=/usr/share/nodejs

step "The page"
emcmake cmake -S "$repo" -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=MinSizeRel \
    -DINDUCTIVE_BUILD_TESTS=OFF \
    -DINDUCTIVE_BUILD_BENCH=OFF \
    -DINDUCTIVE_WERROR=ON >/dev/null
cmake --build "$build" --parallel "$(nproc)"
rm -rf "$dist"
cmake --install "$build" --prefix "$dist" >/dev/null
ls -l "$dist"
echo "web: dist/web written in $((SECONDS - started)) s; serve it with: python3 -m http.server -d dist/web"
