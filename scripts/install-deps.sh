#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need.
# Usage: scripts/install-deps.sh run|test
set -euo pipefail

# What building and starting the program needs.
run_packages=(
    cmake ninja-build g++ pkg-config
    libfast-float-dev libfmt-dev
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

exec "$(dirname "$0")/install-missing.sh" "${packages[@]}"
