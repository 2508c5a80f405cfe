#!/usr/bin/env bash
# Builds the tests from scratch in Debug (for exact stacks) and runs the
# window tests and the engine tests under valgrind's memcheck, through
# ctest's own memcheck step (ctest -T memcheck), on the offscreen platform.
# Fails on any memory error, on any definite or indirect leak that
# tests/valgrind.supp does not suppress, and on any failed test; the
# memcheck log of each failed test is shown.
# The engine's sweep test takes over a minute under memcheck, calls the
# same functions as the rest, and runs under AddressSanitizer in test.sh;
# the scaling and text placement tests only measure the window at other
# DPIs, which adds no code path of the program's own: all three are left
# out here (the zoom's test runs, at both of its DPIs: its styles come and
# go). The engine's tests run as one entry (-DINDUCTIVE_MEMCHECK=ON): one
# of valgrind's starts for each of them would take 25 s more on 2 cores.
# Usage: scripts/memcheck.sh [QT_MAJOR...]
#        scripts/memcheck.sh --packages [QT_MAJOR...]   the Debian packages it installs, one a line
#   QT_MAJOR is 6 (the default; builds in build-memcheck/) or 5 (Qt 5.15;
#   builds in build-memcheck-qt5/); "scripts/memcheck.sh 6 5" checks both.
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$repo"
began=$SECONDS

listing=0
if [[ "${1:-}" == --packages ]]; then
    listing=1
    shift
fi
qt_majors=("${@:-6}")
for major in "${qt_majors[@]}"; do
    if [[ "$major" != 6 && "$major" != 5 ]]; then
        echo "usage: $0 [6|5]..." >&2
        exit 2
    fi
done

packages=(valgrind cmake ninja-build g++ libfast-float-dev libfmt-dev qt6-base-dev qt6-translations-l10n libgtest-dev libbenchmark-dev fonts-liberation)
if [[ " ${qt_majors[*]} " == *" 5 "* ]]; then
    packages+=(qtbase5-dev qttranslations5-l10n)
fi
if ((listing)); then
    printf '%s\n' "${packages[@]}"
    exit 0
fi
"$repo/scripts/install-missing.sh" "${packages[@]}"

# --errors-for-leak-kinds makes unsuppressed definite and indirect leaks
# count as errors, and --error-exitcode fails the test that has any.
# shellcheck disable=SC2054  # the commas separate valgrind's own lists
valgrind_options=(
    --leak-check=full
    --show-leak-kinds=definite,indirect
    --errors-for-leak-kinds=definite,indirect
    --error-exitcode=99
    --track-origins=yes
    --num-callers=40
    --gen-suppressions=all
)
window_tests=(main_form_layout_test main_form_behaviour_test main_form_qt_texts_test main_form_zoom_test picture_form_test)
# The entries of those that run at several DPIs, run here at one: 144, whose
# scale of 1.5 takes the paths that a whole factor does not. Under valgrind
# each picture run takes a minute, the same code at every DPI.
at_one_dpi=(main_form_zoom_test picture_form_test)

failed=()
for major in "${qt_majors[@]}"; do
    # The presets memcheck and memcheck-qt5 (CMakePresets.json).
    preset=memcheck build="$repo/build-memcheck"
    if [[ "$major" == 5 ]]; then
        preset=memcheck-qt5 build="$repo/build-memcheck-qt5"
    fi
    echo "Configuring and building with Qt $major in ${build#"$repo"/}"
    rm -rf "$build"
    targets=("${window_tests[@]}")
    # The engine does not use Qt, so one build's run is enough.
    [[ "$major" != "${qt_majors[0]}" ]] || targets+=(engine_tests)
    if ! cmake --preset "$preset" </dev/null ||
        ! cmake --build --preset "$preset" --parallel "$(nproc)" --target "${targets[@]}" </dev/null; then
        failed+=("Qt $major (the build)")
        continue
    fi
    # Those programs' entries; the engine's tests as one entry.
    entries=("${targets[@]/engine_tests/engine_tests_but_the_sweep}")
    for test in "${at_one_dpi[@]}"; do
        entries=("${entries[@]/#$test/${test}_144dpi}")
    done
    selected=$(printf '%s|' "${entries[@]}")
    # ctest's settings for the step, which it reads from this file.
    cat >"$build/DartConfiguration.tcl" <<EOF
MemoryCheckCommand: $(command -v valgrind)
MemoryCheckCommandOptions: ${valgrind_options[*]}
MemoryCheckSuppressionFile: $repo/tests/valgrind.supp
EOF
    echo "Qt $major: the tests under memcheck"
    if ! ctest --test-dir "$build" -T memcheck --parallel "$(nproc)" \
        -R "^(${selected%|})" </dev/null; then
        failed+=("Qt $major")
        # Each failed test's memcheck log: what it found, where.
        for log in "$build"/Testing/Temporary/MemoryChecker.*.log; do
            grep -q 'ERROR SUMMARY: 0 errors' "$log" && continue
            echo "---- ${log#"$repo"/} ----"
            cat "$log"
        done
    fi
done

echo "took $((SECONDS - began)) s in all"
if ((${#failed[@]} > 0)); then
    echo "memcheck: FAILED: ${failed[*]}"
    exit 1
fi
echo "memcheck: passed, no memory error and no leak (Qt ${qt_majors[*]})"
