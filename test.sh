#!/usr/bin/env bash
# Installs what is missing, builds from scratch and runs every test: the
# Qt 6 and Qt 5.15 builds, the sanitizer build, the 32-bit Windows build
# under Wine, the ARM Linux builds and their packages under qemu, the release
# files built twice and compared, the Debian package and the Windows
# installer installed and run, a bounded fuzz run, the window tests under
# memcheck and the program as a web page in headless Chromium.
# Exits non-zero if any stage fails.
set -euo pipefail
cd "$(dirname "$0")"

jobs=$(nproc)
stage_names=()
stage_results=()
stage_seconds=()

# Runs one named stage, recording whether it passed and how long it took.
stage() {
    local name=$1
    shift
    echo
    echo "=== ${name} ==="
    local start=$SECONDS result=passed
    if ! "$@"; then
        result=FAILED
    fi
    local took=$((SECONDS - start))
    echo "--- ${name}: ${result} (${took} s)"
    stage_names+=("$name")
    stage_results+=("$result")
    stage_seconds+=("$took")
}

# Configures a fresh build directory, builds it and runs its tests.
build_and_test() {
    local dir=$1
    shift
    rm -rf "$dir"
    cmake -S . -B "$dir" -G Ninja -DINDUCTIVE_WERROR=ON "$@" &&
        cmake --build "$dir" --parallel "$jobs" &&
        ctest --test-dir "$dir" --output-on-failure --parallel "$jobs"
}

# Builds for 64-bit and 32-bit ARM, runs every test and the packages under
# qemu; the second architecture is tried even when the first fails.
arm_linux() {
    local status=0
    scripts/cross-linux.sh arm64 || status=1
    scripts/cross-linux.sh armhf || status=1
    return "$status"
}

scripts/install-deps.sh test

# A compiler cache outside the repository, so that a warm run's builds from
# scratch take seconds. Paths under the checkout count relative to it, so a
# clone in another folder finds the same entries.
export CMAKE_C_COMPILER_LAUNCHER="${CMAKE_C_COMPILER_LAUNCHER-ccache}"
export CMAKE_CXX_COMPILER_LAUNCHER="${CMAKE_CXX_COMPILER_LAUNCHER-ccache}"
export CCACHE_BASEDIR="${CCACHE_BASEDIR-$PWD}" CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR-1}"

stage "Qt 6 build" build_and_test build-test -DINDUCTIVE_QT_MAJOR=6
stage "Qt 5.15 build" build_and_test build-qt5 -DINDUCTIVE_QT_MAJOR=5
stage "Sanitizer build (ASan, UBSan)" build_and_test build-asan -DINDUCTIVE_SANITIZE=ON \
    -DINDUCTIVE_BUILD_GUI=OFF -DINDUCTIVE_BUILD_BENCH=OFF
stage "32-bit Windows under Wine" scripts/test-win32.sh
stage "ARM Linux (arm64, armhf) under qemu" arm_linux
# The release files, made twice by scripts/package.sh and shown the same,
# are left in dist/; the packages among them are then installed, run and
# removed.
stage "Reproducible" scripts/test-reproducible.sh --keep dist
stage "Packages" scripts/test-packages.sh
stage "Fuzz (30 s)" scripts/fuzz.sh 30
stage "Memcheck (Qt 6 and Qt 5.15)" scripts/memcheck.sh 6 5
stage "Browser" scripts/test-web.sh

echo
echo "=== Summary ==="
passed=0
failed=0
for i in "${!stage_names[@]}"; do
    printf '%-36s %-7s %5d s\n' "${stage_names[$i]}" "${stage_results[$i]}" "${stage_seconds[$i]}"
    if [[ "${stage_results[$i]}" == passed ]]; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
    fi
done
echo "stages: ${passed} passed, ${failed} failed"
((failed == 0))
