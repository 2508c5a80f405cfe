#!/usr/bin/env bash
# Installs each Debian package as a user would, in a fresh root of each
# Debian release it is for (tests/packages/debian-root.sh; amd64 natively, arm64
# and armhf under qemu): apt-get update, then apt-get install ./the.deb from
# that release's archive, without Recommends; the installed program passes
# the end-to-end test under Xvfb (its window, 467x278 at 96 DPI, and a check
# under each rule, typed into it, whose transcript copied out of it is the
# rule's); apt-get remove leaves none of the package's files behind and dpkg
# forgets it. A package whose version ends in +debNN is for Debian NN alone,
# any other for every release below; in the roots of the other releases,
# apt-get must refuse it (simulated). The roots run side by side; each one's
# output is shown whole, in order.
# Not piuparts, nor autopkgtest (both tried, Debian 12's 1.1.7 and 5.28):
# - neither can check the window from outside between the install and the
#   removal: their hooks and tests run inside the root, where Xvfb, xdotool
#   and xclip would have to be installed beside the package, bringing in
#   X libraries that its own Depends must bring;
# - piuparts' root needs a device node made (/dev/ptmx), which the user
#   namespace that gives qemu its binfmt entries refuses, so that it runs
#   the ARM roots only with qemu registered in the machine's own
#   binfmt_misc; for amd64 it installs, purges and finds nothing left in
#   26 s, where a root here takes 18 s with the window's test, since
#   piuparts downloads the 70 MB of Depends anew each run;
# - autopkgtest's unshare backend needs subordinate ids for root in
#   /etc/subuid and /etc/subgid, a debian/ folder that this project does
#   not otherwise have, and installs dpkg-dev into each root; it does not
#   look for what a removal leaves behind.
# Usage: tests/packages/test-deb-roots.sh [DEB...]     default: every .deb in dist/
#        tests/packages/test-deb-roots.sh --packages   the Debian packages it installs, one a line
# Works in build-deb-roots/, which it makes anew each run.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
# The releases, by their numbers.
releases=(bookworm trixie)
declare -A release_numbers=([bookworm]=12 [trixie]=13)

packages() {
    "$root/tests/packages/debian-root.sh" --packages
    "$root/tests/e2e/program_e2e.sh" --packages
}
if [[ "$*" == --packages ]]; then packages; exit 0; fi
scratch="$root/build-deb-roots"
started=$SECONDS

step() { printf '\n==> %s (at %d s)\n' "$*" $((SECONDS - started)); }
fail() {
    echo "test-deb-roots: $*" >&2
    exit 1
}

debs=("$@")
if ((${#debs[@]} == 0)); then
    shopt -s nullglob
    debs=("$root"/dist/*.deb)
    shopt -u nullglob
    ((${#debs[@]} > 0)) || fail "no .deb in dist/; run scripts/package.sh"
fi

step "Tools"
"$root/scripts/install-missing.sh" "$(packages)"

# Tests the package DEB in a fresh root of SUITE, in $scratch/NAME, where
# apt-get must refuse each of the packages REFUSED (for other releases).
test_in_root() {
    local deb=$1 suite=$2 name=$3 refused=("${@:4}")
    local dir="$scratch/$name" file other
    in_root() { "$root/tests/packages/debian-root.sh" --run "$dir" "$@"; }
    step "A fresh $suite root for $(basename "$deb")"
    "$root/tests/packages/debian-root.sh" "$suite" "$(dpkg-deb --field "$deb" Architecture)" "$dir"
    cp "$deb" "$dir/tmp/"

    step "apt-get update; apt-get install ./$(basename "$deb")"
    in_root apt-get update -q
    for other in "${refused[@]}"; do
        cp "$other" "$dir/tmp/"
        if in_root sh -c "cd /tmp && apt-get install --simulate -q ./$(basename "$other")" >"$dir.refused" 2>&1; then
            cat "$dir.refused"
            fail "apt-get would install $(basename "$other"), which is for another release, on $suite"
        fi
        echo "refused, as it should be, on $suite: $(basename "$other"):"
        grep -E 'Depends:' "$dir.refused" || { cat "$dir.refused"; fail "apt-get refused it for another reason"; }
        rm "$dir/tmp/$(basename "$other")" "$dir.refused"
    done
    # As a user types it, from the folder that holds the file; without the
    # Recommends, as many a school's images have it: the Depends alone must
    # bring the window up (and the install is a quarter of the size).
    in_root sh -c "cd /tmp && apt-get install -y -q --no-install-recommends ./$(basename "$deb")"
    # shellcheck disable=SC2016 # dpkg-query's own fields
    in_root dpkg-query -W -f='installed: ${Package} ${Version} ${Architecture}\n' inductive-proof

    step "The installed program under Xvfb"
    "$root/tests/e2e/program_e2e.sh" /usr/bin/inductive-proof 96 "$root/tests/packages/debian-root.sh" --run "$dir"

    step "apt-get remove inductive-proof"
    in_root apt-get remove -y -q inductive-proof
    # shellcheck disable=SC2016 # dpkg-query's own field
    if status=$(in_root dpkg-query -W -f='${db:Status-Abbrev}' inductive-proof 2>/dev/null) &&
        [[ -n "${status// /}" && "$status" != un* ]]; then
        fail "dpkg still knows the package: $status"
    fi
    # Every file and link of the package, and each folder of its own.
    local left=()
    while IFS= read -r file; do
        file=${file#.}
        [[ -n "$file" && "$file" != / ]] || continue
        if [[ -L "$dir$file" || -f "$dir$file" ]] ||
            [[ -d "$dir$file" && "$file" == *inductive-proof* ]]; then
            left+=("$file")
        fi
    done < <(dpkg-deb --fsys-tarfile "$deb" | tar -t)
    ((${#left[@]} == 0)) || fail "left behind: ${left[*]}"
    echo "none of the package's files is left; dpkg has forgotten it"
    rm -rf "$dir" "$dir.apt-archives"
}

rm -rf "$scratch"
mkdir -p "$scratch"

# shellcheck source=scripts/side-by-side.sh
source "$root/scripts/side-by-side.sh"
trap stop_parts EXIT
# Whether the package DEB is for the release SUITE.
is_for() {
    local version
    version=$(dpkg-deb --field "$1" Version)
    [[ "$version" != *+deb[0-9]* || "${version##*+deb}" == "${release_numbers[$2]}" ]]
}
for deb in "${debs[@]}"; do
    deb=$(realpath "$deb")
    arch=$(dpkg-deb --field "$deb" Architecture)
    for suite in "${releases[@]}"; do
        is_for "$deb" "$suite" || continue
        refused=()
        for other in "${debs[@]}"; do
            if [[ "$(dpkg-deb --field "$other" Architecture)" == "$arch" ]] && ! is_for "$other" "$suite"; then
                refused+=("$(realpath "$other")")
            fi
        done
        name="$suite-$arch-${#part_pids[@]}"
        beside "$(basename "$deb") on $suite" "$scratch/$name.log" test_in_root "$deb" "$suite" "$name" "${refused[@]}"
    done
done

finish_parts
echo
if ((${#failed_parts[@]} > 0)); then
    list=$(printf '%s; ' "${failed_parts[@]}")
    fail "FAILED after $((SECONDS - started)) s: ${list%; }"
fi
echo "deb-roots: PASSED, ${#part_names[@]} installs ($((SECONDS - started)) s)"
