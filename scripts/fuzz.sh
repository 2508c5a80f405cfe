#!/usr/bin/env bash
# Builds the check engine's libFuzzer target with clang and runs it for a
# bounded time, from a copy of the seed corpus. Fails on any finding: a
# crash, a sanitizer report, a leak, a timeout or running out of memory.
# Usage: scripts/fuzz.sh [SECONDS]     (default 30)
#        scripts/fuzz.sh --packages    the Debian packages it installs, one a line
# FUZZ_SEED picks libFuzzer's random seed (default 1, so that runs repeat).
set -euo pipefail

# clang with its sanitizer and libFuzzer runtimes; GoogleTest because the
# tests directory looks for it when configured.
packages=(clang libclang-rt-14-dev cmake ninja-build libgtest-dev libfast-float-dev libfmt-dev)
if [[ "${1:-}" == --packages ]]; then
    printf '%s\n' "${packages[@]}"
    exit 0
fi

seconds="${1:-30}"
seed="${FUZZ_SEED:-1}"
if ! [[ "$seconds" =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: $0 [SECONDS]" >&2
    exit 2
fi

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$repo/build-fuzz"
began=$SECONDS

"$repo/scripts/install-missing.sh" "${packages[@]}"

echo "Configuring and building engine_fuzz in $build"
rm -rf "$build"
# The preset fuzz (CMakePresets.json): clang, the sanitizers, no window.
(cd "$repo" && cmake --preset fuzz && cmake --build --preset fuzz)

# The fuzzer adds what it finds to its corpus: give it a copy, so that the
# seeds in the repository stay as they are.
corpus="$build/corpus"
artifacts="$build/artifacts"
log="$build/fuzz.log"
cp -r "$repo/tests/fuzz/corpus" "$corpus"
mkdir -p "$artifacts"

echo "Fuzzing for $seconds s (seed $seed); the full log goes to $log"
status=0
"$build/tests/fuzz/engine_fuzz" \
    -max_total_time="$seconds" \
    -seed="$seed" \
    -timeout=10 \
    -rss_limit_mb=2048 \
    -detect_leaks=1 \
    -print_final_stats=1 \
    -artifact_prefix="$artifacts/" \
    "$corpus" </dev/null >"$log" 2>&1 || status=$?

# libFuzzer's last status line ("#N DONE cov: ... ft: ... corp: ...") and its
# final count of executions.
last_status="$(grep -E '^#[0-9]+[[:space:]]+[A-Z]+[[:space:]]+cov:' "$log" | tail -n 1 || true)"
cov="$(sed -nE 's/.* cov: ([0-9]+).*/\1/p' <<<"$last_status")"
ft="$(sed -nE 's/.* ft: ([0-9]+).*/\1/p' <<<"$last_status")"
corp="$(sed -nE 's/.* corp: ([0-9]+).*/\1/p' <<<"$last_status")"
executions="$(sed -nE 's/^stat::number_of_executed_units: *([0-9]+)/\1/p' "$log" | tail -n 1)"
if [[ -z "$executions" ]]; then
    executions="$(sed -nE 's/^#([0-9]+).*/\1/p' <<<"$last_status")"
fi
files="$(find "$corpus" -type f | wc -l)"
found="$(find "$artifacts" -type f | wc -l)"
elapsed=$((SECONDS - began))

if ((status != 0 || found > 0)); then
    echo "---- end of $log ----"
    tail -n 60 "$log"
    echo "----"
    find "$artifacts" -type f -exec echo "finding: {}" \;
    echo "fuzz: FAILED (exit $status, $found finding(s)) after ${executions:-?} executions, cov: ${cov:-?} ft: ${ft:-?}, corpus: ${corp:-?} inputs ($files files), ${elapsed} s in all"
    exit 1
fi
echo "fuzz: passed, ${executions:-?} executions in $seconds s, cov: ${cov:-?} ft: ${ft:-?}, corpus: ${corp:-?} inputs ($files files), ${elapsed} s in all"
