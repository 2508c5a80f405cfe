#!/usr/bin/env bash
# Builds the tests from scratch in Debug (for exact stacks) and runs the
# window tests and the engine tests under valgrind's memcheck, on the
# offscreen platform. Fails on any memory error, on any definite or indirect
# leak that tests/valgrind.supp does not suppress, and on any failed test.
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
# count as errors; an exit status of its own tells them from a failed test.
memcheck_status=99
# shellcheck disable=SC2054  # the commas separate valgrind's own lists
valgrind_options=(
    --tool=memcheck
    --leak-check=full
    --show-leak-kinds=definite,indirect
    --errors-for-leak-kinds=definite,indirect
    --error-exitcode="$memcheck_status"
    --track-origins=yes
    --num-callers=40
    --suppressions="$repo/tests/valgrind.supp"
    --gen-suppressions=all
)

names=()
results=()
details=()
failed=0

# Records one line of the summary.
record() {
    names+=("$1")
    results+=("$2")
    details+=("$3")
    if [[ "$2" != passed ]]; then
        failed=$((failed + 1))
    fi
}

# Prints what a sed expression picks from the last matching line of a file.
last_match() {
    sed -nE "$2" "$1" 2>/dev/null | tail -n 1 || true
}

# Runs one test program under memcheck and records its result.
# Usage: check LABEL LOG_PREFIX PROGRAM [ARGUMENT...]
check() {
    local label=$1 prefix=$2
    shift 2
    local log="$prefix.memcheck.log" output="$prefix.output.log"
    local start=$SECONDS status=0
    echo "Running $label under memcheck (log: ${log#"$repo"/})"
    QT_QPA_PLATFORM=offscreen valgrind "${valgrind_options[@]}" --log-file="$log" "$@" \
        </dev/null >"$output" 2>&1 || status=$?
    local took=$((SECONDS - start))

    # A missing summary (valgrind did not start) reads as "?" and fails.
    local errors definite indirect suppressed
    errors="$(last_match "$log" 's/.*ERROR SUMMARY: ([0-9,]+) errors.*/\1/p')"
    definite="$(last_match "$log" 's/.*definitely lost: ([0-9,]+ bytes in [0-9,]+ blocks).*/\1/p')"
    indirect="$(last_match "$log" 's/.*indirectly lost: ([0-9,]+ bytes in [0-9,]+ blocks).*/\1/p')"
    suppressed="$(last_match "$log" 's/.*ERROR SUMMARY: .*\(suppressed: ([0-9,]+) from.*/\1/p')"
    local leaks="definitely lost ${definite:-?}, indirectly lost ${indirect:-?}"
    if grep -q 'All heap blocks were freed' "$log" 2>/dev/null; then
        leaks="all heap blocks freed"
    fi
    local detail="${errors:-?} memcheck errors (${suppressed:-?} suppressed), $leaks, exit $status, ${took} s"

    local result=passed
    if ((status != 0)) || [[ "${errors:-?}" != 0 ]]; then
        result=FAILED
        echo "---- $label: test output (${output#"$repo"/}) ----"
        tail -n 40 "$output"
        echo "---- $label: memcheck log (${log#"$repo"/}) ----"
        cat "$log"
        echo "----"
        if ((status == memcheck_status)); then
            detail+=" (memcheck found errors)"
        elif ((status != 0)); then
            detail+=" (the tests failed)"
        fi
    fi
    local tests
    tests="$(grep -E '^Totals: |^\[  (PASSED|FAILED)  \]' "$output" 2>/dev/null | head -n 1 || true)"
    echo "$label: $result: $detail; ${tests:-no result line from the tests}"
    record "$label" "$result" "$detail"
}

# The window tests that run here; the scaling test only measures the window
# at other DPIs, which adds no code path of the program's own.
window_tests=(main_form_layout_test main_form_behaviour_test main_form_qt_texts_test)

for major in "${qt_majors[@]}"; do
    build="$repo/build-memcheck"
    if [[ "$major" == 5 ]]; then
        build="$repo/build-memcheck-qt5"
    fi
    echo "Configuring and building with Qt $major in ${build#"$repo"/}"
    rm -rf "$build"
    if ! cmake -S "$repo" -B "$build" -G Ninja \
        -DCMAKE_BUILD_TYPE=Debug \
        -DINDUCTIVE_WERROR=ON \
        -DINDUCTIVE_BUILD_BENCH=OFF \
        -DINDUCTIVE_QT_MAJOR="$major" </dev/null ||
        ! cmake --build "$build" --parallel "$(nproc)" --target "${window_tests[@]}" engine_tests </dev/null; then
        record "Qt $major build" FAILED "configuring or building failed; nothing was run"
        continue
    fi

    for test in "${window_tests[@]}"; do
        check "Qt $major $test" "$build/$test" "$build/tests/$test"
    done
    # The engine does not use Qt, so one build is enough. The sweep test
    # takes over a minute under memcheck, calls the same functions as the
    # rest, and runs under AddressSanitizer in test.sh.
    if [[ "$major" == "${qt_majors[0]}" ]]; then
        check "engine_tests (all but the sweep)" "$build/engine_tests" \
            "$build/tests/engine_tests" '--gtest_filter=-*Sweep*'
    fi
done

echo
echo "=== Memcheck summary ==="
for i in "${!names[@]}"; do
    printf '%-7s %-40s %s\n' "${results[$i]}" "${names[$i]}" "${details[$i]}"
done
passed=$((${#names[@]} - failed))
echo "took $((SECONDS - began)) s in all"
echo "memcheck: ${passed} passed, ${failed} failed"
((failed == 0))
