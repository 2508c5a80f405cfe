#!/usr/bin/env bash
# The page in the browser, from scratch: the emscripten configuration of the
# CMake tree built with its tests, and a second build of the page with
# another caption (for the update test); the engine tests under Node, then
# every page test in headless Chromium and Firefox (puppeteer-core and
# axe-core, npm ci from the committed lock file) and in WebKitGTK (Debian's
# WebKitWebDriver and MiniBrowser, on Xvfb), side by side through ctest; then the page's figures (bench/page_bench.mjs). Installs what it
# needs when it is missing: Debian packages, and the npm packages.
# Usage: scripts/test-web.sh
#        scripts/test-web.sh --packages   the Debian packages it installs, one a line
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
packages() {
    "$repo/scripts/build-web.sh" --packages
    # What its tests need besides: the browsers (WebKitGTK's on a virtual
    # display), a font that is not the page's, and git for the second build.
    printf '%s\n' googletest chromium firefox-esr webkit2gtk-driver xvfb fonts-dejavu-core git
    # The printout's text, read from its PDF.
    echo poppler-utils
    # npm comes with some builds of nodejs, with Debian's as a package of its own.
    if ! command -v npm >/dev/null; then
        echo npm
    fi
}
if [[ "$*" == --packages ]]; then packages; exit 0; fi
(($# == 0)) || { echo "usage: $0 [--packages]" >&2; exit 2; }
build="$repo/build-web-test"
jobs="$(nproc)"
started=$SECONDS

step() { printf '\n==> %s (at %d s)\n' "$*" $((SECONDS - started)); }

summary() {
    local status=$?
    echo
    if ((status == 0)); then
        echo "web: engine under Node and the page in Chromium, Firefox and WebKit PASSED ($((SECONDS - started)) s)"
    else
        echo "web: FAILED (exit status $status) after $((SECONDS - started)) s; see the output above"
    fi
    exit "$status"
}
trap summary EXIT

step "Packages"
"$repo/scripts/install-missing.sh" "$(packages)"
(cd "$repo/tests/web" && npm ci --no-audit --no-fund --loglevel=error)
# Emscripten's final link runs Node scripts that need Debian's acorn.
export NODE_PATH=/usr/share/nodejs
rm -rf "$build"
mkdir -p "$build"

step "GoogleTest for WebAssembly"
emcmake cmake -S /usr/src/googletest -B "$build/googletest" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$build/prefix" \
    -DBUILD_GMOCK=OFF -DINSTALL_GTEST=ON -Dgtest_disable_pthreads=ON \
    >"$build/googletest-configure.log" || { cat "$build/googletest-configure.log"; exit 1; }
cmake --build "$build/googletest" --parallel "$jobs" >/dev/null
cmake --install "$build/googletest" >/dev/null

step "The page, the engine tests and form_facts"
# The preset web-tests (CMakePresets.json) finds GoogleTest and the second
# page where this script puts them, and runs the engine tests under Node
# without fetch: Node 18 and later fetch() a .wasm by its path, which fails
# for a file; without fetch the program reads it from the disk.
second="$build/second"
cd "$repo"
cmake --preset web-tests >/dev/null
cmake --build --preset web-tests --parallel "$jobs"

step "A second build of the page, its caption changed, for the update test"
# The files of the checkout as they are, committed or not.
mkdir -p "$second/source"
git -C "$repo" ls-files -z --cached --others --exclude-standard |
    (cd "$repo" && tar --null -T - -c) | tar -x -C "$second/source"
layout="$second/source/ui/form_layout.cpp"
sed -i 's/"www\.example\.org /"www.example.net /' "$layout"
grep -q '"www\.example\.net ' "$layout" || { echo "the caption to change is not in $layout" >&2; exit 1; }
# The page's own preset, web, in that source tree.
cmake -S "$second/source" --preset web -B "$second/build" >/dev/null
cmake --build "$second/build" --target page --parallel "$jobs" >/dev/null

step "Engine tests under Node, page tests in Chromium, Firefox and WebKit"
ctest --preset web-tests --parallel "$jobs"

step "The page's figures"
node "$repo/bench/page_bench.mjs" "$build/project/page"
