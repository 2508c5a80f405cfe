# shellcheck shell=bash
# Makes a cache entry once: a file or a folder that its maker writes whole
# into a temporary one beside it, renamed into place when the maker is done,
# so that no one finds it half made. One maker at a time: a second caller
# waits for the first (and says so), then finds it made.
# Sourced, not run: by scripts/cross-linux.sh (the sysroots) and
# tests/packages/debian-root.sh (the base roots).
# Usage: make_once file|folder PATH WHAT MAKER [ARGUMENT...]
#        runs MAKER ARGUMENT... TEMPORARY unless PATH is there; WHAT names
#        it while waiting
make_once() {
    local kind=$1 target=$2 what=$3 template
    shift 3
    [[ ! -e "$target" ]] || return 0
    mkdir -p "$(dirname "$target")"
    # Descriptor 9, as the lock: a maker's tools may need those below it,
    # and mmdebstrap's apt hooks, run by dash, cannot name one above it.
    exec 9>"$target.lock"
    if ! flock -n 9; then
        echo "$what: another run makes it; waiting for it" >&2
        flock 9
    fi
    if [[ ! -e "$target" ]]; then
        template="$(dirname "$target")/.making-$(basename "$target")-XXXXXX"
        if [[ "$kind" == folder ]]; then
            make_once_temporary=$(mktemp -d "$template")
        else
            make_once_temporary=$(mktemp "$template")
        fi
        trap 'rm -rf "$make_once_temporary"' EXIT
        "$@" "$make_once_temporary"
        mv "$make_once_temporary" "$target"
        trap - EXIT
        rm -f "$target.lock"
    fi
    exec 9>&-
}
