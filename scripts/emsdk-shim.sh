#!/usr/bin/env bash
# Makes DIR an emscripten SDK folder in the layout that Qt for WebAssembly
# looks for through EMSDK, out of Debian's emscripten: a .emscripten file
# naming upstream/emscripten, and links there to the entries of
# /usr/share/emscripten and to emcc and em++. Prints DIR.
# Usage: scripts/emsdk-shim.sh DIR
# Then: export EMSDK=DIR NODE_PATH=/usr/share/nodejs (node-acorn, for the final link).
set -euo pipefail

if (($# != 1)); then
    echo "usage: $0 DIR" >&2
    exit 2
fi
dir=$1
emscripten=/usr/share/emscripten
if [[ ! -f "$emscripten/emcc.py" ]]; then
    echo "$0: Debian's emscripten is not installed ($emscripten)" >&2
    exit 1
fi

root="$dir/upstream/emscripten"
mkdir -p "$root"
for entry in "$emscripten"/* "$emscripten"/.emscripten; do
    ln -sfn "$entry" "$root/$(basename "$entry")"
done
# The front ends themselves, as the SDK has them beside its Python scripts.
for tool in emcc em++ emar emranlib; do
    ln -sfn "$(command -v "$tool")" "$root/$tool"
done
echo "EMSCRIPTEN_ROOT = 'upstream/emscripten'" >"$dir/.emscripten"
cd "$dir" && pwd
