#!/usr/bin/env bash
# Runs the real program under Xvfb and saves a picture of its window to
# docs/window.png (or the path given).
set -euo pipefail
cd "$(dirname "$0")/.."
output=${1:-docs/window.png}

scripts/install-deps.sh test
scripts/install-missing.sh imagemagick
cmake -S . -B build -G Ninja >/dev/null
cmake --build build --parallel "$(nproc)" --target inductive-proof

if [[ "${INSIDE_XVFB:-}" != 1 ]]; then
    INSIDE_XVFB=1 exec xvfb-run -a -s "-screen 0 800x600x24" "$0" "$@"
fi

export XDG_RUNTIME_DIR=$(mktemp -d)
build/app/inductive-proof &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$XDG_RUNTIME_DIR"' EXIT
window=$(timeout 20 xdotool search --sync --onlyvisible --class inductive-proof | head -n 1)
sleep 1  # let the first paint finish
mkdir -p "$(dirname "$output")"
import -window "$window" "$output"
echo "saved $output"
