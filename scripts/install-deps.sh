#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need.
# Usage: scripts/install-deps.sh run|test
set -euo pipefail

# What building and starting the program needs.
run_packages=(
    cmake ninja-build g++ pkg-config
    libfast-float-dev libfmt-dev
    qt6-base-dev
    # Qt's own Bulgarian texts, embedded in the program: for Qt 6, and for
    # Qt 5.15 (the Qt 5.15 build).
    qt6-translations-l10n qttranslations5-l10n
    libgtest-dev googletest libbenchmark-dev
    fonts-liberation
)
# What the whole test run needs on top.
test_packages=(
    xvfb xauth xdotool x11-utils x11-xserver-utils python3
    ccache
    qtbase5-dev
)

packages=("${run_packages[@]}")
if [[ "${1:-run}" == test ]]; then
    packages+=("${test_packages[@]}")
fi

exec "$(dirname "$0")/install-missing.sh" "${packages[@]}"
