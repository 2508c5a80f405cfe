#!/usr/bin/env bash
# Installs those of the given Debian packages that are not installed yet, in
# one apt-get call (after apt-get update), through sudo when not root.
# Usage: scripts/install-missing.sh PACKAGE...
set -euo pipefail

missing=()
for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
if ((${#missing[@]} == 0)); then
    exit 0
fi

sudo=()
if ((EUID != 0)); then
    sudo=(sudo)
fi
# A package of another architecture (wine32:i386) needs that architecture
# known to dpkg before apt-get update reads its lists.
for package in "${missing[@]}"; do
    if [[ "$package" == *:* ]]; then
        architecture=${package##*:}
        if [[ "$architecture" != "$(dpkg --print-architecture)" ]] &&
            ! dpkg --print-foreign-architectures | grep -qx "$architecture"; then
            "${sudo[@]}" dpkg --add-architecture "$architecture"
        fi
    fi
done
echo "Installing: ${missing[*]}"
# Waits for the package lock rather than failing when another install runs.
lock_wait=(-o DPkg::Lock::Timeout=900)
"${sudo[@]}" apt-get "${lock_wait[@]}" update -qq </dev/null
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get "${lock_wait[@]}" install -y -qq --no-install-recommends "${missing[@]}" </dev/null
