#!/usr/bin/env bash
# Installs the Debian packages that are missing, in one apt-get call.
# Usage: scripts/install-deps.sh run|test
set -euo pipefail

# What building and starting the program needs.
run_packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev
    libgtest-dev googletest libbenchmark-dev
    fonts-liberation
)
# What the whole test run needs on top.
test_packages=(
    xvfb xauth xdotool python3
    qtbase5-dev
)

packages=("${run_packages[@]}")
if [[ "${1:-run}" == test ]]; then
    packages+=("${test_packages[@]}")
fi

missing=()
for package in "${packages[@]}"; do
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
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
