# shellcheck shell=bash
# Runs parts of a test side by side, each with its output in a log of its
# own, and shows each part's output whole, in the order they were started.
# Sourced, not run: by tests/packages/test-packages.sh and tests/packages/test-deb-roots.sh.
# Usage: beside NAME LOG COMMAND [ARGUMENT...]   start COMMAND, its output in LOG
#        stop_parts                              end the parts still running
#        finish_parts                            wait for each, show its output; the names
#                                                of those that failed in failed_parts
# `started` is the caller's: the SECONDS at which its run began.
# Not ctest: tried with each of test-deb-roots.sh's six roots a ctest entry,
# it took the same time (98 s; 99 s here), but shows a passing entry's
# output only in Testing/Temporary/LastTest.log, in the order the entries
# ended, and each entry must be a program of its own, where
# test-packages.sh's parts are functions that share its set-up (the
# scratch Wine prefix that they copy, the locale, a CPU each). Where the
# parts are programs of their own, ctest serves: the Windows window tests
# take their Wine prefix in turn through RESOURCE_LOCK (tests/win32).
# shellcheck disable=SC2154 # started, as above
part_names=()
part_pids=()
part_logs=()
failed_parts=()

beside() {
    local name=$1 log=$2
    shift 2
    "$@" >"$log" 2>&1 &
    part_names+=("$name")
    part_pids+=($!)
    part_logs+=("$log")
}

stop_parts() {
    local pid
    for pid in "${part_pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
}

finish_parts() {
    local i status
    failed_parts=()
    for i in "${!part_pids[@]}"; do
        status=0
        wait "${part_pids[$i]}" || status=$?
        printf '\n======== %s (exit status %d, done at %d s)\n' "${part_names[$i]}" "$status" $((SECONDS - started))
        cat "${part_logs[$i]}"
        ((status == 0)) || failed_parts+=("${part_names[$i]}")
    done
    part_pids=()
}
