#!/usr/bin/env bash
# Builds the program as a web page, the emscripten configuration of the one
# CMake tree (no Qt), and writes dist/web/: index.html, the program's .js and
# .wasm (and the .wasm as a script, for the page opened from a folder), the
# style sheet, the web app manifest, the service worker, the icons, the
# embedded fonts and their licence, for any static web server. Installs the
# Debian packages it needs when they are missing.
# Usage: scripts/build-web.sh
#        scripts/build-web.sh --packages   the Debian packages it installs, one a line
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if [[ "$*" == --packages ]]; then tr -s "[:space:]" "\n" <"$repo/scripts/web-packages.txt"; exit 0; fi
(($# == 0)) || { echo "usage: $0 [--packages]" >&2; exit 2; }
build="$repo/build-web"
dist="$repo/dist/web"
started=$SECONDS

step() { printf '\n==> %s (at %d s)\n' "$*" $((SECONDS - started)); }

step "Packages"
"$repo/scripts/install-missing.sh" "$(cat "$repo/scripts/web-packages.txt")"
# Emscripten's final link runs Node scripts that need Debian's acorn.
export NODE_PATH=/usr/share/nodejs

step "The page"
# The preset web (CMakePresets.json): emscripten's toolchain, MinSizeRel,
# no tests.
(cd "$repo" && cmake --preset web >/dev/null && cmake --build --preset web --parallel "$(nproc)")
rm -rf "$dist"
cmake --install "$build" --prefix "$dist" >/dev/null
ls -l "$dist"
echo "web: dist/web written in $((SECONDS - started)) s; serve it with: python3 -m http.server -d dist/web"
