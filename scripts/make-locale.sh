#!/usr/bin/env bash
# Compiles a glibc locale such as bg_BG.UTF-8 into a folder of its own, for
# programs to run in without installing it on the machine (Debian compiles
# only C.UTF-8 by default), and prints the environment that selects it, for
# eval (bash itself, which reads no LOCPATH, would warn that it cannot switch
# to the locale; the programs it starts can):
#   eval "$(scripts/make-locale.sh build/locales bg_BG.UTF-8)" 2>/dev/null; date
# Usage: scripts/make-locale.sh DIR LANGUAGE_TERRITORY.UTF-8
#        scripts/make-locale.sh --packages   the Debian packages it installs, one a line
set -euo pipefail

# The locales' sources, which localedef compiles.
packages=(locales)
if [[ "${1:-}" == --packages ]]; then
    printf '%s\n' "${packages[@]}"
    exit 0
fi
if (($# != 2)) || [[ ! "$2" =~ ^[a-z]+_[A-Z]+\.UTF-8$ ]]; then
    echo "usage: $0 DIR LANGUAGE_TERRITORY.UTF-8" >&2
    exit 2
fi
name=$2
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-missing.sh" "${packages[@]}" >&2
mkdir -p "$1"
dir="$(cd "$1" && pwd)"
if [[ ! -d "$dir/$name" ]]; then
    localedef -i "${name%.UTF-8}" -f UTF-8 "$dir/$name" >&2
fi

for assignment in "LOCPATH=$dir" "LANG=$name" "LC_ALL=$name"; do
    printf 'export %q\n' "$assignment"
done
