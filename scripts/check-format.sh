#!/usr/bin/env bash
# Checks that every C++ file in the tree is as .clang-format lays it out,
# with Debian 12's clang-format (14): other versions lay some lines out
# differently. Prints each place that differs and fails.
# Usage: scripts/check-format.sh              check
#        scripts/check-format.sh --fix        format the files in place
#        scripts/check-format.sh --packages   the Debian packages it installs, one a line
set -euo pipefail

packages=(clang-format git)
mode=check
case "${1:-}" in
"") ;;
--fix) mode=fix ;;
--packages)
    printf '%s\n' "${packages[@]}"
    exit 0
    ;;
*)
    sed -n '/^# Usage: /,/^set /{/^set /d;s/^# //p}' "$0" >&2
    exit 2
    ;;
esac

cd "$(dirname "${BASH_SOURCE[0]}")/.."
scripts/install-missing.sh "${packages[@]}"
mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
if [[ "$mode" == fix ]]; then
    exec clang-format -i -- "${files[@]}"
fi
if ! clang-format --dry-run -Werror -- "${files[@]}"; then
    echo "check-format: the files above are not as .clang-format lays them out; scripts/check-format.sh --fix formats them" >&2
    exit 1
fi
echo "check-format: ${#files[@]} files as .clang-format lays them out"
