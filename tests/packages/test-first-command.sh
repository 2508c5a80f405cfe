#!/usr/bin/env bash
# The README's first command on a fresh machine of another Debian release:
# in a fresh root of it (tests/packages/debian-root.sh) with this tree inside,
# ./run.sh installs what is missing, builds with that release's compiler and
# Qt, with warnings as errors, and, without a display, says so; the tests
# then build there too, and pass (ctest); and ./run.sh, on an Xvfb display,
# starts the program, whose window passes the end-to-end test.
# Usage: tests/packages/test-first-command.sh [SUITE]   SUITE: trixie (the default), bookworm, ...
#        tests/packages/test-first-command.sh --packages   the Debian packages it installs, one a line
# Works in build-first-command/, which it makes anew each run.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
packages() {
    echo git
    "$root/tests/packages/debian-root.sh" --packages
    "$root/tests/e2e/program_e2e.sh" --packages
}
if [[ "$*" == --packages ]]; then packages; exit 0; fi
(($# <= 1)) || { echo "usage: $0 [SUITE]" >&2; exit 2; }
suite=${1:-trixie}
scratch="$root/build-first-command"
dir="$scratch/root"
checkout=/home/pupil/inductive-proof
started=$SECONDS

step() { printf '\n==> %s (at %d s)\n' "$*" $((SECONDS - started)); }
fail() {
    echo "first-command: $*" >&2
    exit 1
}
in_root() { "$root/tests/packages/debian-root.sh" --run "$dir" "$@"; }

step "Tools"
"$root/scripts/install-missing.sh" "$(packages)"

step "A fresh $suite root with this tree in $checkout"
rm -rf "$scratch"
mkdir -p "$scratch"
"$root/tests/packages/debian-root.sh" "$suite" "$(dpkg --print-architecture)" "$dir"
mkdir -p "$dir$checkout"
# The tree as it is: tracked files, changes not yet committed included.
git -C "$root" ls-files -z --cached --others --exclude-standard |
    tar -C "$root" --null --ignore-failed-read -T - -cf - | tar -C "$dir$checkout" -xf -

step "./run.sh, without a display, warnings as errors"
status=0
in_root env -u DISPLAY -u WAYLAND_DISPLAY CXXFLAGS=-Werror sh -c "cd $checkout && ./run.sh" \
    >"$scratch/run.log" 2>&1 || status=$?
cat "$scratch/run.log"
((status == 1)) || fail "./run.sh without a display should exit with 1, not $status"
grep -q "There is no display" "$scratch/run.log" || fail "./run.sh did not say that there is no display"
in_root sh -c 'g++ --version | head -n 1'
grep -E "^-- Building the window with Qt " "$scratch/run.log" || fail "no Qt in the configure output"
grep -E "warning:" "$scratch/run.log" && fail "the build warned"
echo "built in $((SECONDS - started)) s, no warning"

step "The tests, built and run there (ctest)"
# What the tests need, as on this machine.
in_root sh -c "cd $checkout && scripts/install-deps.sh test"
in_root sh -c "cd $checkout && cmake --build build --parallel \$(nproc) && ctest --test-dir build --output-on-failure --parallel \$(nproc)"

step "./run.sh on an Xvfb display"
"$root/tests/e2e/program_e2e.sh" "$checkout/run.sh" 96 "$root/tests/packages/debian-root.sh" --run "$dir"

rm -rf "$scratch"
echo
echo "first-command on $suite: PASSED ($((SECONDS - started)) s)"
