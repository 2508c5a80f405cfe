#!/usr/bin/env bash
# Installs what is missing, builds from scratch and runs every test: the
# installer waiting for apt, the code's format, the Qt 6 and Qt 5.15 builds,
# the sanitizer build, the 32-bit Windows build under Wine, the ARM Linux
# builds and their packages under qemu, the release files built twice and
# compared, the Debian package and the Windows installer installed and run,
# a bounded fuzz run, the window tests under memcheck and the program as a
# web page in headless Chromium. Every stage's Debian packages are installed
# at the start, each stage's list taken from its script (SCRIPT --packages).
# Exits non-zero if any stage fails. The builds are CMakePresets.json's
# (cmake --list-presets).
# Usage: ./test.sh [STAGE...]              every stage, or those named (by their keys), in the order of --list
#        ./test.sh --list                  the stages, one a line: its key, then its name
#        ./test.sh --packages [STAGE...]   the Debian packages that only those stages install, one a line:
#                                          not scripts/install-deps.sh test's, nor Debian's base system's
set -euo pipefail
cd "$(dirname "$0")"

usage() {
    sed -n '/^# Usage: /,/^set /{/^set /d;s/^# //p}' "$0" >&2
    exit 2
}
listing=0
listing_stages=0
case "${1:-}" in
--packages) listing=1; shift ;;
--list) (($# == 1)) || usage; listing_stages=1; shift ;;
-*) usage ;;
esac
# The stages asked for, by their keys; none: all of them.
chosen=("$@")

jobs=$(nproc)
stage_names=()
stage_results=()
stage_seconds=()

# What --list says of a stage besides its name.
declare -A stage_notes=(
    [installer]="beside the stages after it"
    [packages]="the release files that reproducible leaves in dist/"
)

# Prints a stage's key and name for --list.
list_stage() {
    printf '%-13s %s%s\n' "$1" "$2" "${stage_notes[$1]:+ (${stage_notes[$1]})}"
}

# Whether the stage KEY is to run: every stage when none was named.
wanted() {
    ((${#chosen[@]} == 0)) || [[ " ${chosen[*]} " == *" $1 "* ]]
}

# Runs one stage, KEY NAME COMMAND..., if it was asked for, recording
# whether it passed and how long it took; while listing, prints the Debian
# packages it installs instead, or its key and name.
stage() {
    local key=$1 name=$2
    shift 2
    if ((listing_stages)); then
        list_stage "$key" "$name"
        return
    fi
    wanted "$key" || return 0
    if ((listing)); then
        "$1" --packages "${@:2}"
        return
    fi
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

# Runs a stage that mostly waits (for apt's locks, say) beside the stages
# after it, its output kept until finish_beside shows it. Only a stage that
# needs none of the machine's CPU time and meets nothing of the others may.
beside_pids=()
beside_logs=()
beside_slots=()
stage_beside() {
    local key=$1 name=$2
    shift 2
    if ((listing_stages)); then
        list_stage "$key" "$name"
        return
    fi
    wanted "$key" || return 0
    if ((listing)); then
        "$1" --packages "${@:2}"
        return
    fi
    local log
    log=$(mktemp)
    echo
    echo "=== ${name}: beside the stages after it ==="
    beside_slots+=("${#stage_names[@]}")
    stage_names+=("$name")
    stage_results+=(FAILED)
    stage_seconds+=(0)
    (
        start=$SECONDS
        status=0
        "$@" >"$log" 2>&1 || status=$?
        echo "$status $((SECONDS - start))" >"$log.result"
    ) &
    beside_pids+=($!)
    beside_logs+=("$log")
}

# Waits for the stages that ran beside the others, and shows their output.
finish_beside() {
    local i slot status took
    for i in "${!beside_pids[@]}"; do
        slot=${beside_slots[$i]}
        wait "${beside_pids[$i]}" || true
        echo
        echo "=== ${stage_names[$slot]} (it ran beside the stages after it) ==="
        cat "${beside_logs[$i]}"
        read -r status took <"${beside_logs[$i]}.result" || { status=1 took=0; }
        ((status == 0)) && stage_results[slot]=passed
        stage_seconds[slot]=$took
        echo "--- ${stage_names[$slot]}: ${stage_results[$slot]} (${took} s)"
        rm -f "${beside_logs[$i]}" "${beside_logs[$i]}.result"
    done
}

# Configures the build of the preset PRESET in a fresh folder DIR (the
# preset's), builds it and runs its tests.
build_and_test() {
    if [[ "$1" == --packages ]]; then
        scripts/install-deps.sh --packages test
        return
    fi
    local preset=$1 dir=$2
    rm -rf "$dir"
    cmake --preset "$preset" &&
        cmake --build --preset "$preset" --parallel "$jobs" &&
        ctest --preset "$preset" --parallel "$jobs"
}

# The code's format first, then the first build: a misformatted file fails
# the run before anything else is built.
format_and_build() {
    if [[ "$1" == --packages ]]; then
        scripts/check-format.sh --packages
        build_and_test --packages
        return
    fi
    scripts/check-format.sh && build_and_test "$@"
}

# Builds for 64-bit and 32-bit ARM, runs every test and the packages under
# qemu; the second architecture is tried even when the first fails. With
# --packages, prints what the two install.
arm_linux() {
    local status=0 arch
    for arch in arm64 armhf; do
        scripts/cross-linux.sh "$@" "$arch" || status=1
    done
    return "$status"
}

# The stages, in order: run, or, while listing, asked for their packages
# or named.
all_stages() {
    # Every stage's packages are installed by then: none needs apt while
    # this one holds its locks.
    stage_beside installer "Installer waits for apt's locks" tests/scripts/test-install-missing.sh
    stage qt6 "Format and Qt 6 build" format_and_build qt6 build-test
    stage qt5 "Qt 5.15 build" build_and_test qt5 build-qt5
    stage asan "Sanitizer build (ASan, UBSan)" build_and_test asan build-asan
    stage win32 "32-bit Windows under Wine" scripts/test-win32.sh
    stage arm "ARM Linux (arm64, armhf) under qemu" arm_linux
    # The release files, made twice by scripts/package.sh and shown the
    # same, are left in dist/; the packages among them are then installed,
    # run and removed.
    stage reproducible "Reproducible" tests/packages/test-reproducible.sh --keep dist
    stage packages "Packages" tests/packages/test-packages.sh
    stage fuzz "Fuzz (30 s)" scripts/fuzz.sh 30
    stage memcheck "Memcheck (Qt 6 and Qt 5.15)" scripts/memcheck.sh 6 5
    stage web "Browser" scripts/test-web.sh
    finish_beside
}

if ((listing_stages)); then
    all_stages
    exit 0
fi
# Every key named must be a stage's.
keys=$(listing_stages=1 all_stages | cut -d' ' -f1)
for key in "${chosen[@]}"; do
    grep -qxF -- "$key" <<<"$keys" || { echo "test.sh: no stage $key; ./test.sh --list names them" >&2; exit 2; }
done
# The stage packages tests the release files that the stage reproducible
# leaves in dist/: alone, it needs them there from an earlier run.
if wanted packages && ! wanted reproducible && ((!listing)); then
    shopt -s nullglob
    release_files=(dist/inductive-proof_*_"$(dpkg --print-architecture)".deb dist/win32/inductive-proof-*-setup.exe)
    shopt -u nullglob
    if ((${#release_files[@]} < 2)); then
        echo "test.sh: the stage packages tests the release files in dist/, which are not there:" >&2
        echo "  ./test.sh reproducible packages   makes them first (or scripts/package.sh)" >&2
        exit 2
    fi
    echo "The stage packages tests the release files already in dist/ (written $(date -r "${release_files[0]}" '+%F %T'))."
fi

if ((listing)); then
    base=$(scripts/install-deps.sh --packages test)
    all_stages | sort -u | while read -r package; do
        grep -qxF "$package" <<<"$base" && continue
        case "$(dpkg-query -W -f='${Priority}' "$package" 2>/dev/null)" in
        required | important | standard) continue ;;
        esac
        echo "$package"
    done
    exit 0
fi

# The builds' tools first: dpkg-architecture among them names the cross
# compilers in the stages' lists. Then all that the stages install, so that
# none installs anything while its own work runs side by side.
scripts/install-deps.sh test
listing=1
stage_packages=$(all_stages)
listing=0
scripts/install-missing.sh "$stage_packages"

# A compiler cache outside the repository, so that a warm run's builds from
# scratch take seconds. Paths under the checkout count relative to it, so a
# clone in another folder finds the same entries.
export CMAKE_C_COMPILER_LAUNCHER="${CMAKE_C_COMPILER_LAUNCHER-ccache}"
export CMAKE_CXX_COMPILER_LAUNCHER="${CMAKE_CXX_COMPILER_LAUNCHER-ccache}"
export CCACHE_BASEDIR="${CCACHE_BASEDIR-$PWD}" CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR-1}"
# Qt Test gives each test its build and source folders as macros, which only
# QFINDTESTDATA reads and no test here uses: left out of the cache's key, so
# that a clone elsewhere finds the window tests too.
export CCACHE_IGNOREOPTIONS="${CCACHE_IGNOREOPTIONS--DQT_TESTCASE_BUILDDIR=* -DQT_TESTCASE_SOURCEDIR=*}"

all_stages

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
