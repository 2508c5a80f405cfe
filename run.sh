#!/usr/bin/env bash
# Installs what is missing, builds in build/ and starts the program.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh run
cmake -S . -B build -G Ninja
cmake --build build --parallel "$(nproc)" --target inductive-proof

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    echo "There is no display to show the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
    echo "Run it on a desktop, or under a virtual one: xvfb-run -a ./run.sh" >&2
    exit 1
fi
exec build/app/inductive-proof
