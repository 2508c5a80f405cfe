#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need.
# Usage: scripts/install-deps.sh [--packages] run|test
# --packages prints them, one a line, and installs nothing.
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
# What the whole test run needs on top. git clones the tree for the second
# build of the release files; dpkg-dev's dpkg-architecture names the cross
# compilers that the stages ask for.
test_packages=(
    xvfb xauth xdotool xclip x11-utils x11-xserver-utils python3
    ccache
    qtbase5-dev
    git dpkg-dev
    # The AT-SPI client that listens to the Linux window as a screen reader.
    dbus-daemon at-spi2-core python3-gi gir1.2-atspi-2.0
)

print=0
if [[ "${1:-}" == --packages ]]; then
    print=1
    shift
fi
packages=("${run_packages[@]}")
case "${1:-run}" in
run) ;;
test) packages+=("${test_packages[@]}") ;;
*)
    echo "usage: $0 [--packages] run|test" >&2
    exit 2
    ;;
esac

if ((print)); then
    printf '%s\n' "${packages[@]}"
else
    exec "$(dirname "$0")/install-missing.sh" "${packages[@]}"
fi
