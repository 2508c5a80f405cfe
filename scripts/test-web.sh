#!/usr/bin/env bash
# The program in the browser, from scratch: builds the page (scripts/build-web.sh),
# then runs the engine tests built with emscripten under Node, every window
# test built for WebAssembly in headless Chromium, and the end-to-end test of
# the page in headless Chromium. Installs what it needs when it is missing:
# Debian packages, and puppeteer-core from the npm registry (npm ci, from the
# committed lock file).
# Usage: scripts/test-web.sh
set -euo pipefail

if (($# != 0)); then
    echo "usage: $0" >&2
    exit 2
fi
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$repo/build-web-test"
jobs="$(nproc)"
started=$SECONDS

step() { printf '\n==> %s (at %d s)\n' "$*" $((SECONDS - started)); }

summary() {
    local status=$?
    echo
    if ((status == 0)); then
        echo "web: engine under Node, window tests and the page in Chromium PASSED ($((SECONDS - started)) s)"
    else
        echo "web: FAILED (exit status $status) after $((SECONDS - started)) s; see the output above"
    fi
    exit "$status"
}
trap summary EXIT

step "Packages"
packages=(cmake ninja-build emscripten nodejs node-acorn googletest chromium)
# npm comes with some builds of nodejs, with Debian's as a package of its own.
if ! command -v npm >/dev/null; then
    packages+=(npm)
fi
"$repo/scripts/install-missing.sh" "${packages[@]}"
(cd "$repo/tests/web" && npm ci --no-audit --no-fund --loglevel=error)

step "The page"
rm -rf "$build" "$repo/build-web" "$repo/dist/web"
"$repo/scripts/build-web.sh"
qt="$("$repo/scripts/build-qt.sh" --prefix wasm)"

EMSDK="$("$repo/scripts/emsdk-shim.sh" "$build/emsdk")"
export EMSDK NODE_PATH=/usr/share/nodejs
toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
# Node 18 and later fetch() the .wasm by its path, which fails for a file;
# without fetch the program reads it from the disk.
node_runner="$(command -v node);--no-experimental-fetch"

step "GoogleTest for WebAssembly"
cmake -S /usr/src/googletest -B "$build/googletest" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS=-fexceptions \
    -DCMAKE_INSTALL_PREFIX="$build/prefix" \
    -DBUILD_GMOCK=OFF -DINSTALL_GTEST=ON -Dgtest_disable_pthreads=ON \
    >"$build/googletest-configure.log" || { cat "$build/googletest-configure.log"; exit 1; }
cmake --build "$build/googletest" --parallel "$jobs" >/dev/null
cmake --install "$build/googletest" >/dev/null

step "Engine and window tests for WebAssembly"
"$qt/bin/qt-cmake" -S "$repo" -B "$build/project" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$node_runner" \
    -DGTest_DIR="$build/prefix/lib/cmake/GTest" \
    -DINDUCTIVE_BUILD_BENCH=OFF \
    -DINDUCTIVE_WERROR=ON
cmake --build "$build/project" --parallel "$jobs"

step "Engine tests under Node, window tests in Chromium"
ctest --test-dir "$build/project" --output-on-failure --parallel "$jobs" --timeout 300

step "The page in Chromium"
node "$repo/tests/web/page-e2e.mjs" "$repo/dist/web"
